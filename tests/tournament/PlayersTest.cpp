#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "tools/tournament/GreedyPlayer.h"
#include "tools/tournament/LegalCells.h"
#include "tools/tournament/MobilityPlayer.h"
#include "tools/tournament/RandomPlayer.h"

namespace morvane::tournament {
namespace {

// What a move does, counted on the board after it: the mover's discs
// gained besides the new one, and the opponent's legal cells.
struct After {
  int turned;
  int replies;
};

After Measure(const MatchState& s, CellPos c) {
  NullBoardView view;
  MatchState t = s;
  t.Selected = Role::Review;
  const int p = s.Turn;
  Rules::ApplyMove(t, view, c.x, c.y, p);
  t.Turn = static_cast<std::int16_t>(1 - p);
  Rules::FindLegalMoves(t);
  int replies = 0;
  for (const CellPos& cell : Cells::All) replies += t.LegalMap[cell.x][cell.y];
  return {t.Discs[p] - s.Discs[p] - 1, replies};
}

// Positions along random games from the start, red and blue to move.
std::vector<MatchState> Positions() {
  NullBoardView view;
  std::vector<MatchState> out;
  for (std::uint64_t g = 0; g < 12; ++g) {
    RandomPlayer mover(77 + g);
    MatchState s;
    s.Selected = Role::Server;
    s.Turn = static_cast<std::int16_t>(g % 2);
    Rules::StartBoard(s, view);
    while (s.Mode == Mode::Board) {
      out.push_back(s);
      const CellPos c = mover.choose(s);
      const int p = s.Turn;
      Rules::ApplyMove(s, view, c.x, c.y, p);
      if (s.Mode == Mode::Board) s.Turn = static_cast<std::int16_t>(1 - p);
    }
  }
  return out;
}

TEST(Players, GreedyTurnsTheMostAndMobilityLeavesTheFewestReplies) {
  int positions = 0;
  for (const MatchState& s : Positions()) {
    const std::vector<CellPos> legal = LegalCells(s);
    GreedyPlayer greedy(positions);
    MobilityPlayer mobility(positions);
    RandomPlayer random(positions);
    const CellPos g = greedy.choose(s);
    const CellPos m = mobility.choose(s);
    const CellPos r = random.choose(s);
    ++positions;
    if (legal.empty()) {
      EXPECT_EQ(g, (CellPos{0, 0}));
      EXPECT_EQ(m, (CellPos{0, 0}));
      EXPECT_EQ(r, (CellPos{0, 0}));
      continue;
    }
    ASSERT_NE(std::find(legal.begin(), legal.end(), r), legal.end());
    ASSERT_NE(std::find(legal.begin(), legal.end(), g), legal.end());
    ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end());
    int most = 0, fewest = 1000;
    for (const CellPos& c : legal) {
      const After a = Measure(s, c);
      most = std::max(most, a.turned);
      fewest = std::min(fewest, a.replies);
    }
    EXPECT_EQ(Measure(s, g).turned, most) << s.GameRecord;
    EXPECT_EQ(Measure(s, m).replies, fewest) << s.GameRecord;
  }
  EXPECT_GT(positions, 500);
}

// Among moves that tie, each seed may pick another: over a few seeds every
// player picks more than one of the tied cells.
TEST(Players, BreakTiesAtRandom) {
  // The first position along the games where greedy's best and mobility's
  // best are each shared by two cells or more.
  for (const MatchState& s : Positions()) {
    const std::vector<CellPos> legal = LegalCells(s);
    int most = -1, fewest = 1000;
    for (const CellPos& c : legal) {
      most = std::max(most, Measure(s, c).turned);
      fewest = std::min(fewest, Measure(s, c).replies);
    }
    int greedyTies = 0, mobilityTies = 0;
    for (const CellPos& c : legal) {
      greedyTies += Measure(s, c).turned == most;
      mobilityTies += Measure(s, c).replies == fewest;
    }
    if (greedyTies < 2 || mobilityTies < 2) continue;
    std::set<std::pair<int, int>> greedyPicks, mobilityPicks, randomPicks;
    for (std::uint64_t seed = 0; seed < 32; ++seed) {
      GreedyPlayer greedy(seed);
      MobilityPlayer mobility(seed);
      RandomPlayer random(seed);
      const CellPos g = greedy.choose(s), m = mobility.choose(s), r = random.choose(s);
      greedyPicks.insert({g.x, g.y});
      mobilityPicks.insert({m.x, m.y});
      randomPicks.insert({r.x, r.y});
    }
    EXPECT_GE(greedyPicks.size(), 2u) << s.GameRecord;
    EXPECT_GE(mobilityPicks.size(), 2u) << s.GameRecord;
    EXPECT_GE(randomPicks.size(), 2u) << s.GameRecord;
    return;
  }
  FAIL() << "no position with ties";
}

}  // namespace
}  // namespace morvane::tournament
