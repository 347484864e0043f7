#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "game/Rules.h"
#include "platform/Socket.h"
#include "platform/SocketEvents.h"
#include "tests/flowtables/TwoPrograms.h"

namespace morvane {
namespace {

// Where the watching program stands when its peer's socket closes without a
// "DC" (the peer closed its window).
enum class Stage {
  PeersTurn,
  OwnTurn,
  Animation,       // the watcher's own move is being animated
  PeersAnimation,  // the peer's move is being animated, and leaves no cell
  ServerAskYes,    // panel 3, answered Yes afterwards
  ServerAskNo,     // panel 3, answered No afterwards
  Connecting,      // the client at panel 6: the server accepted, then closed
  ClientWaiting,   // the client at panel 8
  GameSet,         // 16
  AskKeep,         // 11
  AskSaveChat,     // 12
  AskRematch,      // 13, answered Yes afterwards
  RematchWaiting,  // 14
  Ending,          // 15: the own "DC" after No at 13 still going out
  DisconnectSent,  // 17: the own "DC" of Disconnect still going out
};

constexpr int AnyTurn = -9;

struct CloseCase {
  const char* name;
  Stage stage;
  bool watcherIsServer;
  int panel;         // the DlgState once the close has been taken in
  int mode;          // and the Mode
  int beeps;         // beeps from the close on
  int turn;          // Turn then
  std::string sent;  // what the watcher sent from just before the close on
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// A listener that is not the program: it takes the connection and closes it
// without a word.
class SilentServer : public SocketEvents {
 public:
  explicit SilentServer(FakeNetwork& network) : socket_(network.socket()) {
    socket_->setEvents(this);
    socket_->setLocalPort(MatchPort);
    socket_->listen();
  }
  ~SilentServer() override { socket_->setEvents(nullptr); }
  void tcpSocket_ConnectionRequest(int requestId) override {
    socket_->close();
    socket_->accept(requestId);
    socket_->close();
  }
  void tcpSocket_DataArrival() override {}
  void tcpSocket_SendComplete() override {}
  void tcpSocket_Close() override {}
  void tcpSocket_Error() override {}

 private:
  std::unique_ptr<FakeSocket> socket_;
};

class CloseTest : public TwoPrograms, public ::testing::WithParamInterface<CloseCase> {
 protected:
  Player& watcher() { return GetParam().watcherIsServer ? server_ : client_; }

