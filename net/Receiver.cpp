#include "net/Receiver.h"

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
    if (s_.RecvBuffer.size() + text.size() > Wire::MaxLine) {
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
  if (closePending_ || violation_ || lateConnectFailure || batchPos_ < batch_.size() ||
      s_.RecvBuffer.find(Wire::CR) != std::string::npos) {
    ProcessReceived();
  }
}

std::optional<std::string> Receiver::NextLine() {
  if (batchPos_ >= batch_.size()) {
    batch_.clear();
    batchPos_ = 0;
    const std::size_t last = s_.RecvBuffer.rfind(Wire::CR);
    if (last == std::string::npos) return std::nullopt;
    batch_ = s_.RecvBuffer.substr(0, last + 1);
    s_.RecvBuffer.erase(0, last + 1);
  }
  const std::size_t end = batch_.find(Wire::CR, batchPos_);
  std::string line = batch_.substr(batchPos_, end - batchPos_);
  batchPos_ = end + 1;
  return line;
}

void Receiver::PutBack(const std::string& line) { batchPos_ -= line.size() + 1; }

bool Receiver::BoardStartsWith(int bgValue) const {
  if (s_.DlgState == Dlg::ClientWaiting) return bgValue == 0 || bgValue == 1;
  return s_.DlgState == Dlg::RematchWaiting && s_.Mode == Mode::Dialog &&
         (bgValue == 0 || bgValue == 1 || bgValue == 4);
}

void Receiver::Violation() {
  violation_ = true;
  s_.RecvBuffer.clear();
  batch_.clear();
  batchPos_ = 0;
  p_.tcpSocket->close();
}

bool Receiver::MatchRuns() const {
  return s_.Mode == Mode::Board &&
         (s_.DlgState == Dlg::Playing || s_.DlgState == Dlg::DisconnectSent) &&
         (s_.Selected == Role::Server || s_.Selected == Role::Client);
}

bool Receiver::PeerMove(const std::string& line, bool& peerLeft) {
  if (!MatchRuns()) return true;
  // Only the opponent's moves come over the wire.
  if (s_.Turn != 2 - s_.Selected) return false;
  if (line.size() < 5) return false;
  const std::string_view move(line.data() + 3, 2);
  if (!Rules::IsLegalMove(s_, move)) return false;
  const std::optional<CellPos> cell = Rules::ParseCell(move);
  if (!cell) return false;

  procs_.ApplyMove(cell->x, cell->y, s_.Turn);
  if (s_.Mode != Mode::Board) return true;
  s_.Turn = static_cast<std::int16_t>(1 - s_.Turn);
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
  if (s_.Mode == Mode::Board) s_.Turn = static_cast<std::int16_t>(1 - s_.Turn);
  return true;
}

void Receiver::LeaveMatch() {
  p_.shell->beep();
  procs_.BlankMarker(s_.Turn);
  s_.DlgState = Dlg::PeerLeftInMatch;
  s_.Turn = 3;
  procs_.ShowDialog();
}

