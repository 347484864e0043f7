#include "chat/Chat.h"

#include "net/Wire.h"
#include "platform/SocketError.h"

namespace morvane {
namespace {

constexpr int kEnter = 13;
// The colour of red's lines, with the palette-matching flag; blue's adds
// PlayerShade.
constexpr Color kRedLine = 0x2C0C0FF;

}  // namespace

Chat::Chat(MatchState& s, Ports& ports, Procedures& procs) : s_(s), p_(ports), procs_(procs) {}

// The shift state is not looked at: Enter with Shift or Ctrl sends too.
void Chat::txtSpeak_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode != kEnter) return;
  const std::string text = p_.txtSpeak->text();
  if (text.empty()) return;
  const int digit = s_.Selected == Role::Client ? 1 : 0;
  const std::string line = Wire::Chat(digit, text);

  // A socket closed by the peer, or one that failed, cannot carry the line:
  // both lead to the panel of a peer that has left.
  bool sent = false;
  if (p_.tcpSocket != nullptr && p_.tcpSocket->state() == SocketState::Connected) {
    try {
      p_.tcpSocket->sendData(line);
      sent = true;
    } catch (const SocketError&) {
    }
  }
  if (!sent) {
    // While an animation runs no panel can stand: the animation would draw
    // the board over it and end in Mode::Board. The line stays in the box; the
    // peer's departure is shown when the animation ends, and Enter on the board
    // leads to the panel as usual.
    if (s_.Mode == Mode::Busy) return;
    s_.DlgState = Dlg::PeerLeftInMatch;
    procs_.ShowDialog();
    return;
  }
  AddChatLine(line.substr(0, line.size() - 1));
  p_.txtSpeak->setText("");
}

void Chat::AddChatLine(const std::string& message) {
  for (std::size_t i = p_.lblChatText.size() - 1; i > 0; --i) {
    p_.lblChatText[i]->setCaption(p_.lblChatText[i - 1]->caption());
    p_.lblChatText[i]->setTextColor(p_.lblChatText[i - 1]->textColor());
  }
  // Only "1" names blue; any other character, digit or not, is red's.
  const int digit = message.size() >= 2 && message[1] == '1' ? 1 : 0;
  const std::string name = p_.lblState[StateLabel::Name(digit)]->caption();
  const std::string time = p_.calendar->timeText().substr(0, 5);
  const std::string text =
      message.size() > Wire::Tag::ChatHead ? message.substr(Wire::Tag::ChatHead) : std::string();

  s_.ChatText += "\r\n[" + name + "] (" + time + ")\r\n\t" + text + "\r\n";
  p_.lblChatText[0]->setTextColor(digit * PlayerShade + kRedLine);
  p_.lblChatText[0]->setCaption("[" + name + "]:" + text);
}

}  // namespace morvane
