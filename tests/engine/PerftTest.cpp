#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Perft.h"
#include "engine/Position.h"
#include "tests/engine/RulesAgreement.h"
#include "tests/support/RandomGame.h"

namespace morvane::engine {
namespace {

// The leaves of the move tree from s by game/Rules alone, for every depth
// below leaves.size() in one walk: an ended match is one leaf at every
// depth, a pass is one move, and the last ply counts the legal cells.
void RulesLeaves(const MatchState& s, int ply, std::vector<std::uint64_t>& leaves) {
  const int last = static_cast<int>(leaves.size()) - 1;
  if (RulesEnded(s)) {
    for (int d = ply; d <= last; ++d) ++leaves[static_cast<std::size_t>(d)];
    return;
  }
  ++leaves[static_cast<std::size_t>(ply)];
  if (ply == last) return;
  MatchState legal = s;
  Rules::FindLegalMoves(legal);
  if (legal.NoMoves) {
    RulesLeaves(RulesChild(s, 0, 0), ply + 1, leaves);
    return;
  }
  for (const CellPos& c : Cells::All) {
    if (!legal.LegalMap[c.x][c.y]) continue;
    if (ply + 1 == last) {
      ++leaves[static_cast<std::size_t>(last)];
    } else {
      RulesLeaves(RulesChild(s, c.x, c.y), ply + 1, leaves);
    }
  }
}

std::vector<std::uint64_t> RulesPerftTable(const MatchState& s, int deepest) {
  std::vector<std::uint64_t> leaves(static_cast<std::size_t>(deepest) + 1, 0);
  RulesLeaves(s, 0, leaves);
  return leaves;
}

// The start position's perft table, counted once by the rules: red's start
// as deep as the rules go in a few seconds, blue's a ply less.
TEST(Perft, TheStartPositionsTableIsTheRulesOwn) {
  struct Case {
    int starter;
    int deepest;
  };
  for (const Case& c : {Case{0, 7}, Case{1, 6}}) {
    const MatchState s = RulesStart(c.starter);
    const std::vector<std::uint64_t> rules = RulesPerftTable(s, c.deepest);
    ASSERT_EQ(rules[0], 1u);
    for (int d = 1; d <= c.deepest; ++d) {
      EXPECT_GT(rules[d], rules[d - 1]) << "depth " << d;  // no end this early
      EXPECT_EQ(Perft(Position::FromMatch(s), d), rules[d])
          << "starter " << c.starter << " depth " << d;
    }
  }
}

// Deeper trees are cheap only for the engine: from positions of random games
// (passes, ends within reach, blue and red to move) the engine's counts are
// the rules' at a few plies.
TEST(Perft, PositionsOfRandomGamesCountAsByTheRules) {
  constexpr int kDepth = 4;
  std::mt19937 rng(31);
  int positions = 0, afterPass = 0, nearEnd = 0;
  for (int g = 0; g < 4; ++g) {
    test::RandomGame game(rng, g % 2);
    for (int ply = 0; !game.ended(); ++ply) {
      const MatchState& s = game.state();
      const Position p = Position::FromMatch(s);
      const bool pick = ply % 13 == 5 || s.LastWasPass || game.empties() <= kDepth;
      if (pick) {
        const std::vector<std::uint64_t> rules = RulesPerftTable(s, kDepth);
        for (int d = 1; d <= kDepth; ++d) {
          ASSERT_EQ(Perft(p, d), rules[d]) << s.GameRecord << " depth " << d;
        }
        ++positions;
        afterPass += s.LastWasPass;
        nearEnd += game.empties() <= kDepth;
      }
      game.step();
    }
  }
  EXPECT_GT(positions, 20);
  EXPECT_GT(afterPass, 0);
  EXPECT_GT(nearEnd, 0);
}

}  // namespace
}  // namespace morvane::engine
