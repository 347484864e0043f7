/*
 * Checks the simulated clock and event queue of FakeLoop, on which other tests rely for exact
 * timing. Two calls are the building blocks: waitForEvents moves the clock to the next event or
 * the given tick without running anything, and processPendingEvents runs what is due without
 * moving the clock itself. runFor and runUntil combine both over a span of time. The later tests
 * cover handlers that pump the loop themselves and ticks that wrap around 32 bits.
 */
#include "platform/fake/FakeLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

// The constructor's argument is the first reading of the clock. Processing events takes no
// simulated time.
TEST(FakeLoopTest, ClockMovesOnlyWhenTheLoopRuns) {
  FakeLoop loop(5000);
  EXPECT_EQ(loop.tickCount(), 5000u);
  loop.processPendingEvents();
  EXPECT_EQ(loop.tickCount(), 5000u);
  loop.runFor(250);
  EXPECT_EQ(loop.tickCount(), 5250u);
}

TEST(FakeLoopTest, PendingEventsRunInPostedOrderIncludingThosePostedMeanwhile) {
  FakeLoop loop;
  std::string order;
  // Posted first but due 10 ms later, so it must not run with the others. The event "c" is posted
  // from inside a handler and still runs in the same call, after "b", which was queued before it.
  loop.postAt(loop.tickCount() + 10, [&] { order += "L"; });
  loop.post([&] {
    order += "a";
    loop.post([&] { order += "c"; });
  });
  loop.post([&] { order += "b"; });
  loop.processPendingEvents();
  EXPECT_EQ(order, "abc");
  // 100000 is the starting tick when the constructor is given none.
  EXPECT_EQ(loop.tickCount(), 100000u);
  loop.runFor(10);
  EXPECT_EQ(order, "abcL");
}

TEST(FakeLoopTest, EventsAtLaterTicksRunInTimeOrderThenPostOrder) {
  FakeLoop loop(0);
  std::vector<std::pair<int, std::uint32_t>> seen;
  auto at = [&](std::uint32_t tick, int id) {
    // The id is captured by value because the event runs long after this helper has returned.
    loop.postAt(tick, [&, id] { seen.emplace_back(id, loop.tickCount()); });
  };
  at(30, 1);
  at(10, 2);
  at(30, 3);
  at(20, 4);
  loop.runFor(100);
  const std::vector<std::pair<int, std::uint32_t>> expected{{2, 10}, {4, 20}, {1, 30}, {3, 30}};
  EXPECT_EQ(seen, expected);
}

TEST(FakeLoopTest, PostAtAPastTickIsPendingNow) {
  FakeLoop loop(1000);
  bool ran = false;
  // A tick already behind the clock counts as due at once, not as one almost 2^32 ms ahead.
  loop.postAt(900, [&] { ran = true; });
  loop.processPendingEvents();
  EXPECT_TRUE(ran);
}

TEST(FakeLoopTest, WaitForEventsMovesToTheEarlierOfDueAndNextEvent) {
  FakeLoop loop(1000);
  loop.waitForEvents(1030);  // nothing pending
  EXPECT_EQ(loop.tickCount(), 1030u);

  bool ran = false;
  loop.postAt(1045, [&] { ran = true; });
  loop.waitForEvents(1100);
  EXPECT_EQ(loop.tickCount(), 1045u);
  EXPECT_FALSE(ran) << "waiting runs nothing";
  loop.waitForEvents(1100);  // the event is pending: no further move
  EXPECT_EQ(loop.tickCount(), 1045u);
  loop.processPendingEvents();
  EXPECT_TRUE(ran);

  loop.waitForEvents(1000);  // a due tick in the past
  EXPECT_EQ(loop.tickCount(), 1045u);
}

TEST(FakeLoopTest, WaitForEventsStopsAtAnArmedTimer) {
  FakeLoop loop(0);
  bool on = true;
  int ticks = 0;
  // The arguments are the period, a condition that tells whether the timer is on, and the
  // callback. The wait stops at 80 because the timer is due then, but the callback does not run
  // until events are processed.
  loop.addTimer(
      80, [&] { return on; }, [&] { ++ticks; });
  loop.waitForEvents(500);
  EXPECT_EQ(loop.tickCount(), 80u);
  loop.processPendingEvents();
  EXPECT_EQ(ticks, 1);
  on = false;
  loop.waitForEvents(500);
  EXPECT_EQ(loop.tickCount(), 500u) << "a switched-off timer is no event";
}

