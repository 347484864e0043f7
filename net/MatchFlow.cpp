/*
 * Drives a network match from the choice of a role to its end, as a state machine on DlgState. A
 * panel's answer enters through AnswerDialog, Act picks the handler for the current state, and the
 * handler sets the next one. When it returns true, ShowNext puts up that state's panel or the
 * menu; false means nothing is to be shown now, in several cases because a send is under way and
 * SendComplete carries on. Socket and timer events change the same state, so a handler may find
 * the peer gone since its panel appeared.
 */
#include "net/MatchFlow.h"

#include <exception>

#include "form/CaptionRule.h"
#include "game/Rules.h"
#include "net/Wire.h"
#include "platform/Socket.h"
#include "platform/SocketError.h"
#include "platform/Utf8Text.h"

namespace morvane {

namespace {

inline constexpr const char* ErrorTitle = "Morvane";

std::string FirstCharacters(const std::string& text, int count) {
  return std::string(Utf8Text::First(text, static_cast<std::size_t>(count)));
}

// text without the blanks around it.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // For text of blanks only, substr would otherwise get npos as its start and throw
  // std::out_of_range.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first panel of a role: the name entry, the listening panel or the
// address panel.
std::int16_t FirstState(int selected) {
  if (selected == Role::Server) return Dlg::ServerListening;
  if (selected == Role::Client) return Dlg::ClientAddress;
  return Dlg::Entry;
}

}  // namespace

MatchFlow::MatchFlow(MatchState& s, Ports& ports, Procedures& procs, Receiver& receiver)
    : s_(s), p_(ports), procs_(procs), receiver_(receiver), port_(MatchPort) {}

// The new place counts from the next listen or connect on; a connection already open stays as it
// is.
void MatchFlow::SetPlace(const std::string& listenAddress, int port) {
  listenAddress_ = listenAddress;
  port_ = port;
}

void MatchFlow::RestorePlace() { SetPlace("", MatchPort); }

// ServerAsk begins at the accept, before the client has said who it is. Until name and address are
// both known there is no question to answer, and AnswerAsk and tmrIdentity_Timer treat that time
// separately.
bool MatchFlow::AskShown(const MatchState& s) {
  return s.DlgState == Dlg::ServerAsk && !s.PeerName.empty() && !s.PeerAddress.empty();
}

bool MatchFlow::PeerThere() const { return p_.tcpSocket->state() == SocketState::Connected; }

// Rethrows as SocketError with a translated sentence in front of the cause, so AnswerDialog and
// ConnectionRequest can pass the text on to the user as it is.
void MatchFlow::Send(const std::string& text) {
  try {
    p_.tcpSocket->sendData(text);
  } catch (const SocketError& e) {
    throw SocketError(p_.texts->translate("Box", "送信できませんでした。") + "\n(" + e.what() +
                      ")");
  }
}

void MatchFlow::ShowNext() {
  if (s_.DlgState != Dlg::None) {
    procs_.ShowDialog();
  } else {
    procs_.ShowMenu();
  }
}

void MatchFlow::AnswerDialog(bool answer) {
  try {
    if (Act(answer)) ShowNext();
  } catch (const SocketError& e) {
    // A socket error is told to the user, any other exception is not; Failed chooses where the
    // flow goes from there.
    Failed(e.what(), true);
  } catch (const std::exception& e) {
    Failed(e.what(), false);
  }
}

void MatchFlow::Failed(const std::string& cause, bool tell) {
  try {
    // While connecting, the failure panel takes the place of the error box, so cause and tell go
    // unused, and the player can retry from there instead of landing in the menu.
    if (s_.DlgState == Dlg::ClientConnecting) {
      s_.DlgState = Dlg::ClientFailed;
      procs_.ShowDialog();
      p_.tcpSocket->close();
      return;
    }
    p_.tcpSocket->close();
    if (tell) p_.shell->tellError(cause, ErrorTitle);
    s_.DlgState = Dlg::None;
    procs_.ShowMenu();
  } catch (const std::exception&) {
    // Nothing more can be shown; the handler ends here.
  }
}

void MatchFlow::ClearChatLabels() {
  for (Label* label : p_.lblChatText) label->setCaption("");
}

// Serves a newly entered address as well as a retry from the failure panel, which uses the stored
// PeerAddress again.
void MatchFlow::StartConnect() {
  Socket& socket = *p_.tcpSocket;
  if (socket.state() != SocketState::Closed) socket.close();
  // Nothing of an earlier connection may stand for this one.
  s_.PeerName.clear();
  receiver_.Reset();
  // From here on every failure leads to the failure panel.
  s_.DlgState = Dlg::ClientConnecting;
  socket.setRemoteHost(s_.PeerAddress);
  socket.setRemotePort(port_);
  socket.connect();
}

bool MatchFlow::ChooseRole() {
  // With DlgState at None, returning true leads ShowNext to the menu.
  if (s_.Selected < Role::Entry || s_.Selected > Role::Review) {
    s_.DlgState = Dlg::None;
    return true;
  }
  // Item i stands for role i, just as Mn_gam_Click stores its index in Selected. The chosen item
  // alone stays visible, and all four are locked.
  for (int i = 0; i < 4; ++i) {
    MenuItem* item = p_.Mn_gam[static_cast<std::size_t>(i)];
    item->setVisible(i == s_.Selected);
    item->setChecked(i == s_.Selected);
    item->setEnabled(false);
  }
  if (p_.Mn_cpl != nullptr) p_.Mn_cpl->setEnabled(false);
  if (s_.Selected == Role::Review) {
    procs_.LoadReviewCaptions();
    p_.Mn_atf->setVisible(true);
    p_.Mn_rst->setVisible(true);
    p_.Mn_exr->setVisible(true);
    procs_.StartBoard();
    return false;
  }
  s_.DlgState = FirstState(s_.Selected);
  if (s_.Selected == Role::Entry) return true;
  p_.lblState[StateLabel::Name(OwnPlayer(s_.Selected))]->setCaption(s_.MyName);
  p_.lblState[StateLabel::Clock(OwnPlayer(s_.Selected))]->setCaption(" 0:00:00");
  // An empty local address diverts to the NoAddress panel, where AnswerNoAddress can look it up
  // again.
  s_.MyAddress = p_.tcpSocket->localIP();
  if (s_.MyAddress.empty()) s_.DlgState = Dlg::NoAddress;
  return true;
}

bool MatchFlow::Act(bool answer) {
  switch (s_.DlgState) {
    case Dlg::None:
      return ChooseRole();
    case Dlg::Entry:
      return AnswerEntry(answer);
    case Dlg::ServerListening:
      return AnswerListening();
    case Dlg::ServerAsk:
      return AnswerAsk(answer);
    case Dlg::ServerWithdrawn:
      return AnswerWithdrawn();
    case Dlg::ClientAddress:
      return AnswerAddress(answer);
    case Dlg::ClientConnecting:
      return AnswerConnecting();
    case Dlg::ClientFailed:
      return AnswerConnectFailed(answer);
    case Dlg::ClientWaiting:
    case Dlg::ClientRefused:
      return AnswerWaitingOrRefused();
    case Dlg::NoAddress:
      return AnswerNoAddress(answer);
    case Dlg::PeerLeftInMatch:
      return AnswerPeerLeft();
    case Dlg::AskKeep:
      return AnswerKeep(answer);
    case Dlg::AskSaveChat:
      return AnswerSaveChat(answer);
    case Dlg::AskRematch:
      return AnswerRematch(answer);
    case Dlg::RematchWaiting:
      return AnswerRematchWaiting();
    case Dlg::Ending:
      return AnswerEnding();
    case Dlg::GameSet:
      return AnswerGameSet();
    default:
      // DisconnectSent and Playing have no panel to answer.
      return false;
  }
}

bool MatchFlow::AnswerEntry(bool answer) {
  p_.txtInput->setVisible(false);
  if (answer) {
    s_.MyName = FirstCharacters(p_.txtInput->text(), NameLength);
    p_.shell->setCaption(CaptionFor(s_.MyName));
    procs_.SaveName();
  }
  s_.DlgState = Dlg::None;
  return true;
}

bool MatchFlow::AnswerListening() {
  p_.tcpSocket->close();
  s_.DlgState = Dlg::None;
  return true;
}

bool MatchFlow::AnswerAsk(bool answer) {
  Socket& socket = *p_.tcpSocket;
  if (!AskShown(s_)) {
    // The listening panel is still on the screen: this is its Cancel.
    socket.close();
    s_.DlgState = Dlg::None;
    return true;
  }
  // The peer left while the question stood. A yes gets the withdrawn panel first, a no goes
  // straight back to listening.
  if (!PeerThere()) {
    socket.close();
    s_.DlgState = answer ? Dlg::ServerWithdrawn : Dlg::ServerListening;
    return true;
  }
  if (answer) {
    // Turn has to be set before the board starts, since the record's first digit and the first
    // legal moves come from it. Sending before StartBoard means that a failed send throws while no
    // board is open yet.
    s_.Turn = static_cast<std::int16_t>(DrawStarter(*p_.random));
    Send(Wire::Begin(Wire::Starter(s_.Turn)));
    p_.lblState[StateLabel::Name(BluePlayer)]->setCaption(s_.PeerName);
    procs_.StartBoard();
    return false;
  }
  Send(Wire::Begin(Wire::BeginCode::Refuse));
  // The socket stays open for the refusal to go out; SendComplete then finds this state, closes
  // the socket and shows the listening panel.
  s_.DlgState = Dlg::ServerListening;
  return false;
}

bool MatchFlow::AnswerWithdrawn() {
  s_.DlgState = Dlg::ServerListening;
  return true;
}

bool MatchFlow::AnswerAddress(bool answer) {
  p_.txtInput->setVisible(false);
  if (!answer) {
    s_.DlgState = Dlg::None;
    return true;
  }
  // The length limit is applied before trimming, so leading blanks count towards it.
  s_.PeerAddress = Trimmed(FirstCharacters(p_.txtInput->text(), AddressLength));
  StartConnect();
  return true;
}

bool MatchFlow::AnswerConnecting() {
  p_.tcpSocket->close();
  s_.DlgState = Dlg::ClientAddress;
  return true;
}

bool MatchFlow::AnswerConnectFailed(bool answer) {
  if (answer) {
    StartConnect();
  } else {
    p_.tcpSocket->close();
    s_.DlgState = Dlg::ClientAddress;
  }
  return true;
}

bool MatchFlow::AnswerWaitingOrRefused() {
  p_.tcpSocket->close();
  s_.DlgState = Dlg::ClientAddress;
  return true;
}

bool MatchFlow::AnswerNoAddress(bool answer) {
  if (!answer) {
    s_.DlgState = Dlg::None;
    return true;
  }
  s_.MyAddress = p_.tcpSocket->localIP();
  // If the address is still empty, the state stays NoAddress and the same panel comes up again.
  if (!s_.MyAddress.empty()) s_.DlgState = FirstState(s_.Selected);
  return true;
}

bool MatchFlow::AnswerPeerLeft() {
  ClearChatLabels();
  s_.Discs[RedPlayer] = Discs::Disconnected;
  s_.DlgState = s_.ChatText.empty() ? Dlg::None : Dlg::AskSaveChat;
  return true;
}

bool MatchFlow::AnswerKeep(bool answer) {
  if (answer) procs_.KeepMatch();
  // A chat log is asked about first; AnswerSaveChat then makes the same choice between ending and
  // rematch as the branch below.
  if (!s_.ChatText.empty()) {
    s_.DlgState = Dlg::AskSaveChat;
  } else {
    s_.DlgState = (s_.Turn == Turn::PeerGone || !PeerThere()) ? Dlg::Ending : Dlg::AskRematch;
  }
  return true;
}

bool MatchFlow::AnswerSaveChat(bool answer) {
  if (answer) procs_.SaveChatLog();
  if (s_.Turn == Turn::Over) {
    p_.tcpSocket->close();
    s_.DlgState = Dlg::None;
  } else {
    s_.DlgState = (s_.Turn == Turn::PeerGone || !PeerThere()) ? Dlg::Ending : Dlg::AskRematch;
  }
  return true;
}

bool MatchFlow::AnswerRematch(bool answer) {
  if (s_.Turn == Turn::PeerGone || !PeerThere()) {
    // The peer has gone: nothing to send, nobody to play.
    s_.DlgState = Dlg::Ending;
    return true;
  }
  if (!answer) {
    Send(Wire::Leave());
    // SendComplete closes the socket and shows the menu once the leave message is out, hence the
    // false.
    s_.DlgState = Dlg::Ending;
    return false;
  }
  // The end of the match set Turn to NoWord, so a player number here means a starter has been
  // settled since. It is accepted as it stands; otherwise this side draws one, sends it and waits.
  if (IsPlayer(s_.Turn)) {
    Send(Wire::Begin(Wire::BeginCode::AcceptRematch));
    procs_.StartBoard();
    return false;
  }
  s_.Turn = static_cast<std::int16_t>(DrawStarter(*p_.random));
  Send(Wire::Begin(Wire::Starter(s_.Turn)));
  s_.DlgState = Dlg::RematchWaiting;
  return true;
}

bool MatchFlow::AnswerRematchWaiting() {
  // With the peer gone there is no leave message to send and so no SendComplete to wait for; the
  // socket is closed here.
  if (!PeerThere()) {
    p_.tcpSocket->close();
    s_.DlgState = Dlg::None;
    return true;
  }
  Send(Wire::Leave());
  s_.DlgState = Dlg::Ending;
  return false;
}

bool MatchFlow::AnswerEnding() {
  p_.tcpSocket->close();
  s_.DlgState = Dlg::None;
  return true;
}

bool MatchFlow::AnswerGameSet() {
  ClearChatLabels();
  s_.DlgState = Dlg::AskKeep;
  return true;
}

void MatchFlow::Mn_gam_Click(int index) {
  if (index < 0 || index > 3) return;
  s_.Selected = static_cast<std::int16_t>(index);
  // At None, Act calls ChooseRole, which takes no answer, so the false passed below has no
  // meaning.
  s_.DlgState = Dlg::None;
  AnswerDialog(false);
}

void MatchFlow::ConnectionRequest(int requestId) {
  Socket& socket = *p_.tcpSocket;
  try {
    if (socket.state() != SocketState::Closed) socket.close();
    // Drops what the receiver holds from an earlier connection before this one can deliver
    // anything.
    receiver_.Reset();
    socket.accept(requestId);
    s_.DlgState = Dlg::ServerAsk;
    if (p_.tmrIdentity != nullptr) {
      // Counted from this accept.
      p_.tmrIdentity->setEnabled(false);
      p_.tmrIdentity->setEnabled(true);
    }
    Send(Wire::Id(s_.MyName));
  } catch (const SocketError& e) {
    Failed(e.what(), true);
  }
}

// Clears away a client that has connected but not identified itself by the time of the tick, so
// that it cannot keep others from the waiting server.
void MatchFlow::tmrIdentity_Timer() {
  // During an animation the next tick decides.
  if (s_.Mode == Mode::Busy) return;
  p_.tmrIdentity->setEnabled(false);
  if (s_.DlgState != Dlg::ServerAsk || AskShown(s_)) return;
  p_.tcpSocket->close();
  receiver_.Reset();
  receiver_.ListenAgain();
}

// Finishes what was left open after a send: ServerListening follows a refusal, Ending a leave
// message, DisconnectSent the player's own disconnect. In other states, as after a move, nothing
// happens and the connection stays up.
void MatchFlow::SendComplete() {
  Socket& socket = *p_.tcpSocket;
  if (s_.DlgState == Dlg::ServerListening) {
    socket.close();
    try {
      procs_.ShowDialog();
    } catch (const SocketError& e) {
      Failed(e.what(), true);
    }
  } else if (s_.DlgState == Dlg::Ending) {
    socket.close();
    procs_.ShowMenu();
  } else if (s_.DlgState == Dlg::DisconnectSent) {
    FinishDisconnect();
  }
}

void MatchFlow::FinishDisconnect() {
  p_.tcpSocket->close();
  if (!s_.ChatText.empty()) {
    // Over tells AnswerSaveChat that the player broke off the match, so it closes and goes to the
    // menu without offering a rematch.
    s_.Turn = Turn::Over;
    s_.DlgState = Dlg::AskSaveChat;
    procs_.ShowDialog();
  } else {
    procs_.ShowMenu();
  }
}

void MatchFlow::PlayOwnMove() {
  p_.shell->setPointer(Pointer::Arrow);
  if (!Cells::IsBoardCell(s_.HoverX, s_.HoverY)) return;
  Socket& socket = *p_.tcpSocket;
  bool gone = socket.state() == SocketState::Closing;
  if (!gone) {
    try {
      // The move is sent before it is applied, so a send that throws leaves the own board without
      // it.
      socket.sendData(Wire::Move(s_.HoverX, s_.HoverY));
    } catch (const SocketError&) {
      // The move cannot reach the peer: the match ends as if it had left.
      socket.close();
      gone = true;
    }
  }
  if (gone) {
    s_.DlgState = Dlg::PeerLeftInMatch;
    procs_.ShowDialog();
    return;
  }
  procs_.ApplyMove(s_.HoverX, s_.HoverY, s_.Turn);
  s_.HoverX = Hover::None;
  // A move that ends the match leaves Mode at Dialog and Turn at NoWord; passing the turn on then
  // would overwrite that mark.
  if (s_.Mode == Mode::Board) s_.Turn = static_cast<std::int16_t>(OtherPlayer(s_.Turn));
}

void MatchFlow::Mn_dcn_Click() {
  const bool inMatch = s_.Mode == Mode::Board && s_.DlgState == Dlg::Playing &&
                       (s_.Selected == Role::Server || s_.Selected == Role::Client);
  if (!inMatch) return;
  if (!p_.shell->askYesNo(p_.texts->translate("Box", "切断しますか？"),
                          p_.texts->translate("Box", "Morvane [切断]")))
    return;
  Socket& socket = *p_.tcpSocket;
  // Records whether a SendComplete can be expected to finish the disconnect.
  bool sent = false;
  if (socket.state() != SocketState::Closing) {
    try {
      socket.sendData(Wire::Leave());
      sent = true;
    } catch (const SocketError&) {
      sent = false;
    }
  }
  p_.Timer1->setEnabled(false);
  p_.txtSpeak->setEnabled(false);
  p_.txtSpeak->setText("(Disable)");
  p_.Mn_dcn->setEnabled(false);
  procs_.BlankMarker(s_.Turn);
  ClearChatLabels();
  s_.DlgState = Dlg::DisconnectSent;
  s_.Discs[RedPlayer] = Discs::Disconnected;
  // Without a send no SendComplete will come: go on at once.
  if (!sent) FinishDisconnect();
}

void MatchFlow::ListeningSteps() {
  Socket& socket = *p_.tcpSocket;
  if (socket.state() != SocketState::Closed) socket.close();
  // With both peer fields empty, AskShown stays false for the next client until it has identified
  // itself.
  s_.PeerName.clear();
  s_.PeerAddress.clear();
  try {
    socket.setListenAddress(listenAddress_);
    socket.setLocalPort(port_);
    socket.listen();
  } catch (const SocketError& e) {
    throw SocketError(
        Texts::Fill(
            p_.texts->translate("Box", "ポート %1 は使用中のため、サーバー待機を開始できません。"),
            std::to_string(port_)) +
        "\n(" + e.what() + ")");
  }
}

void MatchFlow::PeerGoneSteps() {
  p_.txtSpeak->setEnabled(false);
  p_.txtSpeak->setText("(Disable)");
  p_.Mn_dcn->setEnabled(false);
  // BlankMarker needs a player number, and Turn may hold one of the special marks instead.
  if (s_.DlgState == Dlg::PeerLeftInMatch && IsPlayer(s_.Turn)) {
    procs_.BlankMarker(s_.Turn);
  }
}

void MatchFlow::ConnectFailed() {
  // During an animation the failure waits; the socket keeps its error state.
  if (s_.Mode == Mode::Busy || s_.DlgState != Dlg::ClientConnecting) return;
  s_.DlgState = Dlg::ClientFailed;
  procs_.ShowDialog();
  p_.tcpSocket->close();
}

}  // namespace morvane
