/*
 * Feeds raw protocol text and close notifications to the receiving side of a match and checks what
 * comes out. A test first puts the match state and the socket state in place, by StartMatch or by
 * hand, then calls Arrive, PeerClosed or ResumeAfterAnimation and compares the effects with an
 * ordered log. TakeLog empties the log, so a comparison covers only what happened since the one
 * before. Text stays in RecvBuffer until its CR has come and the mode is no longer Busy. The
 * server is player 0 and the client player 1, so a client receives moves on turn 0 and a server on
 * turn 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetHarness.h"
#include "net/Wire.h"

namespace morvane::test {
namespace {

using Log = std::vector<std::string>;

// Holds one harness for the tests that need a single connection. The table tests build a new
// NetHarness for each row instead, so that no row starts from the state another one left.
class ReceiverTest : public ::testing::Test {
 protected:
  // Runs after each test body and reads the counter of the fixture's own h, so the harnesses that
  // table tests build for themselves are not counted here.
  void TearDown() override { EXPECT_EQ(h.socket.sendsToGone, 0) << "sent to a closed socket"; }

  // Every board cell red except a blue disc and one empty cell, chosen by
  // test(): the position is searched, not typed in.
  template <typename Test>
  bool BuildPosition(Test test) {
    // Tries ordered pairs of a blue cell (bx, by) and an empty cell (ex, ey) until test() accepts
    // one. On success h.s and empty keep that position for the caller. On false they hold the last
    // one tried, so callers assert the result before they go on.
    for (int bx = 1; bx <= 11; ++bx) {
      for (int by = 2; by <= 22; ++by) {
        for (int ex = 1; ex <= 11; ++ex) {
          for (int ey = 2; ey <= 22; ++ey) {
            if (!Cells::IsBoardCell(bx, by) || !Cells::IsBoardCell(ex, ey)) continue;
            if (bx == ex && by == ey) continue;
            // The round before has painted over the board, so it is set up afresh before the
            // Neutral check and the repainting below read it.
            Rules::SetUpBoard(h.s);
            if (h.s.Board[bx][by] == Cell::Neutral || h.s.Board[ex][ey] == Cell::Neutral) continue;
            for (int x = 1; x <= 11; ++x) {
              for (int y = 2; y <= 22; ++y) {
                // Neutral cells keep their value: they are neither painted red nor, by the check
                // above, chosen as the blue or the empty cell.
                if (Cells::IsBoardCell(x, y) && h.s.Board[x][y] != Cell::Neutral) {
                  h.s.Board[x][y] = Cell::Red;
                }
              }
            }
            h.s.Board[bx][by] = Cell::Blue;
            h.s.Board[ex][ey] = Cell::Empty;
            // Comes after the last write to the board, so that the count sees the finished
            // position.
            h.CountDiscs();
            // Set before test() runs, because a test may ask about this very cell, as
            // AMoveThatEndsTheMatchLeavesTheTurnAlone does.
            empty = Cells::Text(ex, ey);
            if (test()) return true;
          }
        }
      }
    }
    return false;
  }
  // Neither side can move: the player to move may only pass.
  bool BuildStalemate() {
    // "@@" is the pass, and it is refused while the player to move has a legal cell, so asking for
    // it on both turns finds a position where both are stuck. Turn goes back to 0 whatever the
    // answer, which leaves the peer of a client to move.
    return BuildPosition([&] {
      h.s.Turn = 0;
      const bool red = Rules::IsLegalMove(h.s, "@@");
      h.s.Turn = 1;
      const bool blue = Rules::IsLegalMove(h.s, "@@");
      h.s.Turn = 0;
      return red && blue;
    });
  }

  NetHarness h;
  // The empty cell of the last position tried, as the two letters that an "ST:" line carries.
  std::string empty;
};

TEST_F(ReceiverTest, MoveThenChatInOneArrivalAppliesTheMoveFirst) {
  h.StartMatch(Role::Client, 0);
  const std::string cell = h.LegalCell();
  ASSERT_FALSE(cell.empty());
  h.Arrive("ST:" + cell + "\rP0:hello\r");
  // The beep belongs to the chat line: a move by itself logs only its "apply" entry.
  EXPECT_EQ(h.TakeLog(), (Log{"apply " + cell + " 0", "beep", "chat P0:hello"}));
  EXPECT_EQ(h.s.Turn, 1);
  EXPECT_EQ(h.s.DlgState, Dlg::Playing);
  EXPECT_TRUE(h.s.RecvBuffer.empty());
}

TEST_F(ReceiverTest, TextAfterTheLastCrWaitsForTheRestOfItsLine) {
  h.s.DlgState = Dlg::ClientWaiting;
  h.s.Mode = Mode::Dialog;
  h.socket.setState(SocketState::Connected);
  h.s.Selected = Role::Client;
  // One character for each arrival, the worst way a line can be split. Nothing may happen before
  // the CR, not even for "BG:1", which already looks complete but could still become "BG:10".
  for (const char c : std::string("BG:1")) h.Arrive(std::string(1, c));
  EXPECT_EQ(h.s.RecvBuffer, "BG:1");
  EXPECT_TRUE(h.TakeLog().empty());
  h.Arrive("\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "board 1"}));
  EXPECT_EQ(h.s.Turn, 1);
}

TEST_F(ReceiverTest, TheLastBeginLineOfARunCounts) {
  h.s.DlgState = Dlg::ClientWaiting;
  h.s.Mode = Mode::Dialog;
  h.s.Selected = Role::Client;
  h.s.PeerName = "Server";
  h.socket.setState(SocketState::Connected);
  h.Arrive("BG:1\rBG:0\r");
  // There is no "board 1" entry and just one beep: the first begin line is replaced by the second
  // before a board is started.
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "board 0"}));
  EXPECT_EQ(h.s.Turn, 0);
  EXPECT_EQ(h.controls.lblState[0].caption(), "Server");
}

TEST_F(ReceiverTest, OnlyExactlyDcLeaves) {
  h.StartMatch(Role::Server, 1);
  // The comparison covers the whole line and its case, so a trailing blank, an extra letter or a
  // small letter makes it another line, which is dropped without a sound and without ending the
  // match.
  h.Arrive("dc\rDC \rDCx\r Dc\r");
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_EQ(h.s.DlgState, Dlg::Playing);
  h.Arrive("DC\r");
  // The number after "blank" is the turn as it stood when the peer left. Turn becomes 3 only after
  // that, so the two steps cannot change places.
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "blank 1", "panel 10"}));
  EXPECT_EQ(h.s.Turn, 3);
}

TEST_F(ReceiverTest, ALoneCrHasNoEffect) {
  // A CR with nothing before it gives an empty line. It is taken out of the buffer like any other
  // line but touches neither the board nor the turn.
  h.StartMatch(Role::Client, 0);
  const MatchState before = h.s;
  h.Arrive("\r");
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_EQ(h.s.Board, before.Board);
  EXPECT_EQ(h.s.Turn, 0);
  EXPECT_TRUE(h.s.RecvBuffer.empty());
}

TEST_F(ReceiverTest, APassWithNoLegalCellIsAnsweredByAPassAndEndsTheMatch) {
  h.StartMatch(Role::Client, 0);
  ASSERT_TRUE(BuildStalemate());
  h.Arrive("ST:@@\r");
  EXPECT_EQ(h.socket.sent, (Log{"ST:@@\r"}));
  // The peer's pass is applied as player 0. This side has no legal cell either, so its own pass
  // goes out by itself, sent first and then applied as player 1. The second pass ends the match,
  // with Turn at -1.
  EXPECT_EQ(h.TakeLog(), (Log{"apply @@ 0", "send ST:@@\r", "apply @@ 1"}));
  EXPECT_EQ(h.s.DlgState, Dlg::GameSet);
  EXPECT_EQ(h.s.Mode, Mode::Dialog);
  EXPECT_EQ(h.s.Turn, -1);
}

TEST_F(ReceiverTest, AMoveThatEndsTheMatchLeavesTheTurnAlone) {
  h.StartMatch(Role::Client, 0);
  // The position has a single empty cell and the peer may play it, so the move fills the board.
  ASSERT_TRUE(BuildPosition([&] { return Rules::IsLegalMove(h.s, empty); }));
  h.Arrive("ST:" + empty + "\r");
  EXPECT_EQ(h.TakeLog(), (Log{"apply " + empty + " 0"}));
  EXPECT_EQ(h.s.DlgState, Dlg::GameSet);
  // After a move in mid-match the turn would be 1 here. The end of the match has set it to -1 and
  // that value must stay. No pass is sent either, although this side has no cell left.
  EXPECT_EQ(h.s.Turn, -1);
  EXPECT_TRUE(h.socket.sent.empty());
}

TEST_F(ReceiverTest, AMoveWhileThePeerHasClosedIsAppliedWithoutAPass) {
  h.StartMatch(Role::Client, 0);
  ASSERT_TRUE(BuildStalemate());
  // Closing is set before the text arrives, as when the last line of a peer comes in together with
  // its close.
  h.socket.setState(SocketState::Closing);
  h.Arrive("ST:@@\r");
  EXPECT_TRUE(h.socket.sent.empty());
  // The pass is applied and the turn goes to this side, hence "blank 1" and not "blank 0". The
  // answering pass would need an open connection, so the departure is handled in its place.
  EXPECT_EQ(h.TakeLog(), (Log{"apply @@ 0", "beep", "blank 1", "panel 10"}));
  EXPECT_EQ(h.s.Turn, 3);
  EXPECT_FALSE(h.controls.txtSpeak.enabled());
  EXPECT_EQ(h.controls.txtSpeak.text(), "(Disable)");
  EXPECT_FALSE(h.controls.mnDcn.enabled());
}

TEST_F(ReceiverTest, TheClientsNameAndAddressGiveOnePanelAndOneBeep) {
  h.s.Selected = Role::Server;
  h.s.DlgState = Dlg::ServerAsk;
  h.s.Mode = Mode::Dialog;
  h.socket.setState(SocketState::Connected);
  h.Arrive("ID:Bob\rIP:10.0.0.2\r");
  // The question needs both the name and the address, so it comes up once, after the second line,
  // and the beep comes with it.
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "panel 3"}));
  EXPECT_EQ(h.s.PeerName, "Bob");
  EXPECT_EQ(h.s.PeerAddress, "10.0.0.2");
  // Later text does not ask again.
  h.Arrive("P1:hi\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "chat P1:hi"}));
}

TEST_F(ReceiverTest, TheNameAndAddressMayComeInSeparateArrivals) {
  h.s.Selected = Role::Server;
  h.s.DlgState = Dlg::ServerAsk;
  h.s.Mode = Mode::Dialog;
  h.socket.setState(SocketState::Connected);
  // The name is complete but the address has no CR yet. "10.0" could pass for a value, so the
  // question must wait until ".0.2" and the CR complete it.
  h.Arrive("ID:Bob\rIP:10.0");
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_FALSE(MatchFlow::AskShown(h.s));
  h.Arrive(".0.2\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "panel 3"}));
  EXPECT_TRUE(MatchFlow::AskShown(h.s));
}

// Each of these lines, received on the peer's turn, breaks the protocol.
TEST_F(ReceiverTest, ABadMoveEndsTheMatchAsADeparture) {
  struct Case {
    const char* name;
    // A function and not a fixed text, because some rows have to search the board that StartMatch
    // has set up in their own harness.
    std::function<std::string(NetHarness&)> line;
    int turn;
  };
  const std::vector<Case> cases = {
      {"too short", [](NetHarness&) { return std::string("ST:F"); }, 0},
      {"nothing", [](NetHarness&) { return std::string("ST:"); }, 0},
      {"off the board", [](NetHarness&) { return std::string("ST:AA"); }, 0},
      {"off the grid", [](NetHarness&) { return std::string("ST:\x7f\x7f"); }, 0},
      {"below the letters", [](NetHarness&) { return std::string("ST:!!"); }, 0},
      {"occupied",
       [](NetHarness& n) {
         // Takes the first red cell in column order. The empty string after the loop means that
         // none was found.
         for (int x = 1; x <= 11; ++x)
           for (int y = 2; y <= 22; ++y)
             if (Cells::IsBoardCell(x, y) && n.s.Board[x][y] == Cell::Red)
               return "ST:" + Cells::Text(x, y);
         return std::string();
       },
       0},
      {"not legal",
       [](NetHarness& n) {
         // Looks for a cell that is free and still refused by the rules, which keeps this row
         // apart from "occupied".
         for (int x = 1; x <= 11; ++x)
           for (int y = 2; y <= 22; ++y)
             if (Cells::IsBoardCell(x, y) && n.s.Board[x][y] == Cell::Empty &&
                 !Rules::IsLegalMove(n.s, Cells::Text(x, y)))
               return "ST:" + Cells::Text(x, y);
         return std::string();
       },
       0},
      {"pass while a cell is legal", [](NetHarness&) { return std::string("ST:@@"); }, 0},
      {"out of turn", [](NetHarness& n) { return "ST:" + n.LegalCell(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetHarness n;
    n.StartMatch(Role::Client, c.turn);
    const std::string line = c.line(n);
    // Stops a row whose search found nothing: its empty string would be harmless and the row would
    // test nothing. "ST:", the shortest line meant here, has three characters and gets through.
    ASSERT_GT(line.size(), 2u);
    const auto board = n.s.Board;
    n.Arrive(line + "\rP0:after\r");
    EXPECT_EQ(n.s.Board, board);
    // The bad line cuts the connection, so "close" comes first. The chat line behind it leaves no
    // entry, because the rest of the buffer is thrown away with the connection.
    EXPECT_EQ(n.TakeLog(), (Log{"close", "beep", "blank " + std::to_string(c.turn), "panel 10"}));
    EXPECT_EQ(n.s.DlgState, Dlg::PeerLeftInMatch);
    EXPECT_EQ(n.s.Turn, 3);
    EXPECT_EQ(n.socket.state(), SocketState::Closed);
    EXPECT_TRUE(n.s.RecvBuffer.empty());
  }
}

TEST_F(ReceiverTest, MoveLinesOutsideAMatchHaveNoEffect) {
  // A review runs on the board too.
  h.s.Selected = Role::Review;
  h.s.SavedRecord = "0";
  Rules::StartBoard(h.s, h.view);
  h.socket.setState(SocketState::Connected);
  const auto board = h.s.Board;
  // "AA" would end a match in play. In a review there is no peer to move, so neither line may
  // change the board or cost the connection.
  h.Arrive("ST:@@\rST:AA\r");
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_EQ(h.s.Board, board);
  EXPECT_EQ(h.socket.state(), SocketState::Connected);

  // The same harness goes on to the client's waiting panel, where no match is in play either.
  h.s.DlgState = Dlg::ClientWaiting;
  h.s.Mode = Mode::Dialog;
  h.Arrive("ST:AA\r");
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_EQ(h.s.DlgState, Dlg::ClientWaiting);
}

TEST_F(ReceiverTest, TheClientWaitsAtPanel8ForAValidAnswer) {
  h.s.Selected = Role::Client;
  h.s.DlgState = Dlg::ClientWaiting;
  h.s.Mode = Mode::Dialog;
  h.socket.setState(SocketState::Connected);
  // None of these is an answer to the request: 4 is a known code, but it accepts a rematch, and
  // the very long number is clamped, not wrapped into a small one. "BG:10" shows that the whole
  // number is read, since its first digit alone would start a board. The one beep comes from the
  // chat line.
  h.Arrive("BG:3\rBG:-1\rBG:4\rBG:99999999999999\rBG:10\rP0:x\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "chat P0:x"}));
  EXPECT_EQ(h.s.DlgState, Dlg::ClientWaiting);
  h.Arrive("BG:2\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "panel 9"}));
}

// The number at the head of the rest, 0 without one.
TEST_F(ReceiverTest, ABeginLineWithoutANumberReadsAsZero) {
  h.s.Selected = Role::Client;
  h.s.DlgState = Dlg::ClientWaiting;
  h.s.Mode = Mode::Dialog;
  h.socket.setState(SocketState::Connected);
  // "BG:1" goes first so that the result shows which line counted: "board 0" can only come from
  // "BG:x".
  h.Arrive("BG:1\rBG:x\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "board 0"}));
}

TEST_F(ReceiverTest, BeginAndLeaveInOneRunAtPanel14StartThenEndTheMatch) {
  h.StartMatch(Role::Server, 0);
  h.s.Mode = Mode::Dialog;
  h.s.DlgState = Dlg::RematchWaiting;
  h.s.Turn = 1;
  // "BG:4" accepts this side's proposal, Turn 1, so the board starts before "DC" is acted on. That
  // is why the end is panel 10, a departure from a match, and not panel 15, which "DC" alone gives
  // while a rematch is awaited.
  h.Arrive("BG:4\rDC\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "board 1", "beep", "blank 1", "panel 10"}));
  EXPECT_EQ(h.s.DlgState, Dlg::PeerLeftInMatch);
  EXPECT_EQ(h.s.Turn, 3);
}

TEST_F(ReceiverTest, RematchAnswersAtPanel14) {
  struct Case {
    int role;
    // Turn before the arrival, which holds the starter this side has proposed for the rematch.
    int own;
    std::string line;
    Log log;
    int turn;
  };
  // "BG:4" starts the board with this side's own value. "BG:0" and "BG:1" are counter-proposals: a
  // server with 1 that receives 0 stays with 1, while a client with 1 that receives 0 takes 0, so
  // both programs end up with the same starter. "BG:2" is no answer here and has no effect.
  const std::vector<Case> cases = {
      {Role::Server, 1, "BG:4", {"beep", "board 1"}, 1},
      {Role::Client, 0, "BG:4", {"beep", "board 0"}, 0},
      // Crossing proposals: the server's draw counts on both sides.
      {Role::Server, 1, "BG:0", {"beep", "board 1"}, 1},
      {Role::Client, 1, "BG:0", {"beep", "board 0"}, 0},
      {Role::Client, 0, "BG:1", {"beep", "board 1"}, 1},
      {Role::Server, 0, "BG:2", {}, 0},
      {Role::Server, 0, "DC", {"beep", "panel 15"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.role) + " " + c.line);
    NetHarness n;
    n.StartMatch(c.role, 0);
    n.s.Mode = Mode::Dialog;
    n.s.DlgState = Dlg::RematchWaiting;
    n.s.Turn = static_cast<std::int16_t>(c.own);
    n.Arrive(c.line + "\r");
    EXPECT_EQ(n.TakeLog(), c.log);
    EXPECT_EQ(n.s.Turn, c.turn);
  }
}

// The peer may move at once after its "BG:" line; both can come in one
// arrival, before this side has started the board the move belongs to.
TEST_F(ReceiverTest, AMoveBehindTheBeginLineIsAppliedOnTheNewBoard) {
  struct Case {
    int role;
    int state;
    int own;  // Turn before the arrival
    std::string begin;
    int turn;  // the starter
  };
  // In each row the starter is the peer, player 0 for a client and player 1 for a server, since
  // only then can a move follow its begin line at once.
  const std::vector<Case> cases = {
      {Role::Client, Dlg::ClientWaiting, -1, "BG:0", 0},
      {Role::Server, Dlg::RematchWaiting, 1, "BG:4", 1},
      {Role::Client, Dlg::RematchWaiting, 0, "BG:4", 0},
      {Role::Client, Dlg::RematchWaiting, 1, "BG:0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.begin);
    // Finds a cell that is legal on a fresh board with this starter. The harness under test cannot
    // be asked, because it still shows the old match when the text arrives.
    NetHarness start;
    start.StartMatch(c.role, c.turn);
    const std::string cell = start.LegalCell();
    ASSERT_FALSE(cell.empty());

    NetHarness n;
    // A move of the peer in the match before: its position stands until the
    // next board starts.
    n.StartMatch(c.role, 2 - c.role);
    // 2 - c.role gives turn 0 for a client and turn 1 for a server, the turns on which the peer
    // moves, so one expression serves both roles.
    n.Arrive("ST:" + n.LegalCell() + "\r");
    // Drops the entries of the old match so that the comparison below starts with the begin line.
    n.TakeLog();
    n.s.Mode = Mode::Dialog;
    n.s.DlgState = static_cast<std::int16_t>(c.state);
    n.s.Turn = static_cast<std::int16_t>(c.own);
    n.Arrive(c.begin + "\rST:" + cell + "\rP0:hi\r");
    EXPECT_EQ(n.TakeLog(),
              (Log{"beep", "board " + std::to_string(c.turn),
                   "apply " + cell + " " + std::to_string(c.turn), "beep", "chat P0:hi"}));
    EXPECT_EQ(n.s.DlgState, Dlg::Playing);
    EXPECT_EQ(n.s.Turn, 1 - c.turn);
    EXPECT_EQ(n.socket.state(), SocketState::Connected);
  }
}

TEST_F(ReceiverTest, ThePeersLinesAfterAMatchAreRemembered) {
  struct Case {
    int state;
    int turn;
    std::string lines;
    int after;
  };
  // Turn doubles as the memory for what the peer said. From -1, "BG:0" and "BG:1" store the
  // proposed starter, and "DC" stores 2, also over a stored starter. Once 2 or 3 is there, later
  // lines do not change it. "BG:4" and "BG:2" answer nothing that was asked, so -1 stays.
  const std::vector<Case> cases = {
      {Dlg::GameSet, -1, "BG:1\r", 1},     {Dlg::AskKeep, -1, "BG:0\r", 0},
      {Dlg::AskSaveChat, 1, "DC\r", 2},    {Dlg::AskRematch, -1, "BG:1\rDC\r", 2},
      {Dlg::AskRematch, -1, "BG:4\r", -1}, {Dlg::AskRematch, -1, "BG:2\r", -1},
      {Dlg::AskKeep, 2, "BG:1\r", 2},      {Dlg::AskSaveChat, 3, "DC\r", 3},
      {Dlg::Ending, -1, "DC\r", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.lines);
    NetHarness n;
    n.s.Selected = Role::Client;
    n.socket.setState(SocketState::Connected);
    n.s.Mode = Mode::Dialog;
    n.s.DlgState = static_cast<std::int16_t>(c.state);
    n.s.Turn = static_cast<std::int16_t>(c.turn);
    n.Arrive(c.lines);
    // No beep and no panel: the player is still busy with the questions after the match, so the
    // line is only noted.
    EXPECT_TRUE(n.TakeLog().empty());
    EXPECT_EQ(n.s.Turn, c.after);
    EXPECT_EQ(n.s.DlgState, c.state);
  }
}

TEST_F(ReceiverTest, AnOverlongLineInAMatchIsADeparture) {
  h.StartMatch(Role::Client, 0);
  // Three characters over the limit and without a CR. The line is given up as soon as it is too
  // long, without waiting for its end.
  h.Arrive("P0:" + std::string(Wire::MaxLine, 'x'));
  EXPECT_EQ(h.TakeLog(), (Log{"close", "beep", "blank 0", "panel 10"}));
  EXPECT_TRUE(h.s.RecvBuffer.empty());
  EXPECT_EQ(h.s.Turn, 3);
}

TEST_F(ReceiverTest, AnOverlongRemainderBeforeTheMatchShowsTheFailurePanel) {
  h.s.Selected = Role::Client;
  h.s.DlgState = Dlg::ClientWaiting;
  h.s.Mode = Mode::Dialog;
  h.socket.setState(SocketState::Connected);
  // One half fits and waits like any unfinished line. Two make at least MaxLine + 1 characters,
  // also when MaxLine is odd, so it is the sum in the buffer that goes over the limit.
  const std::string half(Wire::MaxLine / 2 + 1, 'y');
  h.Arrive(half);
  EXPECT_TRUE(h.TakeLog().empty());
  h.Arrive(half);
  EXPECT_EQ(h.TakeLog(), (Log{"close", "panel 7"}));
  EXPECT_TRUE(h.s.RecvBuffer.empty());
}

TEST_F(ReceiverTest, ALineOfTheFullLengthIsStillALine) {
  h.StartMatch(Role::Client, 0);
  // "P0:" takes three characters, so the line has exactly MaxLine. The CR does not count towards
  // the limit.
  const std::string chat = "P0:" + std::string(Wire::MaxLine - 3, 'z');
  h.Arrive(chat + "\r");
  const Log log = h.TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "chat " + chat);
  EXPECT_EQ(h.socket.state(), SocketState::Connected);
}

TEST_F(ReceiverTest, AFloodWhileAnAnimationRunsIsCutOff) {
  h.StartMatch(Role::Client, 0);
  h.s.Mode = Mode::Busy;
  // Each line is short, but nothing is taken while the mode is Busy, so they pile up. With its CR
  // an arrival has MaxLine / 32 + 1 characters, so 32 of them already exceed MaxLine, and the
  // other 8 reach a connection that has been cut.
  for (int i = 0; i < 40; ++i) h.Arrive(std::string(Wire::MaxLine / 32, 'q') + "\r");
  EXPECT_LE(h.s.RecvBuffer.size(), Wire::MaxLine);
  // The socket is closed during the animation already; the panel waits until the mode allows it.
  EXPECT_EQ(h.socket.state(), SocketState::Closed);
  h.s.Mode = Mode::Board;
  h.receiver.ResumeAfterAnimation();
  EXPECT_EQ(h.TakeLog(), (Log{"close", "beep", "blank 0", "panel 10"}));
}

TEST_F(ReceiverTest, ManyShortLinesInOneArrivalAreAllTaken) {
  h.StartMatch(Role::Client, 0);
  std::string text;
  // 300000 lines of two characters that mean nothing, so work or stack depth that grows with the
  // number of waiting lines would show here. "DC" at the end has an effect only if all of them
  // have been passed.
  for (int i = 0; i < 300000; ++i) text += "x\r";
  text += "DC\r";
  h.Arrive(text);
  EXPECT_EQ(h.s.DlgState, Dlg::PeerLeftInMatch);
  EXPECT_TRUE(h.s.RecvBuffer.empty());
}

TEST_F(ReceiverTest, TextFromAnAnimationIsTakenUpWhenItEnds) {
  h.StartMatch(Role::Client, 0);
  const std::string cell = h.LegalCell();
  h.s.Mode = Mode::Busy;
  h.Arrive("ST:" + cell + "\r");
  EXPECT_TRUE(h.TakeLog().empty());
  // Still Busy, so the call must leave the text where it is. ResumeAfterAnimation looks at the
  // mode itself, and the caller has to change the mode first.
  h.receiver.ResumeAfterAnimation();
  EXPECT_TRUE(h.TakeLog().empty());
  h.s.Mode = Mode::Board;
  h.receiver.ResumeAfterAnimation();
  EXPECT_EQ(h.TakeLog(), (Log{"apply " + cell + " 0"}));
  // Nothing is left to take up.
  h.receiver.ResumeAfterAnimation();
  EXPECT_TRUE(h.TakeLog().empty());
}

TEST_F(ReceiverTest, AMoveArrivingDuringTheOwnAnimationFollowsIt) {
  h.StartMatch(Role::Client, 1);
  const std::string own = h.LegalCell();
  // Cell letters start after '@', which is 64: "AB" gives 1 and 2. PlayOwnMove plays the cell
  // under the hover position.
  h.s.HoverX = static_cast<std::int16_t>(own[0] - 64);
  h.s.HoverY = static_cast<std::int16_t>(own[1] - 64);
  std::string reply;
  h.duringAnimation = [&] {
    // The peer's answer, computed on the position after the own move.
    MatchState after = h.s;
    // The copy was taken in the middle of the animation, so its mode and turn are set by hand to
    // those of a settled position with the peer to move. The real state stays untouched.
    after.Mode = Mode::Board;
    NullBoardView view;
    Rules::ApplyMove(after, view, h.s.HoverX, h.s.HoverY, 1);
    after.Turn = 0;
    for (int x = 1; x <= 11 && reply.empty(); ++x)
      for (int y = 2; y <= 22 && reply.empty(); ++y)
        if (Cells::IsBoardCell(x, y) && Rules::IsLegalMove(after, Cells::Text(x, y)))
          reply = Cells::Text(x, y);
    h.Arrive("ST:" + reply + "\r");
  };
  h.flow.PlayOwnMove();
  ASSERT_FALSE(reply.empty());
  // The own move is done and the reply still waits in the buffer; otherwise Turn would be back at
  // 1.
  EXPECT_EQ(h.s.Turn, 0);
  h.receiver.ResumeAfterAnimation();
  EXPECT_EQ(h.TakeLog(),
            (Log{"send ST:" + own + "\r", "apply " + own + " 1", "apply " + reply + " 0"}));
  EXPECT_EQ(h.s.Turn, 1);
}

TEST_F(ReceiverTest, ACloseDuringAnAnimationIsTakenUpWhenItEnds) {
  h.StartMatch(Role::Server, 0);
  h.s.Mode = Mode::Busy;
  h.socket.setState(SocketState::Closing);
  h.receiver.PeerClosed();
  EXPECT_TRUE(h.TakeLog().empty());
  h.s.Mode = Mode::Board;
  h.receiver.ResumeAfterAnimation();
  // The close was not lost while the mode was Busy. No "close" entry appears, unlike after a bad
  // line, because here the peer ended the connection.
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "blank 0", "panel 10"}));
}

TEST_F(ReceiverTest, CloseNotifications) {
  struct Case {
    const char* name;
    int role;
    int state;
    std::string peerName;
    std::string peerAddress;
    Log log;
    int after;
  };
  // What a close means depends on how far things have gone. A client that waits fails. A server
  // without the client's address has not asked anything yet and goes back to listening, but once
  // the address is there the question stays up. After a match the panel stays too, and only a side
  // waiting for a rematch is told.
  const std::vector<Case> cases = {
      {"client at panel 8",
       Role::Client,
       Dlg::ClientWaiting,
       "S",
       "1.1.1.1",
       {"close", "panel 7"},
       Dlg::ClientFailed},
      {"client at panel 6",
       Role::Client,
       Dlg::ClientConnecting,
       "",
       "1.1.1.1",
       {"close", "panel 7"},
       Dlg::ClientFailed},
      {"server before panel 3",
       Role::Server,
       Dlg::ServerAsk,
       "C",
       "",
       {"panel 2", "close", "listen"},
       Dlg::ServerListening},
      {"server at panel 3", Role::Server, Dlg::ServerAsk, "C", "2.2.2.2", {}, Dlg::ServerAsk},
      {"after a match", Role::Server, Dlg::AskKeep, "C", "2.2.2.2", {}, Dlg::AskKeep},
      {"waiting for a rematch",
       Role::Server,
       Dlg::RematchWaiting,
       "C",
       "2.2.2.2",
       {"beep", "panel 15"},
       Dlg::Ending},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetHarness n;
    n.s.Selected = static_cast<std::int16_t>(c.role);
    n.s.DlgState = static_cast<std::int16_t>(c.state);
    n.s.Mode = Mode::Dialog;
    n.s.PeerName = c.peerName;
    n.s.PeerAddress = c.peerAddress;
    n.s.Turn = -1;
    n.socket.setState(SocketState::Closing);
    n.receiver.PeerClosed();
    EXPECT_EQ(n.TakeLog(), c.log);
    EXPECT_EQ(n.s.DlgState, c.after);
  }
}

// A connection that breaks with an error (state 9) leaves the peer as gone
// as a close does.
TEST_F(ReceiverTest, AConnectionBrokenByAnErrorIsThePeerGone) {
  struct Case {
    const char* name;
    int state;
    int mode;
    Log log;
    int after;
    int turn;
  };
  const std::vector<Case> cases = {
      {"in a match",
       Dlg::Playing,
       Mode::Board,
       {"beep", "blank 1", "panel 10"},
       Dlg::PeerLeftInMatch,
       3},
      {"after a match", Dlg::AskKeep, Mode::Dialog, {}, Dlg::AskKeep, 2},
      {"waiting for a rematch",
       Dlg::RematchWaiting,
       Mode::Dialog,
       {"beep", "panel 15"},
       Dlg::Ending,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetHarness n;
    n.StartMatch(Role::Server, 1);
    n.s.DlgState = static_cast<std::int16_t>(c.state);
    n.s.Mode = static_cast<std::int16_t>(c.mode);
    // StartMatch has left Turn at 1. After a match it is -1, and the break then stores 2, just as
    // a "DC" line would.
    if (c.state == Dlg::AskKeep) n.s.Turn = -1;
    if (c.state == Dlg::RematchWaiting) n.s.Turn = 0;
    n.socket.setState(SocketState::Error);
    n.receiver.PeerClosed();
    EXPECT_EQ(n.TakeLog(), c.log);
    EXPECT_EQ(n.s.DlgState, c.after);
    EXPECT_EQ(n.s.Turn, c.turn);
    EXPECT_TRUE(n.socket.sent.empty());
  }
}

TEST_F(ReceiverTest, TheServersNameConnectsTheClient) {
  h.s.Selected = Role::Client;
  h.s.DlgState = Dlg::ClientConnecting;
  h.s.Mode = Mode::Dialog;
  h.s.MyAddress = "10.1.1.1";
  h.socket.setState(SocketState::Connected);
  // The server speaks first. Its name makes the client answer with name and address in one send,
  // and only then does panel 8 come up.
  h.Arrive("ID:Srv\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "send ID:Me\rIP:10.1.1.1\r", "panel 8"}));
  EXPECT_EQ(h.s.DlgState, Dlg::ClientWaiting);
}

TEST_F(ReceiverTest, TheServersNameFromAClosedConnectionIsAFailure) {
  h.s.Selected = Role::Client;
  h.s.DlgState = Dlg::ClientConnecting;
  h.s.Mode = Mode::Dialog;
  // The name is in the buffer but the answer can no longer be sent, so the attempt ends as a
  // failed connection.
  h.socket.setState(SocketState::Closing);
  h.Arrive("ID:Srv\r");
  EXPECT_TRUE(h.socket.sent.empty());
  EXPECT_EQ(h.TakeLog(), (Log{"close", "panel 7"}));
}

TEST_F(ReceiverTest, ALateConnectFailureWaitsForTheAnimation) {
  h.s.Selected = Role::Client;
  h.s.DlgState = Dlg::ClientConnecting;
  h.s.Mode = Mode::Busy;
  h.socket.setState(SocketState::Error);
  // The failure is reported to the flow, not to the receiver, yet it is held back while Busy and
  // taken up by the same ResumeAfterAnimation call as waiting text.
  h.flow.ConnectFailed();
  EXPECT_TRUE(h.TakeLog().empty());
  h.s.Mode = Mode::Dialog;
  h.receiver.ResumeAfterAnimation();
  EXPECT_EQ(h.TakeLog(), (Log{"close", "panel 7"}));
  EXPECT_EQ(h.s.DlgState, Dlg::ClientFailed);
}

}  // namespace
}  // namespace morvane::test
