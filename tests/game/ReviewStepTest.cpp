/*
 * Checks the replay of a stored record, one Rules::ReviewStep at a time. A record is a starter
 * digit followed by two characters for each move, with @@ for a pass. StartBoard puts the replay
 * at position 0, each step plays one move and passes the turn on, and the step that plays the last
 * move reports the end. A further step restarts the replay, or only stops auto-forward if that is
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Rules.h"
#include "tests/game/RecordingView.h"

namespace morvane {
namespace {

class ReviewStepTest : public ::testing::Test {
 protected:
  // Clears the calls that StartBoard made, so a test sees only those of its own steps.
  void Start(const std::string& record) {
    s.Selected = Role::Review;
    s.SavedRecord = record;
    Rules::StartBoard(s, view);
    view.calls.clear();
  }
  MatchState s;
  RecordingView view{s};
};

TEST_F(ReviewStepTest, StartBoardSetsUpAReviewFromTheStarterDigit) {
  struct Case {
    const char* record;
    int turn;
  };
  // Only 0 and 1 name a starter; an empty record or another first character counts as 0.
  for (const Case& c :
       {Case{"0FH", 0}, Case{"1FP", 1}, Case{"", 0}, Case{"7FH", 0}, Case{"x", 0}}) {
    MatchState m;
    m.Selected = Role::Review;
    m.SavedRecord = c.record;
    // The opposite of the expected turn, so the check fails if StartBoard leaves Turn as it was.
    m.Turn = 1 - c.turn;
    m.ReviewPos = 9;
    m.Ticks = {1, 2, 3};
    RecordingView v(m);
    Rules::StartBoard(m, v);
    EXPECT_EQ(v.calls, (std::vector<std::string>{"openBoard", "setDiscCounts 3 3",
                                                 "setUpReview turn=" + std::to_string(c.turn)}))
        << c.record;
    EXPECT_EQ(m.ReviewPos, 0);
    EXPECT_EQ(m.GameRecord, std::to_string(c.turn));
    EXPECT_EQ(m.Ticks, (std::array<std::int32_t, 3>{1, 2, 3})) << "the stored clocks stay";
    EXPECT_EQ(m.Mode, Mode::Board);
    EXPECT_EQ(m.DlgState, Dlg::Playing);
  }
}

TEST_F(ReviewStepTest, AStarterOnlyRecordRestartsAtOnceAndNeverShowsFinished) {
  Start("0");
  s.Board[6][8] = Cell::Red;  // a restart lays the board anew
  Rules::ReviewStep(s, view);
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"openBoard", "setDiscCounts 3 3", "setUpReview turn=0"}));
  EXPECT_EQ(s.Board[6][8], Cell::Empty);
  view.calls.clear();
  // The record holds no move, so position 0 is already its end; with auto-forward on, the step
  // stops that and does not lay the board again.
  view.autoForwardOn = true;
  Rules::ReviewStep(s, view);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"stopAutoForward"}));
}

TEST_F(ReviewStepTest, ARecordStartingWithOneLetsBlueMoveFirst) {
  Start("1FP");
  Rules::ReviewStep(s, view);
  EXPECT_EQ(s.Board[6][16], Cell::Blue);
  EXPECT_EQ(s.Board[6][14], Cell::Blue);
  // Three discs at the start, one placed at FP (6, 16) and one turned at (6, 14) make five.
  EXPECT_EQ(s.Discs[1], 5);
  EXPECT_EQ(s.Turn, 0);
  EXPECT_EQ(s.ReviewPos, 1);
  EXPECT_EQ(view.calls.front(), "eraseMarker 1 record=1");
}

TEST_F(ReviewStepTest, PassesAreShownAndDoNotEndTheReplay) {
  // A stored record is replayed as it stands.
  Start("0@@@@FH");
  view.autoForwardOn = true;
  Rules::ReviewStep(s, view);
  Rules::ReviewStep(s, view);
  // The marker goes while the record is still the old one; the pass is shown once @@ has been
  // added.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"eraseMarker 0 record=0", "showPass 0 record=0@@",
                                      "eraseMarker 1 record=0@@", "showPass 1 record=0@@@@"}));
  EXPECT_EQ(s.Mode, Mode::Board);
  EXPECT_EQ(s.DlgState, Dlg::Playing);
  EXPECT_TRUE(view.autoForwardOn) << "auto-forward goes on in the middle of a record";
  EXPECT_EQ(s.Turn, 0);
  // Two passes have given the turn back to red, so FH is red's move.
  Rules::ReviewStep(s, view);
  EXPECT_EQ(s.Board[6][8], Cell::Red);
  EXPECT_EQ(s.GameRecord, "0@@@@FH");
}

TEST_F(ReviewStepTest, TheLastMoveShowsFinishedAndTheNextStepRestarts) {
  Start("0FHEI");
  view.autoForwardOn = true;
  Rules::ReviewStep(s, view);
  view.calls.clear();
  Rules::ReviewStep(s, view);
  // The size is unsigned, so size() - 2 would wrap around with fewer than two calls; the assertion
  // leaves the test first.
  ASSERT_GE(view.calls.size(), 2u);
  EXPECT_EQ(view.calls[view.calls.size() - 2], "showFinished");
  EXPECT_EQ(view.calls.back(), "stopAutoForward");
  EXPECT_EQ(s.ReviewPos, 2);
  // With auto-forward off the next step restarts from the first move.
  view.calls.clear();
  Rules::ReviewStep(s, view);
  EXPECT_EQ(view.calls.front(), "openBoard");
  EXPECT_EQ(s.ReviewPos, 0);
  EXPECT_EQ(s.Discs, (std::array<std::int16_t, 2>{3, 3}));
  // Auto-forward switched on at the end only stops at the next step.
  Rules::ReviewStep(s, view);
  // These two steps play both moves again, which puts the replay back at its end.
  Rules::ReviewStep(s, view);
  view.calls.clear();
  view.autoForwardOn = true;
  Rules::ReviewStep(s, view);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"stopAutoForward"}));
  EXPECT_EQ(s.ReviewPos, 2);
}

TEST_F(ReviewStepTest, NeverReadsPastTheEndOfAMalformedRecord) {
  struct Case {
    const char* record;
    int movesReplayed;
  };
  // Only whole pairs after the digit count as moves: 0FHG has FH and a lone G, so one move.
  for (const Case& c : {Case{"0FHG", 1}, Case{"0F", 0}, Case{"", 0}, Case{"0FH\xff", 1}}) {
    MatchState m;
    RecordingView v(m);
    m.Selected = Role::Review;
    m.SavedRecord = c.record;
    Rules::StartBoard(m, v);
    for (int i = 0; i < c.movesReplayed; ++i) Rules::ReviewStep(m, v);
    EXPECT_EQ(m.ReviewPos, c.movesReplayed) << c.record;
    v.calls.clear();
    Rules::ReviewStep(m, v);
    EXPECT_EQ(v.calls.front(), "openBoard") << c.record << ": at its end, so a step restarts";
  }
  // A replay position that does not fit the record is its end.
  for (std::int16_t pos :
       {std::int16_t{-1}, std::int16_t{-32768}, std::int16_t{5}, std::int16_t{32767}}) {
    Start("0FHGK");
    // Set after Start, which puts the position back to 0. The record has two moves, so each of
    // these positions lies outside 0 to 2.
    s.ReviewPos = pos;
    Rules::ReviewStep(s, view);
    EXPECT_EQ(view.calls.front(), "openBoard") << pos;
  }
}

TEST_F(ReviewStepTest, ABadCellInAStoredRecordIsSkippedWithoutChange) {
  Start("0ZZFH");
  const auto board = s.Board;
  // ZZ names no cell: the position moves past it, but neither the board nor the replayed record
  // takes it in.
  Rules::ReviewStep(s, view);
  EXPECT_EQ(s.Board, board);
  EXPECT_EQ(s.GameRecord, "0");
  EXPECT_EQ(s.ReviewPos, 1);
}

}  // namespace
}  // namespace morvane
