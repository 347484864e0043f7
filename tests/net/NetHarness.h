/*
 * Joins the real MatchFlow and Receiver to ports held in memory and serves as the procedure table
 * they call back into. All of them work on the one MatchState s, and the socket, the shell and the
 * harness write to one log, so a test can check the order of steps across them. Peer text enters
 * through Arrive and goes through the receiver; the other socket events don't fire by themselves,
 * so a test calls the flow's ConnectionRequest, SendComplete or ConnectFailed.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/MatchState.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "net/MatchFlow.h"
#include "net/Receiver.h"
#include "platform/Ports.h"
#include "platform/SocketError.h"
#include "platform/fake/FakeRandom.h"
#include "platform/fake/FakeShell.h"
#include "platform/headless/HeadlessControls.h"

namespace morvane::test {

// A scripted socket that records what the program does with it.
class ScriptSocket : public Socket {
 public:
  // Keeps a reference to the harness's log, which must outlive the socket.
  explicit ScriptSocket(std::vector<std::string>& log) : log_(log) {}

  // The event sink is dropped, so no call on this socket ever calls back into the program.
  void setEvents(SocketEvents*) override {}
  int state() const override { return state_; }
  void close() override {
    // Closing a closed socket logs nothing, so a "close" entry proves that the socket was in use.
    if (state_ != SocketState::Closed) log_.push_back("close");
    state_ = SocketState::Closed;
  }
  void setLocalPort(int port) override { localPort = port; }
  void setListenAddress(const std::string& address) override { listenAddress = address; }
  int serverPort() const override { return state_ == SocketState::Listening ? localPort : 0; }
  void listen() override {
    // The throw comes before the log entry and the state change, so a failed call leaves no trace.
    // connect() does the same.
    if (failListen) throw SocketError("address in use");
    log_.push_back("listen");
    state_ = SocketState::Listening;
  }
  void accept(int requestId) override {
    log_.push_back("accept " + std::to_string(requestId));
    state_ = SocketState::Connected;
  }
  void setRemoteHost(const std::string& host) override { remoteHost = host; }
  void setRemotePort(int port) override { remotePort = port; }
  void connect() override {
    if (failConnect) throw SocketError("no such host");
    log_.push_back("connect");
    // The socket stays in Connecting until the test sets the outcome with setState.
    state_ = SocketState::Connecting;
  }
  void sendData(const std::string& text) override {
    // The send is counted, not refused, so the flow runs on as usual and the test can check the
    // count at its end.
    if (state_ != SocketState::Connected) ++sendsToGone;
    if (failSend) throw SocketError("broken pipe");
    sent.push_back(text);
    log_.push_back("send " + text);
  }
  // Hands the text over once and leaves the buffer empty, so the same message can't be read twice.
  std::string getData() override { return std::exchange(incoming, {}); }
  std::string localIP() const override { return ip; }

  // Changes the state without a log entry, for what happens on the peer's side or on the line.
  void setState(int s) { state_ = s; }

  std::vector<std::string> sent;
  std::string incoming;
  std::string ip = "192.168.1.10";
  std::string remoteHost;
  int remotePort = 0;
  int localPort = 0;
  std::string listenAddress;
  int sendsToGone = 0;
  bool failListen = false;
  bool failSend = false;
  bool failConnect = false;

 private:
  std::vector<std::string>& log_;
  int state_ = SocketState::Closed;
};

class LogShell : public FakeShell {
 public:
  explicit LogShell(std::vector<std::string>& log) : log_(log) {}
  void beep() override {
    // The base call keeps the beep count that tests read; the log entry adds the beep's place
    // among the other steps.
    FakeShell::beep();
    log_.push_back("beep");
  }

 private:
  std::vector<std::string>& log_;
};

// The net module wired to the real rules and a recording procedure table:
// ShowDialog runs the steps it runs in the window (listening for panel 2, the
// peer-gone steps for 10 and 15, the received text at its end) and logs the
// panel; the rules draw nothing.
class NetHarness : public Procedures {
 public:
  // The port pointers are set in the body, after receiver and flow are built, so neither may use
  // them in its constructor. They point at members of this object, so a copied harness would still
  // work on the first one's socket and shell.
  NetHarness()
      : socket(log), shell(log), receiver(s, ports, *this), flow(s, ports, *this, receiver) {
    controls.fill(ports);
    // Disconnect starts enabled here, so that a test sees the flow disable it.
    controls.mnDcn.setEnabled(true);
    ports.tcpSocket = &socket;
    ports.shell = &shell;
    ports.random = &random;
    s.Mode = Mode::Menu;
    s.MyName = "Me";
  }

  void ShowDialog() override {
    // Logged before the steps run, so "panel 2" comes ahead of "listen" and "panel 10" ahead of
    // "blank 0".
    log.push_back("panel " + std::to_string(s.DlgState));
    if (s.DlgState == Dlg::ServerListening) flow.ListeningSteps();
    if (s.DlgState == Dlg::PeerLeftInMatch || s.DlgState == Dlg::Ending) flow.PeerGoneSteps();
    s.Mode = Mode::Dialog;
    // Text that came while no dialog could take it is handled now. This can open another panel
    // from within this call, so it has to stay the last step.
    if (!s.RecvBuffer.empty()) receiver.ProcessReceived();
  }
  void ShowMenu() override {
    log.push_back("menu");
    for (MemoryMenuItem& item : controls.mnGam) {
      item.setVisible(true);
      item.setEnabled(true);
      item.setChecked(false);
    }
    // DlgState is left alone: the flow has to reset it itself, and tests check that it does.
    s.Mode = Mode::Menu;
    s.Selected = Role::None;
  }
  void BlankMarker(int p) override { log.push_back("blank " + std::to_string(p)); }
  void StartBoard() override {
    log.push_back("board " + std::to_string(s.Turn));
    Rules::StartBoard(s, view);
  }
  void ApplyMove(int x, int y, int p) override {
    log.push_back("apply " + Cells::Text(x, y) + " " + std::to_string(p));
    // Mode is Busy only while the hook runs. It's put back before the rules apply the move, so a
    // mode the rules set is kept, while one set by the hook is overwritten.
    const std::int16_t mode = s.Mode;
    s.Mode = Mode::Busy;
    if (duringAnimation) {
      // What the peer sends while the flip animation runs.
      auto hook = std::exchange(duringAnimation, nullptr);
      hook();
    }
    s.Mode = mode;
    Rules::ApplyMove(s, view, x, y, p);
  }
  void FindLegalMoves() override { Rules::FindLegalMoves(s); }
  void ReviewStep() override {}
  void ProcessReceived() override { receiver.ProcessReceived(); }
  void AnswerDialog(bool answer) override { flow.AnswerDialog(answer); }
  void PlayOwnMove() override { flow.PlayOwnMove(); }
  void ListeningSteps() override { flow.ListeningSteps(); }
  void PeerGoneSteps() override { flow.PeerGoneSteps(); }
  void AddChatLine(const std::string& message) override {
    log.push_back("chat " + message);
    s.ChatText += "[" + message + "]";
  }
  void SaveChatLog() override { log.push_back("save chat"); }
  void KeepMatch() override { log.push_back("keep"); }
  void LoadReviewCaptions() override { log.push_back("review captions"); }
  void SaveName() override { log.push_back("save name"); }

  // Text from the peer, as the socket's DataArrival event hands it over.
  void Arrive(const std::string& text) {
    // Added to what is already there, as text not yet fetched stays with the socket.
    socket.incoming += text;
    receiver.DataArrival();
  }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  // A running match on the start position: this side plays `role` and
  // `turn` is to move.
  void StartMatch(int role, int turn) {
    s.Selected = static_cast<std::int16_t>(role);
    s.Turn = static_cast<std::int16_t>(turn);
    socket.setState(SocketState::Connected);
    // Calls the rules directly and then clears the log, so a test starts without a "board" entry.
    Rules::StartBoard(s, view);
    log.clear();
  }
  // The first legal cell of the player to move.
  std::string LegalCell() const {
    for (int x = 1; x <= 11; ++x) {
      for (int y = 2; y <= 22; ++y) {
        // The ranges also cover positions that aren't cells of the board, so these are sorted out
        // before the rules are asked. The result is empty if the player has no legal cell.
        if (Cells::IsBoardCell(x, y) && Rules::IsLegalMove(s, Cells::Text(x, y))) {
          return Cells::Text(x, y);
        }
      }
    }
    return "";
  }
  // Brings the disc counts in line with the board after a test has set cells by hand: index 0 is
  // red, index 1 blue.
  void CountDiscs() {
    s.Discs = {0, 0};
    for (int x = 1; x <= 11; ++x) {
      for (int y = 2; y <= 22; ++y) {
        if (!Cells::IsBoardCell(x, y)) continue;
        if (s.Board[x][y] == Cell::Red) ++s.Discs[0];
        if (s.Board[x][y] == Cell::Blue) ++s.Discs[1];
      }
    }
  }

  // Members are built in this order, whatever the constructor's list says: log before the socket
  // and shell that refer to it, and s, ports and receiver before flow.
  std::vector<std::string> log;
  MatchState s;
  Ports ports;
  ScriptSocket socket;
  LogShell shell;
  FakeRandom random;
  HeadlessControls controls;
  NullBoardView view;
  std::function<void()> duringAnimation;
  Receiver receiver;
  MatchFlow flow;
};

}  // namespace morvane::test
