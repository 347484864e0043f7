#include "net/Receiver.h"

#include <algorithm>
#include <string_view>

#include "game/Rules.h"
#include "net/MatchFlow.h"
#include "net/Wire.h"
#include "platform/SocketError.h"

namespace morvane {

namespace {

bool StartsWith(const std::string& line, std::string_view prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

// Closed by the peer, or a connection broken by an error: nothing more can
// come from the peer or reach it.
bool Gone(int socketState) {
  return socketState == SocketState::Closing || socketState == SocketState::Error;
}

}  // namespace

Receiver::Receiver(MatchState& s, Ports& ports, Procedures& procs)
    : s_(s), p_(ports), procs_(procs) {}

void Receiver::DataArrival() {
  const std::string text = p_.tcpSocket->getData();
  if (s_.Mode == Mode::Busy) {
    // Nothing is processed until the animation ends; a peer that sends more
    // than one line's bound meanwhile is flooding.
    if (Uncut() + text.size() > Wire::MaxLine) {
      Violation();
      return;
    }
    s_.RecvBuffer += text;
    return;
  }
  s_.RecvBuffer += text;
  ProcessReceived();
}

void Receiver::PeerClosed() {
  if (s_.Mode == Mode::Busy) {
    closePending_ = true;
    return;
  }
  ProcessReceived();
}

void Receiver::ResumeAfterAnimation() {
  if (s_.Mode == Mode::Busy) return;
  const bool lateConnectFailure =
      s_.DlgState == Dlg::ClientConnecting && p_.tcpSocket->state() == SocketState::Error;
  if (closePending_ || violation_ || lateConnectFailure || HasPending()) ProcessReceived();
}

bool Receiver::HasPending() const {
  if (cutEnd_ > s_.RecvBuffer.size()) return s_.RecvBuffer.find(Wire::CR) != std::string::npos;
  return readPos_ < cutEnd_ || s_.RecvBuffer.find(Wire::CR, cutEnd_) != std::string::npos;
}

void Receiver::Reset() {
  s_.RecvBuffer.clear();
  readPos_ = 0;
  cutEnd_ = 0;
}

std::optional<std::string> Receiver::NextLine() {
  // RecvBuffer emptied behind the receiver's back holds nothing read.
  if (cutEnd_ > s_.RecvBuffer.size()) readPos_ = cutEnd_ = 0;
  if (readPos_ >= cutEnd_) {
    s_.RecvBuffer.erase(0, readPos_);
    readPos_ = 0;
    const std::size_t last = s_.RecvBuffer.rfind(Wire::CR);
    cutEnd_ = last == std::string::npos ? 0 : last + 1;
    if (cutEnd_ == 0) return std::nullopt;
  }
  return Wire::NextLine(std::string_view(s_.RecvBuffer).substr(0, cutEnd_), readPos_);
}

void Receiver::PutBack(const std::string& line) { readPos_ -= line.size() + 1; }

std::size_t Receiver::Uncut() const {
  return s_.RecvBuffer.size() - std::min(cutEnd_, s_.RecvBuffer.size());
}

bool Receiver::BoardStartsWith(std::optional<Wire::BeginCode> begin) const {
  if (!begin) return false;
  if (s_.DlgState == Dlg::ClientWaiting) return Wire::IsStarter(*begin);
  return s_.DlgState == Dlg::RematchWaiting && s_.Mode == Mode::Dialog &&
         (Wire::IsStarter(*begin) || *begin == Wire::BeginCode::AcceptRematch);
}

void Receiver::Violation() {
  violation_ = true;
  Reset();
  p_.tcpSocket->close();
}

void Receiver::CutOff(Run& run) {
  Violation();
  violation_ = false;
  run.peerLeft = true;
}

bool Receiver::MatchRuns() const {
  return s_.Mode == Mode::Board &&
         (s_.DlgState == Dlg::Playing || s_.DlgState == Dlg::DisconnectSent) &&
         (s_.Selected == Role::Server || s_.Selected == Role::Client);
}

bool Receiver::PeerMove(const std::string& line, bool& peerLeft) {
  if (!MatchRuns()) return true;
  // Only the opponent's moves come over the wire.
  if (s_.Turn != PeerPlayer(s_.Selected)) return false;
  if (line.size() < Wire::Tag::Move.size() + 2) return false;
  const std::string_view move(line.data() + Wire::Tag::Move.size(), 2);
  if (!Rules::IsLegalMove(s_, move)) return false;
  const std::optional<CellPos> cell = Cells::Parse(move);
  if (!cell) return false;

  procs_.ApplyMove(cell->x, cell->y, s_.Turn);
  if (s_.Mode != Mode::Board) return true;
  s_.Turn = static_cast<std::int16_t>(OtherPlayer(s_.Turn));
  procs_.FindLegalMoves();
  // The peer may have gone during the move's animation.
  if (Gone(p_.tcpSocket->state())) peerLeft = true;
  if (peerLeft || !s_.NoMoves) return true;
  try {
    p_.tcpSocket->sendData(Wire::Move(0, 0));
  } catch (const SocketError&) {
    // The pass cannot reach the peer: the connection is over.
    peerLeft = true;
    p_.tcpSocket->close();
    return true;
  }
  procs_.ApplyMove(0, 0, s_.Turn);
  if (s_.Mode == Mode::Board) s_.Turn = static_cast<std::int16_t>(OtherPlayer(s_.Turn));
  return true;
}

void Receiver::LeaveMatch() {
  p_.shell->beep();
  procs_.BlankMarker(s_.Turn);
  s_.DlgState = Dlg::PeerLeftInMatch;
  s_.Turn = Turn::Over;
  procs_.ShowDialog();
}

void Receiver::ProcessReceived() {
  closePending_ = false;
  Run run;
  run.peerLeft = Gone(p_.tcpSocket->state()) || violation_;
  violation_ = false;

  ReadLines(run);
  if (Uncut() > Wire::MaxLine) CutOff(run);
  run.broken = run.peerLeft || p_.tcpSocket->state() == SocketState::Error;

  ServerHasIdentity(run);
  ClientHasAnswer(run);
  ClientHasServerName(run);
  if (run.peerLeft && MatchRuns()) LeaveMatch();
  AfterMatch(run);
  SetupBroken(run);
  // During an animation the held lines wait for ResumeAfterAnimation.
  if (run.heldMove && s_.Mode != Mode::Busy) ProcessReceived();
}

void Receiver::ReadLines(Run& run) {
  while (std::optional<std::string> line = NextLine()) {
    if (!ReadLine(run, *line)) break;
  }
}

bool Receiver::ReadLine(Run& run, const std::string& line) {
  if (StartsWith(line, Wire::Tag::Move) && !MatchRuns() && BoardStartsWith(run.begin)) {
    PutBack(line);
    run.heldMove = true;
    return false;
  }
  if (line.size() > Wire::MaxLine) {
    CutOff(run);
    return false;
  }
  if (StartsWith(line, Wire::Tag::Id)) {
    s_.PeerName = line.substr(Wire::Tag::Id.size());
    run.identity = true;
  }
  if (StartsWith(line, Wire::Tag::Ip)) {
    s_.PeerAddress = line.substr(Wire::Tag::Ip.size());
    run.identity = true;
  }
  if (!line.empty() && line[0] == Wire::Tag::Chat) {
    p_.shell->beep();
    procs_.AddChatLine(line);
  }
  if (StartsWith(line, Wire::Tag::Begin)) {
    const std::optional<Wire::BeginCode> code = Wire::BeginCodeOf(
        Wire::LeadingNumber(std::string_view(line).substr(Wire::Tag::Begin.size())));
    if (code) run.begin = code;
  }
  if (line == Wire::Tag::Leave) run.peerLeft = true;
  if (StartsWith(line, Wire::Tag::Move) && !PeerMove(line, run.peerLeft)) {
    CutOff(run);
    return false;
  }
  return true;
}

// Server: the client's name and address are both in.
void Receiver::ServerHasIdentity(const Run& run) {
  if (s_.DlgState == Dlg::ServerAsk && run.identity && !s_.PeerName.empty() &&
      !s_.PeerAddress.empty()) {
    p_.shell->beep();
    procs_.ShowDialog();
  }
}

// Client: the server's answer. Only a starter or a refusal answers a request.
void Receiver::ClientHasAnswer(const Run& run) {
  if (s_.DlgState != Dlg::ClientWaiting || !run.begin) return;
  const Wire::BeginCode code = *run.begin;
  if (!Wire::IsStarter(code) && code != Wire::BeginCode::Refuse) return;
  p_.shell->beep();
  if (code == Wire::BeginCode::Refuse) {
    s_.DlgState = Dlg::ClientRefused;
    procs_.ShowDialog();
  } else {
    s_.Turn = static_cast<std::int16_t>(Wire::StarterOf(code));
    p_.lblState[StateLabel::Name(RedPlayer)]->setCaption(s_.PeerName);
    procs_.StartBoard();
  }
}

// Client: the server's name says the connection stands.
void Receiver::ClientHasServerName(const Run& run) {
  if (s_.DlgState != Dlg::ClientConnecting || s_.PeerName.empty() || run.broken) return;
  p_.shell->beep();
  Socket& socket = *p_.tcpSocket;
  bool sent = true;
  try {
    socket.sendData(Wire::Id(s_.MyName) + Wire::Ip(s_.MyAddress));
  } catch (const SocketError&) {
    sent = false;
  }
  if (sent) {
    s_.DlgState = Dlg::ClientWaiting;
    procs_.ShowDialog();
  } else {
    socket.close();
    s_.DlgState = Dlg::ClientFailed;
    procs_.ShowDialog();
  }
}

// After a match: the peer's answer to a rematch, the turn it drew, its
// departure.
void Receiver::AfterMatch(const Run& run) {
  if (!IsAfterMatch(s_.DlgState) || s_.Mode != Mode::Dialog) return;
  if (run.begin) {
    const Wire::BeginCode code = *run.begin;
    if (s_.DlgState == Dlg::RematchWaiting) {
      // AcceptRematch accepts this side's proposal. A starter means the
      // proposals crossed: both sides take the server's draw.
      if (code == Wire::BeginCode::AcceptRematch || Wire::IsStarter(code)) {
        if (Wire::IsStarter(code) && s_.Selected == Role::Client) {
          s_.Turn = static_cast<std::int16_t>(Wire::StarterOf(code));
        }
        p_.shell->beep();
        procs_.StartBoard();
        if (run.peerLeft && MatchRuns()) LeaveMatch();
      }
    } else if (Wire::IsStarter(code) && s_.Turn != Turn::PeerGone && s_.Turn != Turn::Over) {
      s_.Turn = static_cast<std::int16_t>(Wire::StarterOf(code));
    }
  }
  if (run.peerLeft) {
    if (s_.DlgState == Dlg::RematchWaiting) {
      p_.shell->beep();
      s_.DlgState = Dlg::Ending;
      procs_.ShowDialog();
    } else if (IsAfterMatch(s_.DlgState) && s_.Turn != Turn::Over) {
      s_.Turn = Turn::PeerGone;
    }
  }
}

void Receiver::ListenAgain() {
  s_.DlgState = Dlg::ServerListening;
  try {
    procs_.ShowDialog();
  } catch (const SocketError& e) {
    p_.tcpSocket->close();
    p_.shell->tellError(e.what(), "Morvane");
    s_.DlgState = Dlg::None;
    procs_.ShowMenu();
  }
}

// A peer gone while the connection is being set up.
void Receiver::SetupBroken(const Run& run) {
  if (!run.broken) return;
  Socket& socket = *p_.tcpSocket;
  if (s_.DlgState == Dlg::ClientConnecting || s_.DlgState == Dlg::ClientWaiting) {
    socket.close();
    s_.DlgState = Dlg::ClientFailed;
    procs_.ShowDialog();
  } else if (s_.DlgState == Dlg::ServerAsk && run.peerLeft) {
    if (!MatchFlow::AskShown(s_)) {
      // The listening panel is still up: listen again.
      ListenAgain();
    } else if (socket.state() != SocketState::Closing) {
      // The question stays; its answer finds the client gone.
      socket.close();
    }
  }
}

}  // namespace morvane
