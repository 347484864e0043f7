#include "game/TakeBack.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/Rules.h"
#include "tests/support/RandomGame.h"

namespace morvane {
namespace {

TEST(TakeBackTest, TheCutGoesBackToBeforeThePlayersLastPlacement) {
  struct Case {
    const char* record;
    int player;
    const char* cut;
  };
  const Case cases[] = {
      {"0FJGK", 0, "0"},        // its first move, and the reply with it
      {"0FJGK", 1, "0FJ"},      // only its own move
      {"1FJGK", 0, "1FJ"},      // the other side started
      {"0FJ@@GK", 0, "0FJ@@"},  // the last placement, behind the other's pass
      {"0FJ@@GK", 1, ""},       // a pass is no placement
      {"0FJGK@@", 0, "0"},      // its own pass goes with it
      {"0", 0, ""},             // nothing placed yet
      {"0FJG", 0, "0"},         // a broken end counts as nothing
      {"", 0, ""},
      {"x", 0, ""},
      {"0FJGK", 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TakeBack::Cut(c.record, c.player), c.cut) << c.record << " player " << c.player;
  }
}

// Random legal games, each position kept with the record that led to it.
struct Position {
  std::string record;
  MatchState state;
};

std::vector<Position> RandomGamePositions(std::mt19937& random) {
  test::RandomGame game(random, static_cast<int>(random() % 2));
  std::vector<Position> seen;
  game.playOut([&](const MatchState& s) { seen.push_back({s.GameRecord, s}); });
  return seen;
}

TEST(TakeBackTest, SetUpLeavesTheBoardCountsAndTurnThatTheMovesLeft) {
  std::mt19937 random(11);
  for (int game = 0; game < 20; ++game) {
    for (const Position& p : RandomGamePositions(random)) {
      MatchState s;
      s.Selected = Role::Server;
      // As at the game-set screen of the match that is taken back.
      s.Mode = Mode::Dialog;
      s.DlgState = Dlg::GameSet;
      s.Ticks = {12, 34, 46};
      TakeBack::SetUp(s, p.record);
      ASSERT_EQ(s.Board, p.state.Board) << p.record;
      ASSERT_EQ(s.Discs, p.state.Discs) << p.record;
      ASSERT_EQ(s.Turn, p.state.Turn) << p.record;
      ASSERT_EQ(s.GameRecord, p.record);
      ASSERT_EQ(s.LastWasPass, p.state.LastWasPass) << p.record;
      MatchState legal = p.state;
      Rules::FindLegalMoves(legal);
      ASSERT_EQ(s.LegalMap, legal.LegalMap) << p.record;
      // What is not the board's stays.
      ASSERT_EQ(s.Mode, Mode::Dialog);
      ASSERT_EQ(s.DlgState, Dlg::GameSet);
      ASSERT_EQ(s.Ticks[2], 46);
    }
  }
}

TEST(TakeBackTest, SetUpTakesARecordOnlyAsFarAsItsMovesAreLegal) {
  MatchState s;
  s.Selected = Role::Server;
  // FJ holds a start disc: nothing of the record is played.
  TakeBack::SetUp(s, "1FJAB");
  EXPECT_EQ(s.GameRecord, "1");
  EXPECT_EQ(s.Turn, 1);
  EXPECT_EQ(s.Discs, (std::array<std::int16_t, 2>{3, 3}));
}

}  // namespace
}  // namespace morvane