  // Brings the watcher to the stage and closes the peer; returns once the
  // close has been taken in. `sent` and `beeps` are marked just before the
  // close (for the stages with a send in flight, just before that send).
  void reachAndClose(std::size_t& sent, int& beeps) {
    Player& w = watcher();
    const Stage stage = GetParam().stage;
    const auto markNow = [&] {
      sent = wireOf(w).mark();
      beeps = w.beeps();
    };
    switch (stage) {
      case Stage::PeersTurn:
      case Stage::OwnTurn:
        ASSERT_TRUE(toMatch(stage == Stage::OwnTurn ? 0 : 1));
        markNow();
        closeWindow(client_);
        break;
      case Stage::Animation: {
        ASSERT_TRUE(toMatch(0));
        int modeAtClose = -1;
        int stateLater = -1;
        at(100, [&] {
          modeAtClose = server_.state().Mode;
          closeWindow(client_);
        });
        at(300, [&] { stateLater = server_.state().DlgState; });
        std::mt19937 random(4);
        markNow();
        ASSERT_TRUE(table_.playRandomMove(random));
        // The move went out before the close; nothing after it.
        ASSERT_EQ(serverWire_.mark(), sent + 1);
        ++sent;
        // The close came during the animation, and the match went on to its end.
        EXPECT_EQ(modeAtClose, Mode::Busy);
        EXPECT_EQ(stateLater, Dlg::Playing);
        break;
      }
      case Stage::PeersAnimation: {
        ASSERT_TRUE(toMatch(1));
        // Blue's move at (6, 10) turns red's disc at (6, 14) over the neutral
        // stone; red's one disc left, at (1, 7), then has no cell to take.
        for (Player* p : {&server_, &client_}) {
          MatchState& m = p->state();
          emptyBoard(m);
          m.Board[6][12] = Cell::Neutral;
          m.Board[6][14] = Cell::Red;
          m.Board[1][7] = Cell::Red;
          m.Board[6][16] = Cell::Blue;
          m.Discs = {2, 1};
          Rules::FindLegalMoves(m);
        }
        ASSERT_TRUE(client_.toMove());
        int modeAtClose = -1;
        at(100, [&] {
          modeAtClose = server_.state().Mode;
          closeWindow(client_);
        });
        markNow();
        client_.clickCell(6, 10);
        ASSERT_TRUE(
            runUntil([&] { return server_.state().GameRecord == "1FJ" || !server_.playing(); }));
        EXPECT_EQ(modeAtClose, Mode::Busy);
        break;
      }
      case Stage::ServerAskYes:
      case Stage::ServerAskNo:
      case Stage::ClientWaiting:
        ASSERT_TRUE(table_.enter(server_, "Ann") && table_.enter(client_, "Bob"));
        ASSERT_TRUE(table_.serve() && table_.join());
        ASSERT_TRUE(runUntil([&] { return panelStands(w); }));
        markNow();
        closeWindow(peerOf(w));
        break;
      case Stage::Connecting: {
        ASSERT_TRUE(table_.enter(client_, "Bob"));
        SilentServer silent(table_.network());
        client_.key(67);
        ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
        client_.desk().txtInput().type("127.0.0.1");
        markNow();
        client_.clickRightButton();
        ASSERT_TRUE(runUntil([&] { return clientWire_.closeNotifications() > 0; }));
        break;
      }
      case Stage::GameSet:
      case Stage::AskKeep:
      case Stage::AskSaveChat:
      case Stage::AskRematch:
      case Stage::RematchWaiting:
        ASSERT_TRUE(toGameSet(stage == Stage::AskSaveChat));
        if (stage != Stage::GameSet) {
          server_.clickRightButton();
          ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::AskKeep); }));
        }
        if (stage == Stage::AskSaveChat) {
          server_.clickLeftButton();
          ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::AskSaveChat); }));
        }
        if (stage == Stage::AskRematch || stage == Stage::RematchWaiting) {
          server_.clickLeftButton();
          ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::AskRematch); }));
        }
        if (stage == Stage::RematchWaiting) {
          server_.clickRightButton();
          ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::RematchWaiting); }));
        }
        if (stage != Stage::GameSet) {
          ASSERT_TRUE(runUntil([&] { return panelStands(server_); }));
        }
        markNow();
        closeWindow(client_);
        break;
      case Stage::Ending:
        ASSERT_TRUE(toGameSet());
        ASSERT_TRUE(toRematchQuestion(server_));
        ASSERT_TRUE(runUntil([&] { return panelStands(server_); }));
        table_.network().setLatency(200);
        markNow();
        closeWindow(client_);
        // No at 13 before the close has arrived: "DC" goes out, no panel.
        at(50, [&] { server_.clickLeftButton(); });
        break;
      case Stage::DisconnectSent:
        ASSERT_TRUE(toMatch(1));
        table_.network().setLatency(200);
        markNow();
        closeWindow(client_);
        at(100, [&] { disconnect(server_); });
        break;
    }
    if (stage != Stage::Connecting) {
      ASSERT_TRUE(runUntil([&] { return wireOf(w).closeNotifications() > 0; }));
    }
    runFor(1000);
  }
};