void Receiver::ProcessReceived() {
  Socket& socket = *p_.tcpSocket;
  closePending_ = false;
  bool peerLeft = Gone(socket.state()) || violation_;
  violation_ = false;
  int bgValue = -1;
  bool identity = false;  // an "ID:" or "IP:" line came in this run
  // A move that came right behind the "BG:" line starting its match, taken
  // up again once the rules below have started the board.
  bool heldMove = false;

  while (std::optional<std::string> taken = NextLine()) {
    const std::string& line = *taken;
    if (StartsWith(line, "ST:") && !MatchRuns() && BoardStartsWith(bgValue)) {
      PutBack(line);
      heldMove = true;
      break;
    }
    if (line.size() > Wire::MaxLine) {
      Violation();
      violation_ = false;
      peerLeft = true;
      break;
    }
    if (StartsWith(line, "ID:")) {
      s_.PeerName = line.substr(3);
      identity = true;
    }
    if (StartsWith(line, "IP:")) {
      s_.PeerAddress = line.substr(3);
      identity = true;
    }
    if (!line.empty() && line[0] == 'P') {
      p_.shell->beep();
      procs_.AddChatLine(line);
    }
    if (StartsWith(line, "BG:")) {
      const int value = Wire::LeadingNumber(std::string_view(line).substr(3));
      if (value == 0 || value == 1 || value == 2 || value == 4) bgValue = value;
    }
    if (line == "DC") peerLeft = true;
    if (StartsWith(line, "ST:") && !PeerMove(line, peerLeft)) {
      Violation();
      violation_ = false;
      peerLeft = true;
      break;
    }
  }
  if (s_.RecvBuffer.size() > Wire::MaxLine) {
    Violation();
    violation_ = false;
    peerLeft = true;
  }
  const int socketState = socket.state();
  const bool broken = peerLeft || socketState == SocketState::Error;

  // Server: the client's name and address are both in.
  if (s_.DlgState == Dlg::ServerAsk && identity && !s_.PeerName.empty() &&
      !s_.PeerAddress.empty()) {
    p_.shell->beep();
    procs_.ShowDialog();
  }
  // Client: the server's answer. Only 0, 1 and 2 answer a request.
  if (s_.DlgState == Dlg::ClientWaiting && bgValue >= 0 && bgValue <= 2) {
    p_.shell->beep();
    if (bgValue == 2) {
      s_.DlgState = Dlg::ClientRefused;
      procs_.ShowDialog();
    } else {
      s_.Turn = static_cast<std::int16_t>(bgValue);
      p_.lblState[0]->setCaption(s_.PeerName);
      procs_.StartBoard();
    }
  }
  // Client: the server's name says the connection stands.
  if (s_.DlgState == Dlg::ClientConnecting && !s_.PeerName.empty() && !broken) {
    p_.shell->beep();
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
  // The peer left during the match.
  if (peerLeft && MatchRuns()) LeaveMatch();
  // After a match.
  if (s_.DlgState >= Dlg::AskKeep && s_.DlgState <= Dlg::GameSet && s_.Mode == Mode::Dialog) {
    if (bgValue >= 0) {
      if (s_.DlgState == Dlg::RematchWaiting) {
        // "BG:4" accepts this side's proposal. A digit means the proposals
        // crossed: both sides take the server's draw.
        if (bgValue == 4 || bgValue == 0 || bgValue == 1) {
          if (bgValue != 4 && s_.Selected == Role::Client) {
            s_.Turn = static_cast<std::int16_t>(bgValue);
          }
          p_.shell->beep();
          procs_.StartBoard();
          if (peerLeft && MatchRuns()) LeaveMatch();
        }
      } else if ((bgValue == 0 || bgValue == 1) && s_.Turn < 2) {
        s_.Turn = static_cast<std::int16_t>(bgValue);
      }
    }
    if (peerLeft) {
      if (s_.DlgState == Dlg::RematchWaiting) {
        p_.shell->beep();
        s_.DlgState = Dlg::Ending;
        procs_.ShowDialog();
      } else if (s_.DlgState >= Dlg::AskKeep && s_.DlgState <= Dlg::GameSet && s_.Turn != 3) {
        s_.Turn = 2;
      }
    }
  }
  // A peer gone while the connection is being set up.
  if (broken) {
    if (s_.DlgState == Dlg::ClientConnecting || s_.DlgState == Dlg::ClientWaiting) {
      socket.close();
      s_.DlgState = Dlg::ClientFailed;
      procs_.ShowDialog();
    } else if (s_.DlgState == Dlg::ServerAsk && peerLeft) {
      if (!MatchFlow::AskShown(s_)) {
        // Panel 2 is still up: listen again.
        s_.DlgState = Dlg::ServerListening;
        try {
          procs_.ShowDialog();
        } catch (const SocketError& e) {
          socket.close();
          p_.shell->tellError(e.what(), "Morvane");
          s_.DlgState = Dlg::None;
          procs_.ShowMenu();
        }
      } else if (socket.state() != SocketState::Closing) {
        // The question stays; its answer finds the client gone.
        socket.close();
      }
    }
  }
  // During an animation the held lines wait for ResumeAfterAnimation.
  if (heldMove && s_.Mode != Mode::Busy) ProcessReceived();
}

}  // namespace morvane
