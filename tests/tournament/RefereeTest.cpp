#include <gtest/gtest.h>

#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "tests/tournament/ScriptedPlayer.h"
#include "tools/tournament/RandomPlayer.h"
#include "tools/tournament/Referee.h"

namespace morvane::tournament {
namespace {

struct RefusedCase {
  const char* what;
  CellPos move;
};

// Every one of these is refused as red's first move from the start.
const RefusedCase kRefusedFirstMoves[] = {
    {"own disc", {5, 11}},
    {"opponent's disc", {6, 10}},
    {"neutral stone", {6, 12}},
    {"empty cell that turns nothing", {1, 7}},
    {"pass while cells are legal", {0, 0}},
    {"grid cell off the board", {0, 1}},
    {"wrong row parity", {6, 13}},
    {"column past the board", {12, 12}},
    // Written as two characters, these wrap to "FH", a legal first move.
    {"column wrapping to a legal cell", {6 + 256, 8}},
    {"row wrapping to a legal cell", {6, 8 - 256}},
    {"negative cell", {-1, -1}},
};

class RefusedFirstMove : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFirstMove, EndsTheGameAsALossOfTheMover) {
  for (const int starter : {0, 1}) {
    ScriptedPlayer cheat(GetParam().move);
    RandomPlayer other(1);
    GameOutcome out =
        starter == 0 ? Referee::play(cheat, other, 0) : Referee::play(other, cheat, 1);
    EXPECT_EQ(out.illegalBy, starter) << GetParam().what;
    EXPECT_EQ(out.winner(), 1 - starter);
    EXPECT_EQ(out.illegalMove, GetParam().move);
    EXPECT_EQ(out.record, std::string(1, static_cast<char>('0' + starter)));
    EXPECT_EQ(out.discs, (std::array<int, 2>{3, 3}));
    EXPECT_EQ(cheat.asked, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Referee, RefusedFirstMove, testing::ValuesIn(kRefusedFirstMoves));

// Red's only disc sits in a corner, far from the blue discs round the
// neutral stone: red has no legal cell and must pass.
MatchState RedMustPass() {
  MatchState s;
  Rules::SetUpBoard(s);
  for (const CellPos& c : Cells::All) {
    if (s.Board[c.x][c.y] == Cell::Red) s.Board[c.x][c.y] = Cell::Blue;
  }
  s.Board[1][7] = Cell::Red;
  s.Discs = {1, 6};
  s.Turn = 0;
  return s;
}

TEST(Referee, RefusesAPlacementWhenThePlayerMustPass) {
  // (8, 14) lies on the line from the corner through the neutral stone.
  ScriptedPlayer red({8, 14});
  RandomPlayer blue(1);
  const GameOutcome out = Referee::playFrom(RedMustPass(), red, blue);
  EXPECT_EQ(out.illegalBy, 0);
  EXPECT_EQ(out.record, "0");
}

// Neither side has a legal cell there: both passes are accepted and the
// second ends the game, won by the side with more discs.
TEST(Referee, AcceptsThePassesThatAreDueAndEndsTheGameOnTheSecond) {
  ScriptedPlayer red({0, 0});
  ScriptedPlayer blue({0, 0});
  const GameOutcome out = Referee::playFrom(RedMustPass(), red, blue);
  EXPECT_EQ(out.illegalBy, -1);
  EXPECT_EQ(out.record, "0@@@@");
  EXPECT_EQ(out.discs, (std::array<int, 2>{1, 6}));
  EXPECT_EQ(out.winner(), 1);
}

// The referee stops exactly where the rules end a match: replaying its
// record from the start ends the match at the record's last move, with the
// referee's disc counts.
TEST(Referee, EndsEveryGameWhereTheRulesEndIt) {
  NullBoardView view;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    RandomPlayer red(seed), blue(seed + 1000);
    const GameOutcome out = Referee::play(red, blue, static_cast<int>(seed % 2));
    ASSERT_EQ(out.illegalBy, -1);
    MatchState s;
    s.Selected = Role::Server;
    s.Turn = static_cast<std::int16_t>(out.record[0] - '0');
    Rules::StartBoard(s, view);
    const std::size_t moves = (out.record.size() - 1) / 2;
    ASSERT_EQ(out.moveMicros[0].size() + out.moveMicros[1].size(), moves);
    for (std::size_t i = 0; i < moves; ++i) {
      ASSERT_EQ(s.Mode, Mode::Board)
          << "the match had ended before move " << i << ": " << out.record;
      const CellPos c = Cells::Decode(out.record[1 + 2 * i], out.record[2 + 2 * i]);
      ASSERT_TRUE(Referee::isLegal(s, c)) << out.record;
      const int p = s.Turn;
      Rules::ApplyMove(s, view, c.x, c.y, p);
      if (s.Mode == Mode::Board) s.Turn = static_cast<std::int16_t>(1 - p);
    }
    EXPECT_EQ(s.Mode, Mode::Dialog) << "the match goes on after " << out.record;
    EXPECT_EQ(out.discs, (std::array<int, 2>{s.Discs[0], s.Discs[1]}));
  }
}

TEST(Referee, WinnerByDiscsAndDraws) {
  GameOutcome out;
  out.discs = {40, 50};
  EXPECT_EQ(out.winner(), 1);
  out.discs = {45, 45};
  EXPECT_EQ(out.winner(), -1);
  out.discs = {0, 12};
  EXPECT_EQ(out.winner(), 1);
  out.discs = {60, 30};
  EXPECT_EQ(out.winner(), 0);
  out.illegalBy = 0;
  EXPECT_EQ(out.winner(), 1);
}

}  // namespace
}  // namespace morvane::tournament