TEST_P(CloseTest, ThePanelTheBeepAndTheTurnThatFollowAndNothingSent) {
  const CloseCase c = GetParam();
  Player& w = watcher();
  std::size_t sent = 0;
  int beeps = 0;
  ASSERT_NO_FATAL_FAILURE(reachAndClose(sent, beeps));
  const MatchState& s = w.state();
  EXPECT_EQ(wireOf(w).closeNotifications(), 1);
  EXPECT_EQ(s.DlgState, c.panel);
  EXPECT_EQ(s.Mode, c.mode);
  EXPECT_EQ(w.beeps() - beeps, c.beeps);
  if (c.turn != AnyTurn) {
    EXPECT_EQ(s.Turn, c.turn);
  }
  EXPECT_EQ(wireOf(w).wire(sent), c.sent);
  EXPECT_FALSE(wireOf(w).sentToClosedPeer());
  if (c.mode == Mode::Dialog && c.panel != Dlg::GameSet) {
    EXPECT_TRUE(panelStands(w));
  }
  if (c.panel == Dlg::PeerLeftInMatch) {
    EXPECT_FALSE(w.desk().txtSpeak().enabled());
    EXPECT_FALSE(w.desk().mnDcn().enabled());
  }

  // The way on from there, to the menu or to listening again.
  const std::size_t later = wireOf(w).mark();
  switch (c.stage) {
    case Stage::ServerAskYes:
      w.clickRightButton();
      ASSERT_TRUE(runUntil([&] { return w.onPanel(Dlg::ServerWithdrawn); }));
      w.clickRightButton();
      ASSERT_TRUE(runUntil([&] { return w.socket().state() == SocketState::Listening; }));
      break;
    case Stage::ServerAskNo:
      w.clickLeftButton();
      EXPECT_EQ(w.socket().state(), SocketState::Listening);
      ASSERT_TRUE(runUntil([&] { return w.onPanel(Dlg::ServerListening); }));
      break;
    case Stage::Connecting:
    case Stage::ClientWaiting:
      w.clickLeftButton();
      ASSERT_TRUE(runUntil([&] { return w.onPanel(Dlg::ClientAddress); }));
      break;
    case Stage::Ending:
      ASSERT_TRUE(w.onMenu());
      break;
    default:
      // Every answer leads to panel 15 or 10 and then the menu, whatever it is.
      for (int i = 0; i < 4 && !w.onMenu(); ++i) {
        const int cur = s.DlgState;
        w.clickRightButton();
        ASSERT_TRUE(runUntil([&] { return s.DlgState != cur || w.onMenu(); }));
        ASSERT_TRUE(runUntil([&] { return s.Mode != Mode::Busy; }));
        if (!w.onMenu()) {
          EXPECT_TRUE(s.DlgState == Dlg::Ending || s.DlgState == Dlg::AskKeep ||
                      s.DlgState == Dlg::AskSaveChat)
              << s.DlgState;
        }
      }
      ASSERT_TRUE(w.onMenu());
      EXPECT_TRUE(menuRolesOffered(w));
      break;
  }
  runFor(500);
  EXPECT_EQ(wireOf(w).wire(later), "");
  EXPECT_FALSE(wireOf(w).sentToClosedPeer());
}

using namespace Dlg;
constexpr int Board = Mode::Board;
constexpr int Panel = Mode::Dialog;

INSTANTIATE_TEST_SUITE_P(
    States, CloseTest,
    ::testing::Values(
        CloseCase{"PeersTurn", Stage::PeersTurn, true, PeerLeftInMatch, Panel, 1, 3, ""},
        CloseCase{"OwnTurn", Stage::OwnTurn, true, PeerLeftInMatch, Panel, 1, 3, ""},
        CloseCase{"Animation", Stage::Animation, true, PeerLeftInMatch, Panel, 1, 3, ""},
        CloseCase{"PeersAnimation", Stage::PeersAnimation, true, PeerLeftInMatch, Panel, 1, 3, ""},
        CloseCase{"ServerAskYes", Stage::ServerAskYes, true, ServerAsk, Panel, 0, AnyTurn, ""},
        CloseCase{"ServerAskNo", Stage::ServerAskNo, true, ServerAsk, Panel, 0, AnyTurn, ""},
        CloseCase{"Connecting", Stage::Connecting, false, ClientFailed, Panel, 0, AnyTurn, ""},
        CloseCase{"ClientWaiting", Stage::ClientWaiting, false, ClientFailed, Panel, 0, AnyTurn,
                  ""},
        CloseCase{"GameSet", Stage::GameSet, true, GameSet, Panel, 0, 2, ""},
        CloseCase{"AskKeep", Stage::AskKeep, true, AskKeep, Panel, 0, 2, ""},
        CloseCase{"AskSaveChat", Stage::AskSaveChat, true, AskSaveChat, Panel, 0, 2, ""},
        CloseCase{"AskRematch", Stage::AskRematch, true, AskRematch, Panel, 0, 2, ""},
        CloseCase{"RematchWaiting", Stage::RematchWaiting, true, Ending, Panel, 1, AnyTurn, ""},
        CloseCase{"Ending", Stage::Ending, true, Ending, Mode::Menu, 0, 2, "DC\r"},
        CloseCase{"DisconnectSent", Stage::DisconnectSent, true, PeerLeftInMatch, Panel, 1, 3,
                  "DC\r"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