TEST(FakeLoopTest, TimerTicksOnItsGridFromWhenItWasArmed) {
  FakeLoop loop(0);
  std::vector<std::uint32_t> ticks;
  bool on = true;
  const int id = loop.addTimer(
      80, [&] { return on; }, [&] { ticks.push_back(loop.tickCount()); });
  loop.runFor(250);
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{80, 160, 240}));

  ticks.clear();
  on = false;
  loop.runFor(100);  // now 350
  EXPECT_TRUE(ticks.empty());
  on = true;
  // Restarting begins a new grid at the current tick: from 350 the ticks fall on 430 and 510, not
  // on multiples of 80.
  loop.restartTimer(id);
  loop.runFor(170);
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{430, 510}));

  ticks.clear();
  // Cancelling is final even though the condition still answers true.
  loop.cancelTimer(id);
  loop.runFor(500);
  EXPECT_TRUE(ticks.empty());
}

TEST(FakeLoopTest, TicksMissedWhileSwitchedOffWithoutRearmMergeIntoOne) {
  FakeLoop loop(0);
  std::vector<std::uint32_t> ticks;
  bool on = false;
  loop.addTimer(
      80, [&] { return on; }, [&] { ticks.push_back(loop.tickCount()); });
  // The first tick stays due at 80 while the condition is false. Once it is true, a single tick
  // comes at 300 for all the missed ones, and the next is counted from there: 300 + 80 = 380.
  loop.runFor(300);
  on = true;  // switched on behind the loop's back: due since 80
  loop.runFor(100);
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{300, 380}));
}

TEST(FakeLoopTest, TimerDoesNotTickInsideItsOwnHandlerAndLateTicksMerge) {
  FakeLoop loop(0);
  int depth = 0;
  int maxDepth = 0;
  std::vector<std::uint32_t> ticks;
  loop.addTimer(
      80, [] { return true; },
      [&] {
        ticks.push_back(loop.tickCount());
        maxDepth = std::max(maxDepth, ++depth);
        // Pump for 200 ms as an animation does.
        const std::uint32_t end = loop.tickCount() + 200;
        // The signed difference keeps the comparison right when the tick count wraps past zero.
        while (static_cast<std::int32_t>(loop.tickCount() - end) < 0) {
          // Both calls are needed: waiting moves the clock and processing clears what is due. The
          // timer whose handler is running must not count as pending, or the wait would stay at
          // 160 and this loop would not end.
          loop.waitForEvents(end);
          loop.processPendingEvents();
        }
        --depth;
      });
  loop.runFor(300);
  EXPECT_EQ(maxDepth, 1);
  // Due at 80; the ticks due at 160 and 240 fell inside the handler and come
  // as one when it returns.
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{80, 280}));
  // The second handler starts at 280 and pumps for another 200 ms, so the clock ends at 480, well
  // past the 300 asked for.
  EXPECT_EQ(loop.tickCount(), 480u);
}

TEST(FakeLoopTest, TimerMayCancelItselfFromItsCallback) {
  FakeLoop loop(0);
  int id = 0;
  int ticks = 0;
  id = loop.addTimer(
      10, [] { return true; },
      [&] {
        ++ticks;
        // The id is captured by reference, as it is assigned after the lambda is made. Without the
        // cancel there would be ten ticks in 100 ms.
        loop.cancelTimer(id);
      });
  loop.runFor(100);
  EXPECT_EQ(ticks, 1);
}

// A frame loop that pumps events until the frame's due time, as WaitFrame does.
void waitFrame(FakeLoop& loop, std::uint32_t& lastTick, std::uint32_t ms) {
  // Processes events until ms have passed since lastTick, waiting in between so that the clock
  // advances. The unsigned difference also holds across a wrap.
  std::uint32_t now = 0;
  std::uint32_t d = 0;
  do {
    now = loop.tickCount();
    loop.processPendingEvents();
    d = now - lastTick;
    if (d < ms) loop.waitForEvents(lastTick + ms);
  } while (d < ms);
  // A slightly late frame keeps the rhythm, and one more than two periods old starts afresh. With
  // ms = 30 and lastTick = 10, a reading of 45 moves lastTick to 40, but a reading of 80 moves it
  // to 80.
  lastTick = d > 2 * ms ? now : lastTick + ms;
}

