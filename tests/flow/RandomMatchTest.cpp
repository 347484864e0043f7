#include <gtest/gtest.h>

#include <random>

#include "tests/flow/FinishedMatch.h"
#include "tests/support/Table.h"

namespace morvane {
namespace {

// Whole matches of random legal clicks between two programs whose arrivals
// are cut at random byte boundaries. Each shard is one test, so that the
// shards run side by side.
constexpr int MatchesPerShard = 32;

class RandomMatchTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomMatchTest, BothProgramsEndWithTheSameValidRecordAndAgreeingResults) {
  for (int m = 0; m < MatchesPerShard; ++m) {
    const auto seed = static_cast<std::uint32_t>(GetParam() * 1000 + m);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Table table;
    table.network().splitArrivals(seed);
    ASSERT_TRUE(table.toMatch());
    std::mt19937 random(seed);
    ASSERT_TRUE(table.playRandomMatch(random))
        << table.server().state().GameRecord << " / " << table.client().state().GameRecord;
    ASSERT_NO_FATAL_FAILURE(ExpectSameFinishedMatch(table));
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomMatchTest, ::testing::Range(1, 9));

}  // namespace
}  // namespace morvane
