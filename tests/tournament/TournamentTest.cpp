/*
 * Plays small tournaments and parses their settings, checking that results depend on the seed and
 * the pairings but not on the number of threads. The run tests fill a TournamentConfig, hand it
 * with a PlayerFactory to Tournament::Run and compare the tallies and game records that come back;
 * Records flattens a result into strings so that whole runs can be compared at once. The parsing
 * tests cover pairing lists and command lines, where ParseArgs supplies the argc and argv form
 * that TournamentOptions::Parse takes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/tournament/ScriptedPlayer.h"
#include "tools/tournament/Players.h"
#include "tools/tournament/Tournament.h"
#include "tools/tournament/TournamentOptions.h"

namespace morvane::tournament {
namespace {

using Kind = Entrant::Kind;

// Colour and starter together make four seats, so eight games must visit each seat exactly twice.
// The alternation of colours is checked separately, because the counts would also match if the
// seats came in another order.
TEST(Tournament, SeatsCycleThroughBothColoursAndBothStarters) {
  std::map<std::pair<bool, int>, int> seen;
  int aStarts = 0;
  for (int g = 0; g < 8; ++g) {
    const Seat seat = Tournament::SeatOf(g);
    ++seen[{seat.aIsRed, seat.starter}];
    // Starter 0 stands for red: A starts when it is red and the starter is 0, or when it is not
    // red and the starter is not 0. Comparing the two conditions covers both cases.
    aStarts += seat.aIsRed == (seat.starter == 0);
    if (g > 0) {
      EXPECT_NE(seat.aIsRed, Tournament::SeatOf(g - 1).aIsRed) << g;
    }
  }
  EXPECT_EQ(seen.size(), 4u);
  for (const auto& [seat, count] : seen) EXPECT_EQ(count, 2);
  EXPECT_EQ(aStarts, 4);
}

// The greedy side of the pairing is replaced by a player whose every move
// is refused: whatever its seat, that side loses, and the tally counts the
// loss on the right side.
PlayerFactory WithCheatingGreedy() {
  // The lambda captures this factory by value, so the returned factory stays usable after this
  // function has ended.
  const PlayerFactory standard = StandardPlayers({});
  return [standard](const Entrant& entrant, std::uint64_t seed) -> std::unique_ptr<Player> {
    if (entrant.kind == Kind::Greedy) return std::make_unique<ScriptedPlayer>(CellPos{6, 12});
    return standard(entrant, seed);
  };
}

TEST(Tournament, CountsEachGameForTheFirstPlayerOfThePairing) {
  TournamentConfig config;
  // The same two kinds meet in both orders. A tally that credited a game to the wrong side would
  // show eight losses where eight wins are expected in one of the two results.
  config.pairings = {{{Kind::Greedy, 0}, {Kind::Random, 0}},
                     {{Kind::Random, 0}, {Kind::Greedy, 0}}};
  // Eight games go through the four seats twice, so the cheat plays with both colours and with
  // both starters.
  config.games = 8;
  config.threads = 2;
  const TournamentResult result = Tournament::Run(config, WithCheatingGreedy());
  ASSERT_EQ(result.pairings.size(), 2u);
  const PairingResult& cheatFirst = result.pairings[0];
  const PairingResult& cheatSecond = result.pairings[1];
  EXPECT_EQ(cheatFirst.pairing.name(), "greedy:random");
  EXPECT_EQ(cheatFirst.losses, 8);
  EXPECT_EQ(cheatFirst.wins + cheatFirst.draws, 0);
  EXPECT_EQ(cheatFirst.illegalByA, 8);
  EXPECT_EQ(cheatFirst.illegalByB, 0);
  EXPECT_EQ(cheatSecond.wins, 8);
  EXPECT_EQ(cheatSecond.illegalByB, 8);
  for (const PairingResult* r : {&cheatFirst, &cheatSecond}) {
    ASSERT_EQ(r->games.size(), 8u);
    for (int g = 0; g < 8; ++g) {
      const PlayedGame& game = r->games[g];
      const Seat seat = Tournament::SeatOf(g);
      EXPECT_EQ(game.seat.aIsRed, seat.aIsRed);
      // The game was played from the seat: its starter and the cheat's colour.
      EXPECT_EQ(game.outcome.record[0] - '0', seat.starter);
      // The cheat is A in the first pairing, so it is red when A is; in the second it is B, so it
      // is red when A is not. For the second pairing with A red, false == true gives false, and
      // illegalBy must be 1.
      const bool cheatIsRed = (r == &cheatFirst) == seat.aIsRed;
      EXPECT_EQ(game.outcome.illegalBy, cheatIsRed ? 0 : 1) << g;
    }
  }
}

// Gives one string per game, the pairing's name and the game's record, by pairing and then by
// game. Comparing two such lists therefore checks the order of the results as well as the moves.
std::vector<std::string> Records(const TournamentResult& result) {
  std::vector<std::string> records;
  for (const PairingResult& r : result.pairings)
    for (const PlayedGame& g : r.games)
      records.push_back(r.pairing.name() + " " + g.outcome.record);
  return records;
}

TEST(Tournament, SameSeedSameGamesOnAnyNumberOfThreads) {
  TournamentConfig config;
  // The optional is dereferenced at once, so the text has to be a list that ParseList accepts.
  config.pairings = *Pairing::ParseList("random:greedy,mobility:random,greedy:mobility");
  config.games = 6;
  config.seed = 7;
  config.threads = 1;
  const auto one = Records(Tournament::Run(config, StandardPlayers({})));
  config.threads = 4;
  const auto four = Records(Tournament::Run(config, StandardPlayers({})));
  EXPECT_EQ(one, four);
  // A pairing's games do not depend on the other pairings of the run.
  config.pairings = *Pairing::ParseList("greedy:mobility");
  const auto alone = Records(Tournament::Run(config, StandardPlayers({})));
  // greedy:mobility stands third in the list and each pairing plays 6 games, so its records begin
  // at index 2 * 6 = 12 and run to the end.
  EXPECT_EQ(alone, std::vector<std::string>(one.begin() + 12, one.end()));
  config.seed = 8;
  const auto other = Records(Tournament::Run(config, StandardPlayers({})));
  // Without this check the equalities above would also hold for a run that ignored its seed.
  EXPECT_NE(other, alone);
}

// An exception that leaves the function of a std::thread ends the whole process, so Run has to
// bring what the factory throws back to its own caller.
TEST(Tournament, APlayerThatThrowsEndsTheRun) {
  const PlayerFactory throwing = [](const Entrant&, std::uint64_t) -> std::unique_ptr<Player> {
    throw std::runtime_error("no player");
  };
  TournamentConfig config;
  config.pairings = Pairing::Default();
  config.games = 3;
  config.threads = 3;
  EXPECT_THROW(Tournament::Run(config, throwing), std::runtime_error);
}

// Five levels against three baselines give 15 pairings, and levels 2 to 5 add the one below, which
// makes 19. The order counts too, as vectors compare element by element.
TEST(Pairing, DefaultIsEachLevelAgainstTheBaselinesAndTheLevelBelow) {
  std::vector<std::string> names;
  for (const Pairing& p : Pairing::Default()) names.push_back(p.name());
  const std::vector<std::string> expected = {"L1:random", "L1:greedy",   "L1:mobility", "L2:random",
                                             "L2:greedy", "L2:mobility", "L2:L1",       "L3:random",
                                             "L3:greedy", "L3:mobility", "L3:L2",       "L4:random",
                                             "L4:greedy", "L4:mobility", "L4:L3",       "L5:random",
                                             "L5:greedy", "L5:mobility", "L5:L4"};
  EXPECT_EQ(names, expected);
}

TEST(Pairing, ParsesListsAndRefusesBadItems) {
  const auto list = Pairing::ParseList("L5:greedy,L1:L1,mobility:random");
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].a, (Entrant{Kind::Level, 5}));
  EXPECT_EQ((*list)[0].b, (Entrant{Kind::Greedy, 0}));
  EXPECT_EQ((*list)[1].name(), "L1:L1");
  EXPECT_EQ((*list)[2].name(), "mobility:random");
  // One bad item refuses the whole list, even next to a good one, as in "L5:greedy,". Levels run
  // from 1 to 5 and the letter case matters.
  for (const char* bad : {"", "L5", "L6:greedy", "L0:random", "L5:", ":greedy", "L5:greedy,",
                          "L5:greedy,,L4:L3", "l5:greedy", "L5:greedy:random", "L55:random"}) {
    EXPECT_FALSE(Pairing::ParseList(bad).has_value()) << bad;
  }
}

// Parse takes its arguments as main does, with the program's name in front. The vector is a copy,
// so the insertion leaves the caller's list alone.
std::variant<TournamentOptions, std::string> ParseArgs(std::vector<const char*> args) {
  args.insert(args.begin(), "tournament");
  return TournamentOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(TournamentOptions, DefaultsAndValues) {
  const auto plain = ParseArgs({});
  ASSERT_TRUE(std::holds_alternative<TournamentOptions>(plain));
  const TournamentOptions& d = std::get<TournamentOptions>(plain);
  EXPECT_EQ(d.config.games, 200);
  EXPECT_EQ(d.config.threads, 6);
  EXPECT_EQ(d.config.pairings.size(), Pairing::Default().size());
  EXPECT_EQ(d.engine.tableBytes, std::size_t{16} << 20);
  EXPECT_EQ(d.engine.nodeLimit, 0);

  // This seed is 2^64 - 1, the largest 64-bit unsigned value; the next number up is among the
  // refused command lines below.
  const auto set = ParseArgs({"--games", "40", "--threads", "3", "--seed", "18446744073709551615",
                              "--table-mib", "8", "--nodes", "5000", "--pairings", "L2:L1"});
  // The streamed std::get is evaluated only when the assertion fails, that is, when the variant
  // does hold the message.
  ASSERT_TRUE(std::holds_alternative<TournamentOptions>(set)) << std::get<std::string>(set);
  const TournamentOptions& o = std::get<TournamentOptions>(set);
  EXPECT_EQ(o.config.games, 40);
  EXPECT_EQ(o.config.threads, 3);
  EXPECT_EQ(o.config.seed, 18446744073709551615ull);
  EXPECT_EQ(o.engine.tableBytes, std::size_t{8} << 20);
  EXPECT_EQ(o.engine.nodeLimit, 5000);
  ASSERT_EQ(o.config.pairings.size(), 1u);
  EXPECT_EQ(o.config.pairings[0].name(), "L2:L1");
}

TEST(TournamentOptions, TakesValuesAfterAnEqualsSign) {
  const auto set = ParseArgs({"--games=40", "--move-ms=250", "--program=/bin/other"});
  ASSERT_TRUE(std::holds_alternative<TournamentOptions>(set)) << std::get<std::string>(set);
  const TournamentOptions& o = std::get<TournamentOptions>(set);
  EXPECT_EQ(o.config.games, 40);
  EXPECT_EQ(o.engine.moveMs, 250);
  EXPECT_EQ(o.engine.program, "/bin/other");
}

TEST(TournamentOptions, RefusesBadCommandLines) {
  const std::vector<std::vector<const char*>> bad = {
      {"--games"},
      {"--games", "0"},
      {"--games", "ten"},
      {"--games", "5x"},
      {"--threads", "0"},
      {"--threads", "-2"},
      {"--seed", "-1"},
      {"--table-mib", "0"},
      {"--nodes", "-5"},
      {"--pairings", "L9:L1"},
      {"--colour", "red"},
      {"extra"},
      {"--seed", "18446744073709551616"},
      {"--games=0"},
      {"--games="},
      {"--table-mib=4097"},
  };
  for (const auto& args : bad) {
    const auto parsed = ParseArgs(args);
    EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << args[0];
  }
}

}  // namespace
}  // namespace morvane::tournament
