/*
 * Checks the tournament's statistics against known figures: the Wilson interval for a share of
 * wins, and the percentiles of move times. Both tests walk a table of cases and name the failing
 * one by its counts or size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tools/tournament/Interval.h"
#include "tools/tournament/MoveTimes.h"

namespace morvane::tournament {
namespace {

struct WilsonCase {
  int k;
  int n;
  double low;
  double high;
};

// Bounds found as the roots of (k/n - p)^2 = z^2 p (1 - p) / n, z = 1.96.
const WilsonCase kWilson[] = {
    {0, 10, 0.0, 0.27753},        {10, 10, 0.72247, 1.0},       {5, 10, 0.23659, 0.76341},
    {200, 200, 0.98115, 1.0},     {100, 200, 0.43136, 0.56864}, {1, 1, 0.20655, 1.0},
    {198, 200, 0.96428, 0.99725}, {60, 200, 0.24075, 0.36679},  {3, 7, 0.15822, 0.74954},
};

TEST(Wilson, MatchesKnownIntervals) {
  for (const WilsonCase& c : kWilson) {
    const Interval i = Wilson(c.k, c.n);
    EXPECT_NEAR(i.share, static_cast<double>(c.k) / c.n, 1e-12) << c.k << "/" << c.n;
    // The table has five decimals, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(i.low, c.low, 5e-6) << c.k << "/" << c.n;
    EXPECT_NEAR(i.high, c.high, 5e-6) << c.k << "/" << c.n;
  }
}

// Without games the interval is the whole range from 0 to 1.
TEST(Wilson, NoGamesSaysNothing) {
  const Interval i = Wilson(0, 0);
  EXPECT_EQ(i.low, 0.0);
  EXPECT_EQ(i.high, 1.0);
}

TEST(MoveTimes, NearestRankPercentiles) {
  std::vector<std::int64_t> hundred(100);
  for (int i = 0; i < 100; ++i) hundred[i] = i + 1;
  std::vector<std::int64_t> twoHundred(200);
  for (int i = 0; i < 200; ++i) twoHundred[i] = 10 * (i + 1);
  std::mt19937 rng(3);
  // Shuffled, so the percentiles cannot depend on the input being sorted.
  std::shuffle(hundred.begin(), hundred.end(), rng);
  std::shuffle(twoHundred.begin(), twoHundred.end(), rng);

  struct Case {
    std::vector<std::int64_t> micros;
    MoveTimes expected;
  };
  // The rank is the share times the count, rounded up: for 200 times p99 is the 198th smallest,
  // 1980, and for {5, 1, 3} p50 is the 2nd, 3.
  const Case cases[] = {
      {{}, {0, 0, 0, 0}},
      {{7}, {1, 7, 7, 7}},
      {{5, 1, 3}, {3, 3, 5, 5}},
      {hundred, {100, 50, 99, 100}},
      {twoHundred, {200, 1000, 1980, 2000}},
  };
  for (const Case& c : cases) {
    const MoveTimes t = MoveTimes::Of(c.micros);
    EXPECT_EQ(t.moves, c.expected.moves);
    EXPECT_EQ(t.p50, c.expected.p50) << c.micros.size();
    EXPECT_EQ(t.p99, c.expected.p99) << c.micros.size();
    EXPECT_EQ(t.max, c.expected.max) << c.micros.size();
  }
}

}  // namespace
}  // namespace morvane::tournament
