/*
 * Runs a table of scale-factor strings through WholeScale::rounded and compares the whole text
 * that comes back.
 */
#include "platform/qt/WholeScale.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(WholeScaleTest, RoundsEveryFactorHalfUpToAWholeNumberOfAtLeastOne) {
  struct Case {
    const char* given;
    const char* rounded;
  };
  // Entries split at semicolons round separately and keep their names: "a=b=1.5" gives "a=b=2", so
  // the factor follows the last equals sign. A result of 0 is raised, so "0.25" gives "1".
  const Case cases[] = {
      {"1", "1"},
      {"1.25", "1"},
      {"1.5", "2"},
      {"1.75", "2"},
      {"2", "2"},
      {"2.5", "3"},
      {"0.5", "1"},
      {"0.25", "1"},
      {" 1.5 ", "2"},
      {"1.5;2;1.25", "2;2;1"},
      {"DP-1=1.5;HDMI-1=1.25", "DP-1=2;HDMI-1=1"},
      {"DP-1=1.5;", "DP-1=2;"},
      // Not positive numbers: left for Qt to ignore.
      {"", ""},
      {"abc", "abc"},
      {"1.5x", "1.5x"},
      {"-2", "-2"},
      {"0", "0"},
      {"nan", "nan"},
      {"inf", "inf"},
      {"1e300", "1e300"},
      {"DP-1=", "DP-1="},
      {"a=b=1.5", "a=b=2"},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeScale::rounded(c.given), c.rounded) << c.given;
}

}  // namespace
}  // namespace morvane
