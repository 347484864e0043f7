#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "engine/Perft.h"
#include "engine/Position.h"
#include "engine/TurnedDiscs.h"
#include "tests/engine/RulesAgreement.h"
#include "tests/support/RandomGame.h"

namespace morvane::engine {
namespace {

// Each fixed offset reaches the board neighbour in its direction, or a bit
// that is no board cell when the step leaves the board.
TEST(BitLayout, OffsetsStepToTheNeighbourOrOffTheBoard) {
  constexpr CellPos steps[6] = {{-1, -1}, {-1, +1}, {0, -2}, {0, +2}, {+1, -1}, {+1, +1}};
  for (const CellPos& c : Cells::All) {
    const int bit = BitOf(c.x, c.y);
    ASSERT_GE(bit, 0);
    ASSERT_LT(bit, BitCount);
    ASSERT_EQ(CellOf(bit), c);
    for (int d = 0; d < 6; ++d) {
      const int to = bit + Offsets[d];
      const int x = c.x + steps[d].x;
      const int y = c.y + steps[d].y;
      const bool onBoard = to >= 0 && to < BitCount && (BoardBits & One(to));
      ASSERT_EQ(onBoard, Cells::IsBoardCell(x, y)) << Cells::Text(c) << " dir " << d;
      if (onBoard) {
        ASSERT_EQ(to, BitOf(x, y));
      }
    }
  }
  EXPECT_EQ(PopCount(BoardBits), Cells::Count);
}

TEST(StartPosition, IsTheRulesStartWithEitherStarter) {
  for (int starter : {0, 1}) {
    const MatchState s = RulesStart(starter);
    const Position p = Position::FromMatch(s);
    const Position start = Position::Start();
    EXPECT_EQ(p.own, starter == 0 ? start.own : start.other);
    EXPECT_EQ(p.other, starter == 0 ? start.other : start.own);
    EXPECT_FALSE(p.ended);
    EXPECT_FALSE(p.afterPass);
    EXPECT_EQ(p.emptyCount(), 84);
  }
}

// Random games from the start to their end, each position compared with the
// rules: legal cells, turned cells, passes and the end.
TEST(RulesAgreement, RandomGames) {
  std::mt19937 rng(7031);
  int ends[3] = {};  // full board, a side without discs, two passes
  int passes = 0;
  for (int game = 0; game < 3000; ++game) {
    test::RandomGame walk(rng, static_cast<int>(rng() % 2));
    Position p = Position::FromMatch(walk.state());
    for (int ply = 0; ply < 200; ++ply) {
      const std::vector<CellPos> legal = test::RandomGame::LegalCells(walk.state());
      const CellPos c = walk.choose();
      const int pick = static_cast<int>(std::find(legal.begin(), legal.end(), c) - legal.begin());
      MatchState next;
      Position q;
      int built = 0;
      ASSERT_NO_FATAL_FAILURE(CheckAgreement(
          walk.state(), p,
          [&](const MatchState& t, const Position& child) {
            next = t;
            q = child;
            ++built;
          },
          legal.empty() ? 0 : pick));
      ASSERT_EQ(built, 1);
      passes += legal.empty();
      walk.play(c);
      ASSERT_EQ(walk.record(), next.GameRecord);
      p = q;
      if (p.ended) break;
    }
    ASSERT_TRUE(p.ended) << walk.record();
    ASSERT_TRUE(walk.ended()) << walk.record();
    if (p.emptyCount() == 0) {
      ++ends[0];
    } else if (p.own == 0 || p.other == 0) {
      ++ends[1];
    } else {
      ++ends[2];
    }
  }
  // The games reach every kind of end and pass on the way.
  EXPECT_GT(ends[0], 0);
  EXPECT_GT(ends[1], 0);
  EXPECT_GT(ends[2], 0);
  EXPECT_GT(passes, 0);
}

// Boards of random discs, some dense with the other player's so that long
// runs reach every cell from every direction: the legal cells and, for each
// empty cell, the turned discs (from the position's own turning and from the
// one built for a loop over the moves) are those of the rules.
TEST(RulesAgreement, RandomBoards) {
  std::mt19937 rng(2213);
  std::array<int, 6> longest{};  // the longest turned run seen in each direction
  for (int board = 0; board < 3000; ++board) {
    const int ownShare = static_cast<int>(rng() % 40) + 5;
    const int otherShare = static_cast<int>(rng() % (95 - ownShare));
    Position p;
    for (const CellPos& c : Cells::All) {
      const int bit = BitOf(c.x, c.y);
      if (bit == NeutralBit) continue;
      const int roll = static_cast<int>(rng() % 100);
      if (roll < ownShare) {
        p.own |= One(bit);
      } else if (roll < ownShare + otherShare) {
        p.other |= One(bit);
      }
    }
    const MatchState s = RulesState(p);
    MatchState legal = s;
    Rules::FindLegalMoves(legal);
    Bits rulesMoves = 0;
    for (const CellPos& c : Cells::All) {
      if (legal.LegalMap[c.x][c.y]) rulesMoves |= One(BitOf(c.x, c.y));
    }
    ASSERT_EQ(p.legalMoves(), rulesMoves) << ToText(p);
    const TurnedDiscs turned(p);
    ForEachBit(p.empty(), [&](int bit) {
      if (::testing::Test::HasFatalFailure()) return;
      const CellPos c = CellOf(bit);
      const Bits rules = CellsOfList(Rules::FlipList(s, c.x, c.y)) & ~NeutralBits;
      ASSERT_EQ(turned(bit), rules) << ToText(p) << " + " << Cells::Text(c);
      ASSERT_EQ(p.flips(bit), rules) << ToText(p) << " + " << Cells::Text(c);
      for (int d = 0; d < 6; ++d) {
        longest[d] = std::max(longest[d], PopCount(rules & Rays[bit][d]));
      }
    });
    if (::testing::Test::HasFatalFailure()) return;
  }
  for (int d = 0; d < 6; ++d) EXPECT_GE(longest[d], 8) << "direction " << d;
}

// perft by the slow rules, checking the engine on every position on the way.
std::uint64_t CheckedPerft(const MatchState& s, const Position& p, int depth) {
  if (depth == 0 || RulesEnded(s)) return 1;
  std::uint64_t n = 0;
  CheckAgreement(
      s, p, [&](const MatchState& t, const Position& q) { n += CheckedPerft(t, q, depth - 1); });
  return n;
}

TEST(RulesAgreement, EveryPositionOfThePerftTree) {
  const MatchState s = RulesStart(0);
  const Position p = Position::Start();
  for (int depth = 1; depth <= 6; ++depth) {
    std::uint64_t rules = 0;
    ASSERT_NO_FATAL_FAILURE(rules = CheckedPerft(s, p, depth));
    EXPECT_EQ(Perft(p, depth), rules) << "depth " << depth;
  }
}

TEST(PositionText, RoundTripsAndRefusesWhatIsNoPosition) {
  Position p = Position::Start().play(LowestBit(Position::Start().legalMoves()));
  for (const Position& q : {p, p.pass(), Position::Start()}) {
    const std::optional<Position> back = FromText(ToText(q));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, q);
  }
  std::string text = ToText(p);
  EXPECT_FALSE(FromText(text.substr(1)));
  EXPECT_FALSE(FromText(text + "x"));
  std::string noNeutral = text;
  noNeutral[45] = '.';
  EXPECT_FALSE(FromText(noNeutral));
  std::string twoNeutrals = text;
  twoNeutrals[0] = '*';
  EXPECT_FALSE(FromText(twoNeutrals));
}

// A position whose match has ended is one leaf; a pass is one move.
TEST(Perft, EndedPositionsAndPasses) {
  Position p;
  p.own = One(BitOf(1, 7));
  p.other = One(BitOf(11, 17));  // far apart: neither can move
  ASSERT_EQ(p.legalMoves(), Bits{0});
  EXPECT_EQ(Perft(p, 0), 1u);
  EXPECT_EQ(Perft(p, 5), 1u);  // pass, pass, ended
  EXPECT_FALSE(p.pass().ended);
  EXPECT_TRUE(p.pass().pass().ended);
  Position after = p;
  after.afterPass = true;
  EXPECT_TRUE(after.pass().ended);
}

}  // namespace
}  // namespace morvane::engine
