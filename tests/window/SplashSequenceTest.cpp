/*
 * Steps a SplashSequence by hand, without a timer, and checks what each tick asks to be drawn or
 * shown. The ticks run through a fading frame, a logo sliding in, a rest and the call for the main
 * window, so each test first ticks past the earlier phases.
 */
#include "platform/qt/SplashSequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

TEST(SplashSequenceTest, FrameFadesFromLightGreyToBlackOverTicksOneToFifteen) {
  SplashSequence sequence;
  for (int n = 1; n <= 15; ++n) {
    const SplashSequence::Step step = sequence.tick();
    ASSERT_TRUE(step.outline.has_value()) << n;
    // Tick 1 gives 0xE0 and tick 15 gives 0, which is black.
    const int level = 0xF0 - 0x10 * n;
    EXPECT_EQ(*step.outline, makeColor(level, level, level)) << n;
    EXPECT_FALSE(step.logoRow.has_value());
    EXPECT_FALSE(step.showMain);
  }
  EXPECT_EQ(sequence.logoOffset(), 96);
}

TEST(SplashSequenceTest, LogoSlidesInFasterEachTickAndStandsFromTickTwentyEight) {
  SplashSequence sequence;
  for (int n = 1; n <= 15; ++n) sequence.tick();
  // The step grows by one per tick: 96 to 94 is 2, then 3, up to 13 from 19 to 6. A step of 14
  // would pass 0, so the last one stops there.
  const std::vector<int> offsets = {94, 91, 87, 82, 76, 69, 61, 52, 42, 31, 19, 6, 0};
  for (int offset : offsets) {
    const SplashSequence::Step step = sequence.tick();
    ASSERT_TRUE(step.logoRow.has_value());
    EXPECT_EQ(*step.logoRow, offset) << "tick " << sequence.ticks();
    EXPECT_FALSE(step.outline.has_value());
  }
  EXPECT_EQ(sequence.ticks(), 28);
}

TEST(SplashSequenceTest, NothingMovesFromTickTwentyNineAndTickFiftyShowsTheMainWindow) {
  SplashSequence sequence;
  for (int n = 1; n <= 28; ++n) sequence.tick();
  for (int n = 29; n <= 49; ++n) {
    const SplashSequence::Step step = sequence.tick();
    EXPECT_FALSE(step.outline || step.logoRow || step.showMain) << n;
  }
  EXPECT_TRUE(sequence.tick().showMain);
  EXPECT_EQ(sequence.ticks(), 50);
  // A tick that was already queued asks for nothing more.
  EXPECT_FALSE(sequence.tick().showMain);
}

}  // namespace
}  // namespace morvane
