/*
 * Shows the dialog panel, one question or message at a time, and hands the answer to procs_.
 * ShowDialog draws the whole panel on picBack from a script of one-character commands, slides it
 * onto the window and then sets Mode::Dialog. While another mode is set, the mouse and key
 * handlers ignore input, and TrackHover notes the button under the pointer for ShowDialog to light
 * up. picAction holds the button bars, and s_.HoverButton says which one is shown.
 */
#include "screens/DialogPanel.h"

#include <charconv>
#include <vector>

#include "platform/FormEvents.h"
#include "platform/WindowLayout.h"
#include "screens/DialogScript.h"
#include "screens/ScreenTexts.h"
#include "screens/Sprites.h"

namespace morvane {

namespace {

// The decimal number at the start of a script argument; 0 when there is none.
int numberOf(const std::string& argument) {
  int value = 0;
  // from_chars leaves value as it is when no digits come first or the number does not fit, so the
  // 0 stays; text after the digits is ignored, as in 12ab, which gives 12.
  std::from_chars(argument.data(), argument.data() + argument.size(), value);
  return value;
}

constexpr Color FrameGreen = 0x00FF00;
constexpr ClientRect Area = WindowLayout::PlayArea;
// The play area's last column and row.
constexpr int Right = Area.width - 1;
constexpr int Bottom = Area.height - 1;

// Cuts whatever text ran over the frame (a peer's name or address longer
// than NameLength characters): the frame is drawn again over it,
// and the picture outside the frame is back colour again.
void cutAtTheFrame(Surface& back) {
  back.fillRect(0, 0, Right, 7, BackColor);
  back.fillRect(0, 178, Right, Bottom, BackColor);
  back.fillRect(0, 8, 7, 177, BackColor);
  back.fillRect(232, 8, Right, 177, BackColor);
  back.outlineRect(8, 8, 231, 177, FrameGreen);
}

}  // namespace

DialogPanel::DialogPanel(MatchState& s, Ports& ports, Procedures& procs, Drawing& drawing)
    : s_(s), p_(ports), procs_(procs), drawing_(drawing) {}

void DialogPanel::ShowDialog() {
  p_.shell->setPointer(Pointer::Arrow);

  // Built before the steps below run, so the script carries the addresses and the failure reason
  // as they stood on entry.
  const std::vector<ScriptToken> script =
      DialogScript::For(*p_.texts, s_.DlgState, s_.PeerName, s_.PeerAddress, s_.MyAddress,
                        p_.tcpSocket->failureReason());
  if (s_.DlgState == Dlg::Entry) {
    p_.txtInput->setText(s_.MyName);
    p_.txtInput->setMaxLength(NameLength);
    p_.txtInput->selectAll();
  } else if (s_.DlgState == Dlg::ClientAddress) {
    p_.txtInput->setText(s_.PeerAddress);
    p_.txtInput->setMaxLength(AddressLength);
    p_.txtInput->selectAll();
  }
  if (s_.DlgState == Dlg::ServerListening) {
    procs_.ListeningSteps();
  } else if (s_.DlgState == Dlg::PeerLeftInMatch || s_.DlgState == Dlg::Ending) {
    procs_.PeerGoneSteps();
  }

  drawPanel(script);

  s_.LastTick = static_cast<std::int32_t>(p_.clock->tickCount());
  // The panel slides in from the right edge: its first 12 columns at i = 1, 240 columns after 20
  // steps.
  for (int i = 1; i <= 20; ++i) {
    p_.screen->blit(Area.width - 12 * i, 0, 12 * i, Area.height, *p_.picBack, 0, 0, RasterOp::Copy);
    drawing_.WaitFrame(10);
  }

  if (HasTextBox(s_.DlgState)) {
    p_.txtInput->setVisible(true);
    p_.txtInput->setFocus();
  }
  // TrackHover stores an index without a look at ButtonCount, so it is checked here. For button 0
  // the bar is taken from row 24 of picAction.
  if (s_.HoverButton >= 0 && s_.HoverButton < s_.ButtonCount) {
    p_.screen->blit(144, 160, 96, 24, *p_.picAction, 0, 24 * (s_.HoverButton + 1), RasterOp::Copy);
    p_.shell->setPointer(Pointer::UpArrow);
  } else {
    s_.HoverButton = Hover::None;
  }
  s_.Mode = Mode::Dialog;
  // Comes last: what has arrived meanwhile is processed once the dialog stands and its mode is
  // set.
  if (!s_.RecvBuffer.empty()) procs_.ProcessReceived();
}

void DialogPanel::drawPanel(const std::vector<ScriptToken>& script) {
  Surface& back = *p_.picBack;
  back.fillRect(0, 0, Right, Bottom, BackColor);
  back.outlineRect(8, 8, 231, 177, FrameGreen);
  const int role = s_.Selected;
  if (role >= 0 && role < static_cast<int>(s_.Captions.size())) {
    back.blit(16, 16, Sprites::IconWidth, Sprites::IconHeight, *p_.picChara, Sprites::IconX(role),
              Sprites::IconY, RasterOp::Copy);
    constexpr ScreenText Caption = ScreenTexts::PanelCaption;
    back.setFontSize(Caption.points);
    back.setTextColor(s_.Palette[role]);
    back.printText(Caption.x, Caption.y, s_.Captions[role]);
  }

  // printScript returns true when it met a button bar and has cut the overrun already; a second
  // cut would paint the frame over the bar.
  const bool cut = printScript(back, script);
  if (!cut) cutAtTheFrame(back);
  if (s_.DlgState == Dlg::ClientAddress && hosts_ != nullptr) hosts_->Draw();
}

// Size, colour and anchor hold until a command changes them. An anchor of 0 puts a line at the
// left, 1 in the middle, 2 at the right: a text 80 wide in a box of 200 is moved by 0, 60 or 120.
bool DialogPanel::printScript(Surface& back, const std::vector<ScriptToken>& script) {
  constexpr ScreenText Line = ScreenTexts::PanelLine;
  int y = Line.y;
  int anchor = 0;
  bool cut = false;
  for (const ScriptToken& t : script) {
    switch (t.command) {
      case '!':
        anchor = numberOf(t.argument);
        break;
      case '%':
        back.setFontSize(numberOf(t.argument));
        break;
      case '$': {
        const int n = numberOf(t.argument);
        if (n >= 0 && n < static_cast<int>(s_.Palette.size())) back.setTextColor(s_.Palette[n]);
        break;
      }
      case '#':
        // An empty argument prints nothing but still moves y down, which leaves a blank line.
        if (!t.argument.empty()) {
          // A name or address too long for the panel ends at a whole
          // character inside it.
          const std::string line =
              t.inserted ? Drawing::Fitted(back, t.argument, Line.box.width) : t.argument;
          const TextExtent ext = back.measureText(line);
          back.printText(Line.x + (Line.box.width - ext.width) * anchor / 2, y - ext.height / 2,
                         line);
        }
        y += ScreenTexts::PanelLineStep;
        break;
      case '&':
        // The bar covers the frame's corner: it comes after the cut.
        if (!cut) cutAtTheFrame(back);
        cut = true;
        drawing_.ShowButtons(numberOf(t.argument));
        break;
      default:
        break;
    }
  }
  return cut;
}

bool DialogPanel::HasTextBox(int dlgState) {
  return dlgState == Dlg::Entry || dlgState == Dlg::ClientAddress;
}

void DialogPanel::MouseMove(int x, int y) {
  if (s_.Mode != Mode::Dialog) return;
  int index = Drawing::ButtonIndexAt(x, y);
  if (index < 0 || index >= s_.ButtonCount) index = Hover::None;
  if (index == s_.HoverButton) return;
  s_.HoverButton = static_cast<std::int16_t>(index);
  p_.screen->blit(144, 160, 96, 24, *p_.picAction, 0, 24 * (index + 1), RasterOp::Copy);
  p_.shell->setPointer(index >= 0 ? Pointer::UpArrow : Pointer::Arrow);
}

void DialogPanel::MouseDown(int /*button*/, int /*x*/, int /*y*/) {
  if (s_.Mode != Mode::Dialog) return;
  // Button 0 answers true and another button false, as Enter and Escape do.
  if (s_.HoverButton >= 0) procs_.AnswerDialog(s_.HoverButton == 0);
}

void DialogPanel::KeyDown(int keyCode, int /*shift*/) {
  if (s_.Mode != Mode::Dialog) return;
  if (keyCode != KeyCode::Enter && keyCode != KeyCode::Escape) return;
  if (!p_.txtInput->visible()) p_.shell->beep();
  procs_.AnswerDialog(keyCode == KeyCode::Enter);
}

void DialogPanel::TrackHover(int x, int y) {
  if (s_.Mode == Mode::Dialog) return;
  s_.HoverButton = static_cast<std::int16_t>(Drawing::ButtonIndexAt(x, y));
}

}  // namespace morvane
