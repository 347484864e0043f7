#include <gtest/gtest.h>

#include "game/Rules.h"
#include "tests/engine/RulesAgreement.h"
#include "tools/tournament/ProgramPlayer.h"
#include "tools/tournament/Referee.h"

namespace morvane::tournament {
namespace {

// Two levels of tools/engine_player play whole games through the referee:
// every move they answer is legal, passes included, to the rules' end.
TEST(ProgramPlayer, LevelsOfTheOutsideProgramPlayWholeGamesLegally) {
  for (const int starter : {0, 1}) {
    ProgramPlayer red(MORVANE_ENGINE_PLAYER, 1, 0, std::size_t{1} << 20, 11 + starter);
    ProgramPlayer blue(MORVANE_ENGINE_PLAYER, 2, 0, std::size_t{1} << 20, 21 + starter);
    const GameOutcome out = Referee::play(red, blue, starter);
    EXPECT_EQ(out.illegalBy, -1) << out.record;
    EXPECT_GT(out.record.size(), 1u + 2 * 40) << out.record;
    EXPECT_GT(out.discs[0] + out.discs[1], 6) << out.record;
  }
}

// A program that cannot be started, or that answers nonsense, gives a pass,
// which the referee refuses while cells are legal; this process goes on.
TEST(ProgramPlayer, AProgramThatFailsAnswersAPassAndEndsNothingElse) {
  for (const char* path : {"/nonexistent/engine_player", "/bin/false", "/bin/cat"}) {
    ProgramPlayer broken(path, 5, 100, std::size_t{1} << 20, 1);
    const MatchState s = engine::RulesStart(0);
    EXPECT_EQ(broken.choose(s), (CellPos{0, 0})) << path;
    EXPECT_EQ(broken.choose(s), (CellPos{0, 0})) << path;
  }
}

}  // namespace
}  // namespace morvane::tournament
