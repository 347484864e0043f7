#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tournament/Players.h"
#include "tools/tournament/Tournament.h"

namespace morvane::tournament {
namespace {

std::vector<std::string> Records(const TournamentResult& result) {
  std::vector<std::string> records;
  for (const PairingResult& r : result.pairings) {
    for (const PlayedGame& g : r.games)
      records.push_back(r.pairing.name() + " " + g.outcome.record);
  }
  return records;
}

// Under a node limit the levels' games repeat exactly, on any number of
// threads, and the referee refuses none of the engine's moves.
TEST(EngineGames, RepeatUnderANodeLimitAndAreLegal) {
  TournamentConfig config;
  config.pairings = *Pairing::ParseList("L1:random,L3:greedy,L2:L1,mobility:L4");
  config.games = 4;
  config.seed = 11;
  EngineSettings engine;
  engine.tableBytes = std::size_t{1} << 20;
  engine.nodeLimit = 2000;
  config.threads = 1;
  const TournamentResult first = Tournament::Run(config, StandardPlayers(engine));
  config.threads = 3;
  const TournamentResult second = Tournament::Run(config, StandardPlayers(engine));
  EXPECT_EQ(Records(first), Records(second));
  for (const PairingResult& r : first.pairings) {
    EXPECT_EQ(r.illegalByA + r.illegalByB, 0) << r.pairing.name();
  }
  EXPECT_FALSE(first.moveMicros.at("L3").empty());
}

}  // namespace
}  // namespace morvane::tournament
