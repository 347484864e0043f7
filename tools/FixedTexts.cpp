/*
 * Builds a flat list of text entries, each with a point size, a place, an anchor and a box.
 * FixedTexts appends group after group to one vector: title, menu, panels, notices, status labels,
 * about box. Two helpers make most entries: one copies the geometry of a screen text, the other
 * takes that of a status label. Where content varies, entries hold extreme or enumerated samples,
 * such as the longest name or a clock for each digit.
 */
#include "tools/FixedTexts.h"

#include <utility>

#include "game/MatchState.h"
#include "game/Rules.h"
#include "platform/Socket.h"
#include "platform/qt/QtAboutBox.h"
#include "platform/qt/QtMainWindow.h"
#include "screens/DialogPanel.h"
#include "screens/DialogScript.h"

namespace morvane {

namespace {

// The widest texts the protocol and the controls allow: a name of
// NameLength half-width letters, an address of four three-digit numbers.
const std::string WidestName(NameLength, 'W');
// A sample for width only, not a usable address: the parts of a real one end at 255.
const std::string WidestAddress = "888.888.888.888";

// The text as its screen prints it, at its place, in its box.
FixedText printed(const std::string& where, const ScreenText& t, const std::string& text) {
  // The casts are explicit because brace initialization refuses to narrow a non-constant integer
  // to double.
  return {where, text, t.points, t.place, static_cast<double>(t.x), static_cast<double>(t.y),
          t.anchor, t.box, t.halo};
}
FixedText printed(const std::string& where, const ScreenText& t) {
  return printed(where, t, t.text);
}

// A box moved down by dy.
ClientRect lowered(ClientRect box, int dy) {
  box.y += dy;
  return box;
}

// Status label i with text, in its face and box.
FixedText stateLabel(const std::string& where, std::size_t i, const std::string& text) {
  return {where, text, QtMainWindow::StateLabelPoints(i), TextPlace::Widget, 0, 0,
          QtMainWindow::StateLabelRight(i) ? 2 : 0, WindowLayout::lblState[i]};
}

// n must not be negative: the cast would turn -1 into a huge length and the string constructor
// would throw.
std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A clock text with every digit d.
std::string clockOf(char d) { return repeated(d, 2) + ":" + repeated(d, 2) + ":" + repeated(d, 2); }

// Replays each panel's script: '!' sets the anchor, '%' the point size, and '#' prints a line with
// the settings then in force.
void addPanels(const Texts& texts, std::vector<FixedText>& out) {
  // The panel's line whose middle is the text box's: the label before it
  // ends where the box starts.
  constexpr ScreenText Line = ScreenTexts::PanelLine;
  constexpr ClientRect TextBox = WindowLayout::txtInput;
  constexpr int TextBoxLine =
      (TextBox.y + TextBox.height / 2 - Line.y) / ScreenTexts::PanelLineStep;
  constexpr ClientRect BoxLabel{Line.box.x, Line.box.y, TextBox.x - Line.box.x, Line.box.height};
  // The failed connection's panel once with each reason it can tell.
  std::vector<std::pair<int, int>> panels;
  // A failure of 0 means no reason, and also keeps the reason out of the entry's name.
  for (int state : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18}) panels.emplace_back(state, 0);
  // Walks the reasons by number from 1, so one numbered above Unreachable would get no entry.
  for (int failure = 1; failure <= FailureReason::Unreachable; ++failure) {
    panels.emplace_back(Dlg::ClientFailed, failure);
  }
  for (const auto& [state, failure] : panels) {
    // Starts afresh for each panel, so a script's settings don't leak into the next.
    double points = Line.points;
    int anchor = Line.anchor;
    int line = 0;
    const std::string where =
        "panel " + std::to_string(state) +
        (failure != 0 ? " reason " + std::to_string(failure) : std::string());
    for (const ScriptToken& t :
         DialogScript::For(texts, state, WidestName, WidestAddress, WidestAddress, failure)) {
      if (t.command == '!') anchor = std::stoi(t.argument);
      if (t.command == '%') points = std::stod(t.argument);
      if (t.command != '#') continue;
      // An empty '#' adds no entry but still takes up a line: after "A", "" and "B", B stands two
      // steps below Line.y.
      if (!t.argument.empty()) {
        FixedText text = printed(where + " line " + std::to_string(line), Line, t.argument);
        text.points = points;
        text.anchor = anchor;
        text.y += ScreenTexts::PanelLineStep * line;
        if (DialogPanel::HasTextBox(state) && line == TextBoxLine) text.box = BoxLabel;
        out.push_back(text);
      }
      ++line;
    }
  }
}

}  // namespace

