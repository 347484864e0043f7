/*
 * Plays two programs against each other over a fake network, from the first move of a match to its
 * end by a last move, a departure or a broken connection. Each test acts on one Player, lets fake
 * time run until a condition holds, then compares both programs' states and screens with the text
 * their wire taps recorded. Counts taken before an action, mark() for sends and beeps() for
 * sounds, limit a check to what followed it. The parameterised tests run with chat and without,
 * because chat adds a question about saving it on the way back to the menu.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/Rules.h"
#include "tests/flowtables/TwoPrograms.h"

namespace morvane {
namespace {

class InMatchTest : public TwoPrograms {
 protected:
  // The argument 0 gives the server the first turn; tests below play or assert the server's move
  // without waiting for it.
  void SetUp() override { ASSERT_TRUE(toMatch(0)); }
  // The program's last line sent, without its CR.
  std::string lastLine(Player& p) {
    // Takes the text of the last send and cuts one trailing CR, so "ST:AB\r" gives "ST:AB". That
    // is the last line only when a send holds a single line, as moves and chat do.
    const WireTap& w = wireOf(p);
    if (w.sends().empty()) return {};
    std::string text = w.sends().back().text;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
  }
};

// Whoever is to move plays, six times over. Both states hold the same Turn value, 0 for the server
// and 1 for the client, so the mover and its peer are both expected at 1 - turn.
TEST_F(InMatchTest, EachMoveGoesOutFirstAndBothBoardsFollowIt) {
  std::mt19937 random(3);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(runUntil([&] { return server_.toMove() || client_.toMove(); }));
    Player& mover = server_.toMove() ? server_ : client_;
    Player& other = peerOf(mover);
    const int turn = mover.state().Turn;
    ASSERT_TRUE(table_.playRandomMove(random));
    // The mover's own animation has run: its move is the last line it sent.
    const std::string& record = mover.state().GameRecord;
    // The record is the starter's digit followed by two characters for each move. After the first
    // move it is three long, so substr(1) is the cell that must stand behind "ST:".
    EXPECT_EQ(lastLine(mover), "ST:" + record.substr(record.size() - 2));
    EXPECT_EQ(mover.state().HoverX, -1);
    EXPECT_EQ(mover.state().Turn, 1 - turn);
    // record refers to the mover's live state, which holds still here because the next move is
    // made only in the next round. A matching record shows that the peer took the line; the wait
    // for Mode::Board lets its animation end before the boards are compared.
    ASSERT_TRUE(runUntil([&] { return other.state().GameRecord == record; }));
    ASSERT_TRUE(runUntil([&] { return other.state().Mode == Mode::Board; }));
    EXPECT_EQ(other.state().Board, mover.state().Board);
    EXPECT_EQ(other.state().Discs, mover.state().Discs);
    EXPECT_EQ(other.state().Turn, 1 - turn);
  }
  EXPECT_FALSE(serverWire_.sentToClosedPeer());
  EXPECT_FALSE(clientWire_.sentToClosedPeer());
}

TEST_F(InMatchTest, TheMoveThatDecidesTheMatchShowsTheGameSetOnBoth) {
  setUpLastMove();
  playLastMove();
  EXPECT_EQ(lastLine(server_), "ST:" + Cells::Text(LastMoveX, LastMoveY));
  EXPECT_TRUE(server_.onPanel(Dlg::GameSet));
  EXPECT_EQ(server_.state().HoverX, -1);
  // Not toggled: the after-match marker of no word from the peer yet.
  EXPECT_EQ(server_.state().Turn, -1);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::GameSet); }));
  EXPECT_EQ(client_.state().Turn, -1);
  // The counts are three to none in the server's favour, and ResultText words the result from the
  // side of the program whose state it is given.
  EXPECT_EQ(client_.state().Discs, (std::array<std::int16_t, 2>{3, 0}));
  EXPECT_EQ(Rules::ResultText(server_.state()), "You Win");
  EXPECT_EQ(Rules::ResultText(client_.state()), "You Lose");
  for (Player* p : {&server_, &client_}) {
    EXPECT_FALSE(p->desk().txtSpeak().enabled());
    EXPECT_FALSE(p->desk().mnDcn().enabled());
  }
  // Nothing is sent for the game-set screen itself.
  runFor(1000);
  EXPECT_EQ(lastLine(server_), "ST:" + Cells::Text(LastMoveX, LastMoveY));
  // wire() without a mark returns all that the program has sent, so the two setup lines here mean
  // that the client sent nothing during the match.
  EXPECT_EQ(clientWire_.wire(), "ID:Bob\rIP:192.168.0.10\r");
}

TEST_F(InMatchTest, AChatLineGoesOutAndIsShownOnBothWithABeepAtThePeer) {
  const int clientBeeps = client_.beeps();
  const int serverBeeps = server_.beeps();
  server_.say("hi: you");
  EXPECT_EQ(lastLine(server_), "P0:hi: you");
  EXPECT_EQ(server_.desk().lblChatText(0).caption(), "[Ann]:hi: you");
  EXPECT_TRUE(server_.desk().txtSpeak().text().empty());
  ASSERT_TRUE(runUntil([&] { return !client_.state().ChatText.empty(); }));
  EXPECT_EQ(client_.desk().lblChatText(0).caption(), "[Ann]:hi: you");
  // Only the receiver beeps. Both counts were taken before any chat, so after one line each way
  // either side must be exactly one up; a beep for the own line would make it two.
  EXPECT_EQ(client_.beeps(), clientBeeps + 1);
  client_.say("ok");
  EXPECT_EQ(lastLine(client_), "P1:ok");
  // Label 0 holds the newest line and older ones move up by one, so the first line showing in
  // label 1 means that Bob's reply has arrived.
  ASSERT_TRUE(runUntil([&] { return server_.desk().lblChatText(1).caption() == "[Ann]:hi: you"; }));
  EXPECT_EQ(server_.desk().lblChatText(0).caption(), "[Bob]:ok");
  EXPECT_EQ(server_.beeps(), serverBeeps + 1);
  EXPECT_TRUE(server_.playing());
  EXPECT_TRUE(client_.playing());
}

TEST_F(InMatchTest, DisconnectAnsweredNoChangesNothing) {
  const std::size_t sent = serverWire_.mark();
  const MatchState before = server_.state();
  disconnect(server_, false);
  ASSERT_EQ(server_.desk().shell().questions().size(), 1u);
  EXPECT_EQ(server_.desk().shell().questions()[0].text, "切断しますか？");
  EXPECT_EQ(server_.desk().shell().questions()[0].title, "Morvane [切断]");
  runFor(1000);
  EXPECT_EQ(serverWire_.wire(sent), "");
  EXPECT_TRUE(server_.playing());
  EXPECT_TRUE(client_.playing());
  EXPECT_EQ(server_.state().Turn, before.Turn);
  EXPECT_EQ(server_.state().Discs, before.Discs);
  EXPECT_TRUE(server_.desk().mnDcn().enabled());
  EXPECT_TRUE(server_.desk().txtSpeak().enabled());
  EXPECT_TRUE(server_.desk().timer().enabled());
  EXPECT_TRUE(server_.toMove());
}

// Disconnect by either side, with or without chat lines in the match.
struct LeaveCase {
  const char* name;
  bool serverLeaves;
  bool chat;
};

// GoogleTest finds this through the namespace of LeaveCase and prints the case by name; without it
// the struct would be shown as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class DisconnectTest : public InMatchTest, public ::testing::WithParamInterface<LeaveCase> {};

// The course is send, wait, close: "DC\r" goes out at once and the leaver's state changes with it,
// but the socket is closed and the next screen shown only when the send has completed. The peer
// answers the departure with one beep and its panel, and sends nothing.
TEST_P(DisconnectTest, DcGoesOutThenTheLeaverClosesAndThePeerSeesPanel10) {
  const LeaveCase c = GetParam();
  Player& leaver = c.serverLeaves ? server_ : client_;
  Player& peer = peerOf(leaver);
  if (c.chat) {
    peer.say("bye?");
    ASSERT_TRUE(runUntil([&] { return !leaver.state().ChatText.empty(); }));
  }
  // Slow enough to see the board stand while the leave message goes out.
  table_.network().setLatency(300);
  const std::size_t sent = wireOf(leaver).mark();
  const int peerBeeps = peer.beeps();
  const int leaverBeeps = leaver.beeps();
  disconnect(leaver);
  EXPECT_EQ(wireOf(leaver).wire(sent), "DC\r");
  EXPECT_EQ(leaver.state().DlgState, Dlg::DisconnectSent);
  EXPECT_EQ(leaver.state().Discs[0], -1);
  // 100 ms is well inside the latency of 300, so the send is still under way: the board stands and
  // the connection is up, while the timer, the chat box and the menu command are already off.
  runFor(100);
  EXPECT_EQ(leaver.state().Mode, Mode::Board);
  EXPECT_EQ(leaver.state().DlgState, Dlg::DisconnectSent);
  EXPECT_EQ(leaver.socket().state(), SocketState::Connected);
  EXPECT_FALSE(leaver.desk().timer().enabled());
  EXPECT_FALSE(leaver.desk().txtSpeak().enabled());
  EXPECT_EQ(leaver.desk().txtSpeak().text(), "(Disable)");
  EXPECT_FALSE(leaver.desk().mnDcn().enabled());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(leaver.desk().lblChatText(i).caption(), "");
  }

  if (c.chat) {
    ASSERT_TRUE(runUntil([&] { return leaver.onPanel(Dlg::AskSaveChat); }));
    EXPECT_EQ(leaver.state().Turn, 3);
  } else {
    ASSERT_TRUE(runUntil([&] { return leaver.onMenu(); }));
  }
  EXPECT_EQ(leaver.socket().state(), SocketState::Closed);
  EXPECT_EQ(leaver.beeps(), leaverBeeps);

  ASSERT_TRUE(runUntil([&] { return peer.onPanel(Dlg::PeerLeftInMatch) && panelStands(peer); }));
  EXPECT_EQ(peer.beeps(), peerBeeps + 1);
  EXPECT_EQ(peer.state().Turn, 3);
  EXPECT_FALSE(peer.desk().txtSpeak().enabled());
  EXPECT_FALSE(peer.desk().mnDcn().enabled());

  // The chat question closes and goes to the menu on either side.
  if (c.chat) {
    leaver.clickLeftButton();
    ASSERT_TRUE(runUntil([&] { return leaver.onMenu(); }));
  }
  peer.clickRightButton();
  if (c.chat) {
    ASSERT_TRUE(runUntil([&] { return peer.onPanel(Dlg::AskSaveChat); }));
    EXPECT_EQ(peer.state().Discs[0], -1);
    peer.clickRightButton();
    ASSERT_TRUE(runUntil([&] { return peer.onMenu(); }));
    // Going through the chat question closes the peer's socket; on the way without chat it stays
    // at Closing.
    EXPECT_EQ(peer.socket().state(), SocketState::Closed);
  } else {
    ASSERT_TRUE(runUntil([&] { return peer.onMenu(); }));
    // The menu leaves the socket as the peer left it.
    EXPECT_EQ(peer.socket().state(), SocketState::Closing);
  }
  EXPECT_TRUE(menuRolesOffered(peer));
  EXPECT_TRUE(menuRolesOffered(leaver));
  EXPECT_FALSE(wireOf(peer).sentToClosedPeer());
  EXPECT_EQ(wireOf(leaver).wire(sent), "DC\r");
}

INSTANTIATE_TEST_SUITE_P(Leavers, DisconnectTest,
                         ::testing::Values(LeaveCase{"ServerWithoutChat", true, false},
                                           LeaveCase{"ServerWithChat", true, true},
                                           LeaveCase{"ClientWithoutChat", false, false},
                                           LeaveCase{"ClientWithChat", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InMatchTest, ThePeersDcWhileTheOwnDisconnectGoesOutShowsPanel10WithABeep) {
  const int clientBeeps = client_.beeps();
  // Both leave before either hears of the other.
  disconnect(server_);
  // The client now waits for its own send to complete; the server's DC arrives in that wait and
  // has to win over the client's way to the menu.
  disconnect(client_);
  EXPECT_EQ(client_.state().DlgState, Dlg::DisconnectSent);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::PeerLeftInMatch); }));
  EXPECT_EQ(client_.beeps(), clientBeeps + 1);
  EXPECT_EQ(client_.state().Turn, 3);
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  runFor(1000);
  // The client's own send completing later changes nothing.
  EXPECT_TRUE(client_.onPanel(Dlg::PeerLeftInMatch));
  EXPECT_TRUE(panelStands(client_));
  client_.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return client_.onMenu(); }));
  // mark() is the number of sends so far, so mark() - 1 is the index of the last one. The client
  // made two, its setup lines and this one: mark() is 2 and wire(1) is "DC\r".
  EXPECT_EQ(serverWire_.wire(serverWire_.mark() - 1), "DC\r");
  EXPECT_EQ(clientWire_.wire(clientWire_.mark() - 1), "DC\r");
}

// The peer's socket reads closed, and its notification has not been handled
// yet, when the local player acts.
class PeerClosedTest : public InMatchTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Leaves the server playing on a connection whose far end is gone. A failed ASSERT only returns
  // from this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void closeUnnoticed(bool chat) {
    if (chat) {
      client_.say("leaving");
      ASSERT_TRUE(runUntil([&] { return !server_.state().ChatText.empty(); }));
    }
    // Has to come before the window closes: otherwise the notification could be handled while
    // runUntil lets time pass, and the server would leave the match before its player acts.
    serverWire_.holdClose();
    closeWindow(client_);
    ASSERT_TRUE(runUntil([&] { return serverWire_.closeHeld(); }));
    ASSERT_EQ(server_.socket().state(), SocketState::Closing);
    ASSERT_TRUE(server_.playing());
  }
  // The rest of the course: the late notification changes nothing, then OK,
  // the chat question if there was chat, panel 15, the menu.
  void finish(bool chat, int beeps) {
    serverWire_.releaseClose();
    runFor(500);
    EXPECT_TRUE(server_.onPanel(Dlg::PeerLeftInMatch));
    EXPECT_EQ(server_.beeps(), beeps);
    server_.clickRightButton();
    if (chat) {
      ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::AskSaveChat); }));
      // The left button leads to one more panel here, which has to be dismissed; for a leaver in
      // DisconnectTest the same button goes straight to the menu.
      server_.clickLeftButton();
      ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::Ending) && panelStands(server_); }));
      server_.clickRightButton();
      ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
      EXPECT_EQ(server_.socket().state(), SocketState::Closed);
    } else {
      ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
      EXPECT_EQ(server_.socket().state(), SocketState::Closing);
    }
    EXPECT_EQ(server_.beeps(), beeps);
    EXPECT_FALSE(serverWire_.sentToClosedPeer());
  }
};

TEST_P(PeerClosedTest, AMoveShowsPanel10WithoutABeepAndSendsNothing) {
  const bool chat = GetParam();
  ASSERT_NO_FATAL_FAILURE(closeUnnoticed(chat));
  const std::size_t sent = serverWire_.mark();
  const int beeps = server_.beeps();
  const auto board = server_.state().Board;
  const std::string record = server_.state().GameRecord;
  ASSERT_TRUE(server_.toMove());
  std::mt19937 random(5);
  ASSERT_TRUE(table_.playRandomMove(random));
  ASSERT_TRUE(
      runUntil([&] { return server_.onPanel(Dlg::PeerLeftInMatch) && panelStands(server_); }));
  EXPECT_EQ(server_.beeps(), beeps);
  EXPECT_EQ(serverWire_.wire(sent), "");
  EXPECT_EQ(server_.state().Board, board);
  EXPECT_EQ(server_.state().GameRecord, record);
  // The turn stays with the server. A departure heard from the connection sets Turn to 3 instead,
  // as the tests for DC and for a broken connection expect.
  EXPECT_EQ(server_.state().Turn, 0);
  EXPECT_FALSE(server_.desk().txtSpeak().enabled());
  EXPECT_FALSE(server_.desk().mnDcn().enabled());
  ASSERT_NO_FATAL_FAILURE(finish(chat, beeps));
}

TEST_P(PeerClosedTest, AChatLineShowsPanel10AndIsDropped) {
  const bool chat = GetParam();
  ASSERT_NO_FATAL_FAILURE(closeUnnoticed(chat));
  const std::size_t sent = serverWire_.mark();
  const int beeps = server_.beeps();
  const std::string transcript = server_.state().ChatText;
  const std::string newest = server_.desk().lblChatText(0).caption();
  server_.say("anyone?");
  ASSERT_TRUE(
      runUntil([&] { return server_.onPanel(Dlg::PeerLeftInMatch) && panelStands(server_); }));
  EXPECT_EQ(server_.beeps(), beeps);
  EXPECT_EQ(serverWire_.wire(sent), "");
  EXPECT_EQ(server_.state().ChatText, transcript);
  EXPECT_EQ(server_.desk().lblChatText(0).caption(), newest);
  EXPECT_EQ(server_.desk().txtSpeak().text(), "(Disable)");
  EXPECT_EQ(server_.state().Turn, 0);
  ASSERT_NO_FATAL_FAILURE(finish(chat, beeps));
}

// An instantiation covers every TEST_P of its fixture, including the one that follows it, so their
// order in the file does not matter.
INSTANTIATE_TEST_SUITE_P(Chat, PeerClosedTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithChat" : "WithoutChat"; });

TEST_P(PeerClosedTest, DisconnectSendsNothingAndGoesOnAtOnce) {
  const bool chat = GetParam();
  ASSERT_NO_FATAL_FAILURE(closeUnnoticed(chat));
  const std::size_t sent = serverWire_.mark();
  disconnect(server_);
  // No send, so no SendComplete to wait for.
  if (chat) {
    ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::AskSaveChat); }));
    EXPECT_EQ(server_.state().Turn, 3);
    server_.clickLeftButton();
  }
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Closed);
  EXPECT_EQ(serverWire_.wire(sent), "");
  // The server has closed its own socket by now, so the late notification must not pull it away
  // from the menu.
  serverWire_.releaseClose();
  runFor(500);
  EXPECT_TRUE(menuRolesOffered(server_));
}

// The connection breaks with an error, not a close, while the watcher waits
// for the peer's move: the match ends there as a departure.
TEST_F(InMatchTest, AConnectionBrokenOnThePeersTurnShowsPanel10) {
  ASSERT_TRUE(server_.toMove());
  const std::size_t sent = clientWire_.mark();
  const int beeps = client_.beeps();
  // The server is to move, so the client is the one waiting. The error is raised on the client's
  // socket and counts like a peer's departure: one beep, Turn 3 and nothing sent back.
  table_.network().breakConnection(client_.socket());
  ASSERT_TRUE(
      runUntil([&] { return client_.onPanel(Dlg::PeerLeftInMatch) && panelStands(client_); }));
  EXPECT_EQ(client_.beeps(), beeps + 1);
  EXPECT_EQ(client_.state().Turn, 3);
  EXPECT_EQ(clientWire_.wire(sent), "");
  // The peer hears the connection end as a close.
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::PeerLeftInMatch); }));
}

TEST_F(InMatchTest, DisconnectDuringTheOwnAnimationActsWhenItEnds) {
  const std::size_t sent = serverWire_.mark();
  std::size_t questionsDuring = 99;
  std::string sentDuring = "?";
  int modeDuring = -1;
  // Scheduled before the move, as playRandomMove() itself runs the fake time of the animation. The
  // command comes 100 ms into it and must neither ask nor send anything yet.
  at(100, [&] {
    modeDuring = server_.state().Mode;
    disconnect(server_);
    questionsDuring = server_.desk().shell().questions().size();
    sentDuring = serverWire_.wire(sent);
  });
  std::mt19937 random(9);
  ASSERT_TRUE(table_.playRandomMove(random));
  EXPECT_EQ(modeDuring, Mode::Busy);
  EXPECT_EQ(questionsDuring, 0u);
  // Two sends followed the mark, the move and then the leave; the ASSERT guards the indexing
  // below. sentDuring must equal the first alone, which proves that DC was not out during the
  // animation.
  ASSERT_EQ(serverWire_.mark(), sent + 2);
  EXPECT_EQ(sentDuring, serverWire_.sends()[sent].text);
  EXPECT_EQ(serverWire_.sends()[sent].text.substr(0, 3), "ST:");
  EXPECT_EQ(serverWire_.sends()[sent + 1].text, "DC\r");
  EXPECT_EQ(server_.desk().shell().questions().size(), 1u);
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::PeerLeftInMatch); }));
  // The peer applied the move before it learnt of the leave.
  EXPECT_EQ(client_.state().GameRecord, server_.state().GameRecord);
}

TEST_F(InMatchTest, ARoleChosenDuringTheMenuRevealStartsWhenItEnds) {
  // SendComplete shows the menu at once; the role is chosen while it slides in.
  int modeDuring = -1;
  int stateDuring = -1;
  int socketDuring = -1;
  // Armed before the disconnect so that it fires while the menu slides in. The command is only
  // noted then: the mode is Busy, DlgState is still that of the leave, and the socket is already
  // closed.
  at(100, [&] {
    server_.command(MenuCommand::Mn_gam, Role::Server);
    modeDuring = server_.state().Mode;
    stateDuring = server_.state().DlgState;
    socketDuring = server_.socket().state();
  });
  disconnect(server_);
  ASSERT_TRUE(runUntil([&] { return modeDuring != -1; }));
  EXPECT_EQ(modeDuring, Mode::Busy);
  EXPECT_EQ(stateDuring, Dlg::DisconnectSent);
  EXPECT_EQ(socketDuring, SocketState::Closed);
  ASSERT_TRUE(
      runUntil([&] { return server_.onPanel(Dlg::ServerListening) && panelStands(server_); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Listening);
}

}  // namespace
}  // namespace morvane
