/*
 * Plays two programs to the end of a match and checks what each answer on the server's panels
 * afterwards leads to: next panel, line sent, Turn, stored record and chat log. A table row names
 * a panel, a step of the client and an answer. The shared fixture walks the server to that panel,
 * lets the client act on the way, and the test then gives the one answer it measures. Sends and
 * beeps are counted from a mark taken just before that answer, so the walk leaves no trace in
 * them. Separate tests cover proposals from both sides, a refusal while waiting, and leaving in
 * mid-match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "game/Rules.h"
#include "tests/flowtables/TwoPrograms.h"

namespace morvane {
namespace {

// What the client has done by the time the server reaches a given panel.
enum class PeerStep {
  None,
  Proposes,         // Yes at its question 13: "BG:" with its draw
  Declines,         // No at its question 13: "DC"
  Withdraws,        // proposes, then cancels at panel 14: "BG:" digit, then "DC"
  ClosesUnnoticed,  // closes its window; the server's socket reads 8 unnoticed
};

// Not a value of Turn: it tells the test to skip the comparison, for rows where Turn depends on
// the server's own draw.
constexpr int AnyTurn = -9;
// The DlgState of a program at its menu, where no panel stands. It goes in the `next` column; the
// `mode` column takes Mode::Menu.
constexpr int Menu = 0;

// The server answers at panel `at`; on its way there it answers OK at 16,
// No at 11 and 12 and Yes at 13. The client acts when the server stands at
// `peerAt`.
struct AnswerCase {
  const char* name;
  bool chat;
  int at;
  PeerStep peer;
  int peerAt;
  bool yes;
  // Compared right after the answer. With menuLater set this is still the panel that stands while
  // the last line goes out, not the menu that follows.
  int next;          // the DlgState after the answer, Menu for the menu
  int mode;          // the Mode after the answer
  std::string sent;  // what the answer sent; "BG:d" stands for the own draw
  // In the rows -1 means that nothing from the client has been taken in, 0 or 1 is the draw a
  // match starts with, and 2 means that the client has left.
  int turn;          // Turn after the answer
  bool menuLater;    // the menu follows once the send has gone out
  // These two come last and have defaults, so a row that stores nothing can end at menuLater. A
  // new field placed before them would shift the values of every row.
  bool kept = false;
  bool logged = false;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Holds the helpers without a parameter of its own, so that plain TEST_F tests and the
// parameterized classes below can share them.
class AfterMatchTest : public TwoPrograms {
 protected:
  // The client's step, made while the server waits at its panel.
  void peerActs(PeerStep step) {
    // Kept to show at the end that the client's step left the server's panel alone. Inside this
    // function the name hides the at() that schedules a call, which CrossingTest uses.
    const int at = server_.state().DlgState;
    switch (step) {
      case PeerStep::None:
        return;
      case PeerStep::Proposes:
      case PeerStep::Withdraws:
        ASSERT_TRUE(toRematchQuestion(client_));
        // The coin has to be queued before the click that draws it. It is 1 so that the wait for
        // Turn == 1 below proves that the proposal has arrived, since Turn stays at -1 until then.
        client_.desk().random().pushCoin(1);
        client_.clickRightButton();
        ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::RematchWaiting); }));
        ASSERT_TRUE(runUntil([&] { return server_.state().Turn == 1; }));
        if (step == PeerStep::Proposes) return;
        // At panel 14 the right button cancels. The server sees Turn go from -1 to 1 with the
        // proposal and then to PeerGone with the "DC".
        client_.clickRightButton();
        ASSERT_TRUE(runUntil([&] { return client_.onMenu(); }));
        ASSERT_TRUE(runUntil([&] { return server_.state().Turn == Turn::PeerGone; }));
        break;
      case PeerStep::Declines:
        ASSERT_TRUE(toRematchQuestion(client_));
        client_.clickLeftButton();
        ASSERT_TRUE(runUntil([&] { return client_.onMenu(); }));
        ASSERT_TRUE(runUntil([&] { return server_.state().Turn == Turn::PeerGone; }));
        break;
      case PeerStep::ClosesUnnoticed:
        // The notice must be held before the window closes. Otherwise the server would hear of the
        // close and change its Turn, while these rows need a socket that is already closing and a
        // program that has not been told.
        serverWire_.holdClose();
        closeWindow(client_);
        ASSERT_TRUE(runUntil([&] { return serverWire_.closeHeld(); }));
        ASSERT_EQ(server_.socket().state(), SocketState::Closing);
        break;
    }
    // The peer's lines change no panel here.
    ASSERT_EQ(server_.state().DlgState, at);
  }

  // The server walks from the game-set screen to panel `at`.
  void walk(const AnswerCase& c) {
    // Makes the client act once only, and shows at the target panel whether it acted at all.
    bool peerDone = false;
    // The longest way, 16, 11, 12, 13, 14, takes four answers. The bound only ends a walk that
    // misses its panel, which then fails below instead of looping.
    for (int steps = 0; steps < 8; ++steps) {
      const int cur = server_.state().DlgState;
      ASSERT_TRUE(server_.onPanel(cur));
      // This comes before the arrival check, so a row with peerAt equal to `at` has its client act
      // while the server already stands at the panel to be answered.
      if (cur == c.peerAt && !peerDone) {
        ASSERT_NO_FATAL_FAILURE(peerActs(c.peer));
        peerDone = true;
      }
      if (cur == c.at) {
        ASSERT_TRUE(peerDone) << "the client never acted";
        return;
      }
      // No at 11 and 12 keeps the walk from storing a record or a chat log. A row that expects
      // neither could not pass otherwise, and a row that expects one gets it from its own answer.
      answer(server_, cur != Dlg::AskKeep && cur != Dlg::AskSaveChat);
      // DlgState alone is not enough: the next answer must wait until the program is back in
      // Mode::Dialog.
      ASSERT_TRUE(runUntil(
          [&] { return server_.state().DlgState != cur && server_.state().Mode == Mode::Dialog; }));
    }
    FAIL() << "panel " << c.at << " never came";
  }
};

class AnswerTest : public AfterMatchTest, public ::testing::WithParamInterface<AnswerCase> {};

// For EndingOk the server gives OK at 16, the client declines while the server stands at 11, and
// No there leads straight to 15. The measured OK then goes to the menu and sends nothing.
TEST_P(AnswerTest, TheAnswerLeadsOnAndSendsWhatItShould) {
  const AnswerCase c = GetParam();
  // Made for every row, so that whether the log file exists at the end depends on the answer and
  // not on a missing folder.
  std::filesystem::create_directories(server_.folder() / "log");
  ASSERT_TRUE(toGameSet(c.chat));
  // A draw of the server's own that no row takes: an accepted proposal
  // starts with the client's draw, 1.
  server_.desk().random().pushCoin(0);
  // Shows that there is a chat line to begin with. Without this the check for empty chat lines at
  // panel 11 would prove nothing.
  if (c.chat) {
    ASSERT_NE(server_.desk().lblChatText(0).caption(), "");
  }
  ASSERT_NO_FATAL_FAILURE(walk(c));
  if (c.at != Dlg::GameSet) {
    ASSERT_TRUE(runUntil([&] { return panelStands(server_); }));
  }
  // Marked after the walk, which may have sent lines itself: on the way to 14 the server has
  // already sent its proposal, and WaitingCancel must see only the "DC".
  const std::size_t sent = serverWire_.mark();
  const int beeps = server_.beeps();

  answer(server_, c.yes);
  // A reference, so the checks further down read the state as it is after the later waits, not as
  // it was right after the answer.
  const MatchState& s = server_.state();
  EXPECT_EQ(s.DlgState, c.next);
  EXPECT_EQ(s.Mode, c.mode);
  std::string expected = c.sent;
  // After an own proposal Turn holds the server's draw, so the line must carry that same digit:
  // Turn 0 expects "BG:0".
  if (expected == "BG:d") expected = "BG:" + std::to_string(s.Turn);
  // Compares everything sent since the mark, so a second line would fail as surely as a wrong one.
  // "DC" in a row stands for "DC\r" on the wire.
  EXPECT_EQ(serverWire_.wire(sent), expected.empty() ? "" : expected + "\r");
  if (c.turn != AnyTurn) {
    EXPECT_EQ(s.Turn, c.turn);
  }
  if (c.mode == Mode::Dialog) {
    EXPECT_TRUE(panelStands(server_));
  }

  if (c.menuLater) {
    // The last message goes out with the panel still standing, then the menu.
    EXPECT_TRUE(panelStands(server_));
    ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
    EXPECT_EQ(server_.socket().state(), SocketState::Closed);
  }
  if (c.next == Menu) {
    EXPECT_EQ(server_.socket().state(), SocketState::Closed);
    EXPECT_TRUE(menuRolesOffered(server_));
  }
  if (c.next == Dlg::AskKeep) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(server_.desk().lblChatText(i).caption(), "");
    }
  }
  // An accepted rematch must leave both programs with the same starter and a new record that holds
  // only the starter's digit, on a connection that is still open.
  if (c.next == Dlg::Playing) {
    ASSERT_TRUE(runUntil([&] { return client_.playing(); }));
    EXPECT_EQ(client_.state().Turn, s.Turn);
    EXPECT_EQ(s.GameRecord, std::to_string(s.Turn));
    EXPECT_EQ(client_.state().GameRecord, s.GameRecord);
    EXPECT_EQ(server_.socket().state(), SocketState::Connected);
  }
  // Leaves time for a late beep or a late line to show up. The server's own answer must cause no
  // beep, even when a message was still going out.
  runFor(500);
  EXPECT_EQ(server_.beeps(), beeps);
  EXPECT_FALSE(serverWire_.sentToClosedPeer());

  const FakeSettings& settings = server_.desk().settings();
  if (c.kept) {
    EXPECT_EQ(settings.value("Morvane", "Review", "Score"), s.SavedRecord);
    // A record opens with the digit of the side that started, and the match played here started
    // with Turn 0.
    EXPECT_EQ(s.SavedRecord.substr(0, 1), "0");
    EXPECT_EQ(settings.value("Morvane", "Review", "Red Name"), "Ann");
    EXPECT_EQ(settings.value("Morvane", "Review", "BlueName"), "Bob");
    for (const char* key : {"Red Time", "BlueTime", "PlayTime", "PlayDate"}) {
      EXPECT_TRUE(settings.value("Morvane", "Review", key).has_value()) << key;
    }
  } else {
    // Checked in every row that does not keep the match, so a record stored by any other answer
    // fails too.
    EXPECT_FALSE(settings.value("Morvane", "Review", "Score").has_value());
    EXPECT_TRUE(s.SavedRecord.empty());
  }
  EXPECT_EQ(std::filesystem::exists(server_.folder() / "log" / "261218.txt"), c.logged);
}

using P = PeerStep;
using namespace Dlg;
constexpr int Board = Mode::Board;
constexpr int Panel = Mode::Dialog;

// Without chat, question 12 is skipped and 11 leads to 13. Once the client has gone, 11, 12 and 13
// all lead to 15 with nothing sent, whatever the answer. Yes at 13 sends the own draw and waits at
// 14, but with a proposal already in it sends "BG:4" and plays at once with the client's draw.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnswerTest,
    ::testing::Values(AnswerCase{"GameSetOk", true, GameSet, P::None, GameSet, true, AskKeep, Panel,
                                 "", -1, false},
                      AnswerCase{"KeepYes", false, AskKeep, P::None, AskKeep, true, AskRematch,
                                 Panel, "", -1, false, true},
                      AnswerCase{"KeepNo", false, AskKeep, P::None, AskKeep, false, AskRematch,
                                 Panel, "", -1, false},
                      AnswerCase{"KeepYesWithChat", true, AskKeep, P::None, AskKeep, true,
                                 AskSaveChat, Panel, "", -1, false, true},
                      AnswerCase{"KeepNoWithChat", true, AskKeep, P::None, AskKeep, false,
                                 AskSaveChat, Panel, "", -1, false},
                      AnswerCase{"KeepAfterPeerDeclined", false, AskKeep, P::Declines, AskKeep,
                                 true, Ending, Panel, "", 2, false, true},
                      AnswerCase{"KeepAfterPeerWithdrew", false, AskKeep, P::Withdraws, AskKeep,
                                 false, Ending, Panel, "", 2, false},
                      AnswerCase{"KeepWithSocketClosed", false, AskKeep, P::ClosesUnnoticed,
                                 AskKeep, false, Ending, Panel, "", -1, false},
                      AnswerCase{"SaveChatYes", true, AskSaveChat, P::None, AskSaveChat, true,
                                 AskRematch, Panel, "", -1, false, false, true},
                      AnswerCase{"SaveChatNo", true, AskSaveChat, P::None, AskSaveChat, false,
                                 AskRematch, Panel, "", -1, false},
                      AnswerCase{"SaveChatAfterPeerWithdrew", true, AskSaveChat, P::Withdraws,
                                 AskSaveChat, false, Ending, Panel, "", 2, false},
                      AnswerCase{"RematchYesProposes", false, AskRematch, P::None, AskRematch, true,
                                 RematchWaiting, Panel, "BG:d", AnyTurn, false},
                      AnswerCase{"RematchYesAcceptsTheProposal", false, AskRematch, P::Proposes,
                                 AskRematch, true, Playing, Board, "BG:4", 1, false},
                      AnswerCase{"RematchYesAcceptsAProposalFromTheGameSet", false, AskRematch,
                                 P::Proposes, GameSet, true, Playing, Board, "BG:4", 1, false},
                      AnswerCase{"RematchNo", false, AskRematch, P::None, AskRematch, false, Ending,
                                 Panel, "DC", -1, true},
                      AnswerCase{"RematchYesAfterPeerLeft", false, AskRematch, P::Declines,
                                 AskRematch, true, Ending, Panel, "", 2, false},
                      AnswerCase{"RematchNoAfterPeerLeft", false, AskRematch, P::Declines,
                                 AskRematch, false, Ending, Panel, "", 2, false},
                      AnswerCase{"RematchYesWithSocketClosed", false, AskRematch,
                                 P::ClosesUnnoticed, AskRematch, true, Ending, Panel, "", -1,
                                 false},
                      AnswerCase{"RematchNoWithSocketClosed", false, AskRematch, P::ClosesUnnoticed,
                                 AskRematch, false, Ending, Panel, "", -1, false},
                      AnswerCase{"WaitingCancel", false, RematchWaiting, P::None, RematchWaiting,
                                 true, Ending, Panel, "DC", AnyTurn, true},
                      AnswerCase{"WaitingCancelWithSocketClosed", false, RematchWaiting,
                                 P::ClosesUnnoticed, RematchWaiting, true, Menu, Mode::Menu, "",
                                 AnyTurn, false},
                      AnswerCase{"EndingOk", false, Ending, P::Declines, AskKeep, true, Menu,
                                 Mode::Menu, "", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AfterMatchTest, TheSecondYesStartsAtOnceWithTheFirstYesDraw) {
  ASSERT_TRUE(toGameSet());
  ASSERT_TRUE(toRematchQuestion(server_));
  ASSERT_TRUE(toRematchQuestion(client_));
  const std::size_t serverSent = serverWire_.mark();
  const std::size_t clientSent = clientWire_.mark();
  server_.desk().random().pushCoin(1);
  server_.clickRightButton();
  EXPECT_EQ(serverWire_.wire(serverSent), "BG:1\r");
  // The proposal must have arrived before the client clicks. Otherwise its Yes would be a second
  // proposal, the case CrossingTest covers, and not an acceptance.
  ASSERT_TRUE(runUntil([&] { return client_.state().Turn == 1; }));
  EXPECT_TRUE(client_.onPanel(Dlg::AskRematch));
  // Marked after the server's own click, so the one beep counted below is the one that comes with
  // the client's acceptance.
  const int serverBeeps = server_.beeps();

  client_.clickRightButton();
  // No waiting panel on the second side: the board at once.
  EXPECT_TRUE(client_.playing());
  EXPECT_EQ(clientWire_.wire(clientSent), "BG:4\r");
  ASSERT_TRUE(runUntil([&] { return server_.playing(); }));
  EXPECT_EQ(server_.beeps(), serverBeeps + 1);
  for (Player* p : {&server_, &client_}) {
    EXPECT_EQ(p->state().Turn, 1);
    EXPECT_EQ(p->state().GameRecord, "1");
    EXPECT_EQ(p->desk().lblState(0).caption(), "Ann");
    EXPECT_EQ(p->desk().lblState(3).caption(), "Bob");
    EXPECT_TRUE(p->desk().txtSpeak().enabled());
    EXPECT_TRUE(p->desk().mnDcn().enabled());
  }
  EXPECT_TRUE(client_.toMove());
  // The rematch plays on the same connection.
  setUpLastMove();
  // The prepared position is turned over to blue. Only moves go over the wire, so both programs
  // must be given the same Turn and the same cells by hand.
  for (Player* p : {&server_, &client_}) p->state().Turn = 1;
  // Blue to move now: blue's disc takes red's last one from the other side.
  for (Player* p : {&server_, &client_}) {
    p->state().Board[6][14] = Cell::Blue;
    p->state().Board[6][16] = Cell::Red;
    // The legal cells were worked out for the position before these edits. Without a new search
    // the click below would be judged by the old ones.
    Rules::FindLegalMoves(p->state());
  }
  client_.clickCell(LastMoveX, LastMoveY);
  ASSERT_TRUE(runUntil([&] { return table_.bothAtGameSet(); }));
  // Red comes first. Blue has its one disc, the one it places and the one it turns, which makes 3,
  // and red's last disc is gone.
  EXPECT_EQ(server_.state().Discs, (std::array<std::int16_t, 2>{0, 3}));
}

TEST_F(AfterMatchTest, ThePeersDcAtTheWaitingPanelBeepsAndShowsPanel15) {
  ASSERT_TRUE(toGameSet());
  ASSERT_TRUE(toRematchQuestion(server_));
  server_.clickRightButton();
  ASSERT_TRUE(
      runUntil([&] { return server_.onPanel(Dlg::RematchWaiting) && panelStands(server_); }));
  // Taken once the server is waiting, so its proposal is not counted: neither the client's "DC"
  // nor the OK at 15 may make the server send anything.
  const std::size_t sent = serverWire_.mark();
  const int beeps = server_.beeps();
  ASSERT_TRUE(toRematchQuestion(client_));
  client_.clickLeftButton();
  // mark() - 1 selects the client's latest send alone.
  EXPECT_EQ(clientWire_.wire(clientWire_.mark() - 1), "DC\r");
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::Ending) && panelStands(server_); }));
  EXPECT_EQ(server_.beeps(), beeps + 1);
  EXPECT_FALSE(server_.desk().txtSpeak().enabled());
  server_.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Closed);
  EXPECT_EQ(serverWire_.wire(sent), "");
  EXPECT_TRUE(client_.onMenu());
}

struct Draws {
  int server;
  int client;
};

void PrintTo(const Draws& d, std::ostream* os) { *os << d.server << d.client; }

class CrossingTest : public AfterMatchTest, public ::testing::WithParamInterface<Draws> {};

// With draws 0 and 1 the wire carries "BG:0" one way and "BG:1" the other, and both programs start
// with Turn 0. Each sends exactly one line, so crossing proposals are not answered with "BG:4".
TEST_P(CrossingTest, CrossingProposalsBothStartWithTheServersDraw) {
  const Draws d = GetParam();
  ASSERT_TRUE(toGameSet());
  ASSERT_TRUE(toRematchQuestion(server_));
  ASSERT_TRUE(toRematchQuestion(client_));
  const std::size_t serverSent = serverWire_.mark();
  const std::size_t clientSent = clientWire_.mark();
  server_.desk().random().pushCoin(d.server);
  client_.desk().random().pushCoin(d.client);
  // Both say Yes before either proposal arrives.
  at(0, [&] { client_.clickRightButton(); });
  // This click runs first: at(0) only queues the client's, which comes when runUntil lets time
  // pass, before the server's line has reached it.
  server_.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return server_.playing() && client_.playing(); }));
  EXPECT_EQ(serverWire_.wire(serverSent), "BG:" + std::to_string(d.server) + "\r");
  EXPECT_EQ(clientWire_.wire(clientSent), "BG:" + std::to_string(d.client) + "\r");
  EXPECT_EQ(server_.state().Turn, d.server);
  EXPECT_EQ(client_.state().Turn, d.server);
  // Exactly one side may move. Both or neither would mean that the programs disagree about who
  // starts.
  EXPECT_NE(server_.toMove(), client_.toMove());
}

INSTANTIATE_TEST_SUITE_P(Draws, CrossingTest,
                         ::testing::Values(Draws{0, 1}, Draws{1, 0}, Draws{0, 0}, Draws{1, 1}));

// Question 12 after the own Disconnect with chat: Turn 3 closes and goes to
// the menu, saving the chat on Yes.
class ChatAfterLeaveTest : public AfterMatchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChatAfterLeaveTest, TheChatQuestionClosesAndGoesToTheMenu) {
  const bool yes = GetParam();
  std::filesystem::create_directories(server_.folder() / "log");
  ASSERT_TRUE(toMatch(0));
  client_.say("see you");
  // The chat line has to reach the server before it disconnects, because question 12 comes only
  // when there is chat to save.
  ASSERT_TRUE(runUntil([&] { return !server_.state().ChatText.empty(); }));
  disconnect(server_);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::AskSaveChat) && panelStands(server_); }));
  EXPECT_EQ(server_.state().Turn, 3);
  // Marked after the disconnect, so what that sent is left out and the answer itself must send
  // nothing.
  const std::size_t sent = serverWire_.mark();
  answer(server_, yes);
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Closed);
  EXPECT_EQ(serverWire_.wire(sent), "");
  EXPECT_EQ(std::filesystem::exists(server_.folder() / "log" / "261218.txt"), yes);
  // The match was broken off and question 11 never came, so no record may be stored, whichever
  // answer is given about the chat.
  EXPECT_FALSE(server_.desk().settings().value("Morvane", "Review", "Score").has_value());
}

INSTANTIATE_TEST_SUITE_P(Answers, ChatAfterLeaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

}  // namespace
}  // namespace morvane
