#include "tools/FixedTexts.h"

#include <algorithm>
#include <utility>

#include "game/MatchState.h"
#include "platform/Socket.h"
#include "platform/WindowLayout.h"
#include "platform/qt/QtAboutBox.h"
#include "screens/DialogScript.h"

namespace morvane {

namespace {

constexpr TextRect Picture{0, 0, WindowLayout::PlayArea.width, WindowLayout::PlayArea.height};
// The dialog panel inside its green frame, above the button bar.
constexpr TextRect PanelLines{16, 9, 208, 151};
// The label before the text box at x 96.
constexpr TextRect BoxLabel{16, 9, 80, 151};
// The part of the board that the game-set peek shows again.
constexpr TextRect PeekRows{0, 16, WindowLayout::PlayArea.width, 112};

// The widest texts the protocol and the controls allow: a name of
// NameLength half-width letters, an address of four three-digit numbers.
const std::string WidestName(NameLength, 'W');
const std::string WidestAddress = "888.888.888.888";

// The box of status label i, where the window stands it.
constexpr TextRect labelBox(std::size_t i) {
  const ClientRect r = WindowLayout::lblState[i];
  return {r.x, r.y, r.width, r.height};
}

std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A clock text with every digit d.
std::string clockOf(char d) { return repeated(d, 2) + ":" + repeated(d, 2) + ":" + repeated(d, 2); }

void addPanels(const Texts& texts, std::vector<FixedText>& out) {
  // The failed connection's panel once with each reason it can tell.
  std::vector<std::pair<int, int>> panels;
  for (int state : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18}) panels.emplace_back(state, 0);
  for (int failure = 1; failure <= FailureReason::Unreachable; ++failure) {
    panels.emplace_back(Dlg::ClientFailed, failure);
  }
  for (const auto& [state, failure] : panels) {
    double points = 16;
    int anchor = 0;
    int line = 0;
    const std::string where =
        "panel " + std::to_string(state) +
        (failure != 0 ? " reason " + std::to_string(failure) : std::string());
    for (const ScriptToken& t :
         DialogScript::For(texts, state, WidestName, WidestAddress, WidestAddress, failure)) {
      if (t.command == '!') anchor = std::stoi(t.argument);
      if (t.command == '%') points = std::stod(t.argument);
      if (t.command != '#') continue;
      if (!t.argument.empty()) {
        const bool beforeTextBox = (state == 1 || state == 5) && line == 3;
        out.push_back({where + " line " + std::to_string(line),
                       t.argument, points, TextPlace::ScriptLine, 0, 80.0 + 16 * line, anchor,
                       beforeTextBox ? BoxLabel : PanelLines});
      }
      ++line;
    }
  }
}

}  // namespace

std::vector<FixedText> FixedTexts(const Texts& texts) {
  std::vector<FixedText> out = {
      {"title word", "Morvane", 48, TextPlace::Label, 120, 72, 1, Picture, 7},
      {"title TM", "TM", 9, TextPlace::Label, 224, 48, 2, Picture},
      {"title prompt", "Click Window to Menu", 16, TextPlace::Label, 120, 136, 1, Picture},
  };
  // The reveal raises the heading's rows 38..57 of x 80..159 and then shows
  // the two below, where the brackets of the Latin face end.
  FixedText heading{"menu heading", "[Menu]", 16, TextPlace::Label, 120, 48, 1, {80, 38, 80, 22}};
  out.push_back(heading);
  for (int i = 0; i < 4; ++i) {
    const int top = 24 * i + 24;
    out.push_back({"menu caption " + std::to_string(i), FixedCaptions[static_cast<std::size_t>(i)],
                   16, TextPlace::Centred, 120, static_cast<double>(top), 0, {56, top, 128, 24}});
  }
  for (int i = 0; i < 3; ++i) {
    // Right of the role icon, inside the frame, above the first text line.
    out.push_back({"panel caption " + std::to_string(i),
                   FixedCaptions[static_cast<std::size_t>(i)], 16, TextPlace::TopLeft, 64, 36, 0,
                   {64, 9, 167, 63}});
  }
  addPanels(texts, out);

  out.push_back({"review note", "Review...", 16, TextPlace::Label, 8, 16, 0, {8, 0, 80, 24}});
  out.push_back({"finished note", "Finished", 16, TextPlace::Label, 224, 168, 2, {152, 160, 88, 24}});
  out.push_back({"pass notice", "Pass!!", 48, TextPlace::TopLeft, 40, 60, 0, Picture});
  out.push_back({"wait notice", "Wait...", 16, TextPlace::TopLeft, 8, 0, 0, Picture});
  out.push_back({"game set", "Game Set", 24, TextPlace::Label, 120, 32, 1, PeekRows, 2});
  for (const char* result : {"You Win", "Draw", "You Lose"}) {
    out.push_back({"game result", result, 36, TextPlace::Label, 120, 96, 1, PeekRows, 7});
  }

  FixedText name{"lblState 0, 3",
                 WidestName,
                 15.75,
                 TextPlace::Widget,
                 0,
                 0,
                 0,
                 labelBox(StateLabel::Name(0))};
  name.required = false;
  out.push_back(name);
  for (char d = '0'; d <= '9'; ++d) {
    out.push_back({"lblState 1, 4", " " + clockOf(d).substr(1), 12, TextPlace::Widget, 0, 0, 2,
                   labelBox(StateLabel::Clock(0))});
    out.push_back({"lblState 1, 4", clockOf(d), 12, TextPlace::Widget, 0, 0, 2,
                   labelBox(StateLabel::Clock(0))});
    out.push_back({"lblState 6", "Play Time : " + clockOf(d), 9, TextPlace::Widget, 0, 0, 0,
                   labelBox(StateLabel::PlayTime)});
    out.push_back({"lblState 7",
                   "(" + repeated(d, 4) + "/" + repeated(d, 2) + "/" + repeated(d, 2) + " " +
                       clockOf(d) + ")",
                   9, TextPlace::Widget, 0, 0, 0, labelBox(StateLabel::Date)});
  }
  for (int count = 0; count <= 90; ++count) {
    out.push_back({"lblState 2, 5", std::to_string(count), 24, TextPlace::Widget, 0, 0, 2,
                   labelBox(StateLabel::Count(0))});
  }

  FixedText version{"about version", "QLT-507  Version 1.00", 12, TextPlace::Widget, 0, 0, 0,
                    {8, 4, 187, 15}};
  version.bold = true;
  version.allowance = 1;  // the tail of the Q
  out.push_back(version);
  out.push_back({"about title", "Morvane", 24, TextPlace::Widget, 0, 0, 0, {48, 24, 227, 32}});
  FixedText caption{"about caption", "Quillet Develops HomePage", 9, TextPlace::Widget, 0, 0, 0,
                    {8, 120, 185, 13}};
  caption.allowance = 1;  // the descenders of p and g
  out.push_back(caption);
  FixedText url{"about address", QtAboutBox::HomePage, 9, TextPlace::Widget, 0, 0, 2,
                {56, 132, 221, 12}};
  url.underline = true;
  url.allowance = 1;  // the smoothed underline's lower edge
  out.push_back(url);
  return out;
}

}  // namespace morvane