TEST(FakeLoopTest, RunForLetsHandlersPumpAndMoveTheClockThemselves) {
  FakeLoop loop(0);
  std::vector<std::string> log;
  loop.postAt(50, [&] { log.push_back("remote@" + std::to_string(loop.tickCount())); });
  loop.postAt(10, [&] {
    std::uint32_t last = loop.tickCount();
    // Five frames of 30 ms from tick 10 end at 160. The event due at 50 runs inside this pump, so
    // it is logged before the animation is done.
    for (int frame = 0; frame < 5; ++frame) waitFrame(loop, last, 30);
    log.push_back("animation done@" + std::to_string(loop.tickCount()));
  });
  loop.postAt(300, [&] { log.push_back("late@" + std::to_string(loop.tickCount())); });
  loop.runFor(200);
  EXPECT_EQ(log, (std::vector<std::string>{"remote@50", "animation done@160"}));
  EXPECT_EQ(loop.tickCount(), 200u);
  loop.runFor(100);
  EXPECT_EQ(log.back(), "late@300");
}

TEST(FakeLoopTest, RunForEndsAfterANestedPumpRanPastItsEnd) {
  FakeLoop loop(0);
  bool after = false;
  // The wait inside the handler stops at 400, where the next event is due. runFor must then return
  // without turning the clock back to 100.
  loop.postAt(10, [&] { loop.waitForEvents(500); });
  loop.postAt(400, [&] { after = true; });
  loop.runFor(100);
  EXPECT_EQ(loop.tickCount(), 400u) << "the nested wait stopped at the next event";
  EXPECT_FALSE(after) << "an event past the end waits for the next run";
  loop.processPendingEvents();
  EXPECT_TRUE(after);
}

TEST(FakeLoopTest, RunUntilStopsWhenTheConditionHolds) {
  FakeLoop loop(0);
  int n = 0;
  for (std::uint32_t t = 10; t <= 100; t += 10) loop.postAt(t, [&] { ++n; });
  // The second argument limits the run in milliseconds from now. The condition holds at 30, after
  // the third event. The next call runs out its 500 ms, returns false at 530 and has run the other
  // seven events on the way.
  EXPECT_TRUE(loop.runUntil([&] { return n == 3; }, 1000));
  EXPECT_EQ(loop.tickCount(), 30u);
  EXPECT_FALSE(loop.runUntil([&] { return n == 99; }, 500));
  EXPECT_EQ(loop.tickCount(), 530u);
  EXPECT_EQ(n, 10);
}

TEST(FakeLoopTest, TicksWrapModulo2To32) {
  FakeLoop loop(0xFFFFFFF0u);
  std::vector<std::uint32_t> seen;
  // Numerically smaller than the starting tick, yet 32 ms ahead of it: 16 ms to the wrap and 16
  // after it. The timer ticks at 4 and at 24, which is also the last instant of the run and still
  // counts.
  loop.postAt(0x00000010u, [&] { seen.push_back(loop.tickCount()); });
  loop.addTimer(
      20, [] { return true; }, [&] { seen.push_back(loop.tickCount()); });
  loop.runFor(40);
  EXPECT_EQ(loop.tickCount(), 0x00000018u);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0x00000004u, 0x00000010u, 0x00000018u}));
  const std::uint32_t before = loop.tickCount();
  loop.waitForEvents(before + 7);
  EXPECT_EQ(loop.tickCount() - before, 7u);
}

TEST(FakeLoopTest, SetTickMovesTheReadingNotThePendingEvents) {
  FakeLoop loop(100);
  std::uint32_t ranAt = 0;
  loop.postAt(150, [&] { ranAt = loop.tickCount(); });
  // The event remains 50 ms away although the reading jumps. Counting 50 on from 0xFFFFFFFF wraps
  // to 49, or 0x31.
  loop.setTick(0xFFFFFFFFu);
  loop.runFor(60);
  EXPECT_EQ(ranAt, 0x00000031u) << "due 50 ms after posting";
  EXPECT_EQ(loop.tickCount(), 0x0000003Bu);
}

}  // namespace
}  // namespace morvane