// Call it only after static initialization: the widest samples are namespace-scope strings built
// at run time.
std::vector<FixedText> FixedTexts(const Texts& texts) {
  std::vector<FixedText> out = {
      printed("title word", ScreenTexts::TitleWord),
      printed("title TM", ScreenTexts::TitleMark),
      printed("title prompt", ScreenTexts::TitlePrompt),
      printed("menu heading", ScreenTexts::MenuHeading),
  };
  const ScreenText& caption = ScreenTexts::MenuCaption;
  for (int i = 0; i < 4; ++i) {
    FixedText t = printed("menu caption " + std::to_string(i), caption,
                          FixedCaptions[static_cast<std::size_t>(i)]);
    // The text and its box move by the same distance, so the caption keeps its position within the
    // box. Caption 0 already lies one box height below the template.
    t.y += caption.box.height * (i + 1);
    t.box = lowered(caption.box, caption.box.height * (i + 1));
    out.push_back(t);
  }
  for (int i = 0; i < 3; ++i) {
    out.push_back(printed("panel caption " + std::to_string(i), ScreenTexts::PanelCaption,
                          FixedCaptions[static_cast<std::size_t>(i)]));
  }
  addPanels(texts, out);

  out.push_back(printed("review note", ScreenTexts::ReviewNote));
  out.push_back(printed("finished note", ScreenTexts::FinishedNote));
  out.push_back(printed("pass notice", ScreenTexts::PassNotice));
  out.push_back(printed("wait notice", ScreenTexts::WaitNotice));
  out.push_back(printed("game set", ScreenTexts::GameSet));
  for (const char* result : Rules::ResultTexts) {
    out.push_back(printed("game result", ScreenTexts::GameResult, result));
  }

  // Geometry is taken from RedPlayer's label alone, though the entry's name gives two indices.
  FixedText name = stateLabel("lblState 0, 3", StateLabel::Name(RedPlayer), WidestName);
  name.required = false;
  out.push_back(name);
  // One digit fills every position, so the widest digit of the face is covered whichever it is,
  // even if 99:99:99 is no real time.
  for (char d = '0'; d <= '9'; ++d) {
    // The first digit gives way to a space: '1' yields " 1:11:11".
    out.push_back(
        stateLabel("lblState 1, 4", StateLabel::Clock(RedPlayer), " " + clockOf(d).substr(1)));
    out.push_back(stateLabel("lblState 1, 4", StateLabel::Clock(RedPlayer), clockOf(d)));
    out.push_back(stateLabel("lblState 6", StateLabel::PlayTime, "Play Time : " + clockOf(d)));
    out.push_back(stateLabel("lblState 7", StateLabel::Date,
                             "(" + repeated(d, 4) + "/" + repeated(d, 2) + "/" + repeated(d, 2) +
                                 " " + clockOf(d) + ")"));
  }
  // Both ends are included, giving 91 entries.
  for (int count = 0; count <= 90; ++count) {
    out.push_back(stateLabel("lblState 2, 5", StateLabel::Count(RedPlayer), std::to_string(count)));
  }

  FixedText version{"about version", QtAboutBox::VersionLine().toStdString(),
                    QtAboutBox::VersionPoints, TextPlace::Widget, 0, 0, 0, QtAboutBox::VersionBox};
  version.bold = true;
  version.allowance = 1;  // the tail of the Q
  out.push_back(version);
  out.push_back({"about title", QtAboutBox::Title, QtAboutBox::TitlePoints, TextPlace::Widget, 0,
                 0, 0, QtAboutBox::TitleBox});
  FixedText aboutCaption{"about caption", QtAboutBox::Caption, QtAboutBox::TextPoints,
                         TextPlace::Widget, 0, 0, 0, QtAboutBox::CaptionBox};
  aboutCaption.allowance = 1;  // the descenders of p and g
  out.push_back(aboutCaption);
  // Anchor 2 is the value stateLabel gives a right-aligned label.
  FixedText url{"about address", QtAboutBox::HomePage, QtAboutBox::TextPoints, TextPlace::Widget,
                0, 0, 2, QtAboutBox::AddressBox};
  url.underline = true;
  url.allowance = 1;  // the smoothed underline's lower edge
  out.push_back(url);
  return out;
}

}  // namespace morvane
