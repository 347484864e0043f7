/*
 * Checks where labels, buttons and masked images land on the picture, and how WaitFrame keeps
 * frames on an even time grid. The fixture runs Drawing on in-memory surfaces and a scripted
 * clock, which it reaches through Ports; results are read back as pixels, recorded prints and the
 * LastTick, Mode and ButtonCount fields of MatchState. Two further tests run WaitFrame on
 * FakeLoop, where time moves on as events are handled. The last part measures real text on a Qt
 * surface to check how Fitted shortens it.
 */
#include "screens/Drawing.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeLoop.h"
#include "tests/screens/TestKit.h"

namespace morvane::test {
namespace {

// A known fill for picBack, so that pixels a draw must leave alone can be checked afterwards.
constexpr Color Bar = 0x123456;

class DrawingTest : public ::testing::Test {
 protected:
  // The drawing member is already built when this body fills in ports, so the tests depend on
  // Drawing looking its ports up when it draws and not copying them at construction.
  DrawingTest() {
    paintSheet(sheet);
    back.fillRect(0, 0, 239, 183, Bar);
    ports.picBack = &back;
    ports.picAction = &action;
    ports.picChara = &sheet;
    ports.clock = &time;
    ports.pump = &time;
  }

  MatchState s;
  PixelSurface back{240, 184, BackColor};
  PixelSurface action{240, 184, BackColor};
  PixelSurface sheet{Sprites::SheetWidth, Sprites::SheetHeight, 0};
  // Serves as both clock and event pump, so its one log shows readings, event runs and waits in
  // the order they happened.
  ScriptedTime time;
  Ports ports;
  // Stays last, since members are built in order of declaration and this one takes s and ports.
  Drawing drawing{s, ports};
};

struct LabelCase {
  // The extent that the measurement is made to return; fractions test the rounding.
  double w, h;
  int x, y, anchor;
  double left, top;
};

TEST_F(DrawingTest, DrawLabelPlacesTheTextByItsAnchorInWholePixels) {
  const LabelCase cases[] = {
      {101, 64, 120, 72, 1, 70, 40},      // centred: x - 101 \ 2
      {101, 64, 224, 72, 2, 123, 40},     // right edge exactly at x
      {101, 64, 16, 72, 0, 16, 40},       // left edge at x
      {100.6, 63.5, 120, 72, 1, 70, 40},  // 101 \ 2 and 64 \ 2 after rounding
      {100.4, 64, 224, 72, 2, 124, 40},   // 200.8 rounds to 201, halved to 100
      {7, 13, 50, 50, 1, 47, 44},         // odd extents drop the remainder
  };
  for (const LabelCase& c : cases) {
    back.prints.clear();
    // The rule holds c by reference, so it serves only the draw made in this pass of the loop.
    back.extent = [&](const std::string&, double) { return TextExtent{c.w, c.h}; };
    drawing.DrawLabel(c.x, c.y, c.anchor, 48, 0x00FF00, "Morvane");
    ASSERT_EQ(back.prints.size(), 1u);
    EXPECT_EQ(back.prints[0].x, c.left) << c.w << " anchor " << c.anchor;
    EXPECT_EQ(back.prints[0].y, c.top) << c.h;
    EXPECT_EQ(back.prints[0].text, "Morvane");
  }
}

TEST_F(DrawingTest, DrawLabelLeavesItsSizeAndFlaggedColourSet) {
  drawing.DrawLabel(120, 72, 1, 48, 0x00FF00, "x");
  EXPECT_EQ(back.prints.at(0).size, 48);
  EXPECT_EQ(back.fontSize(), 48);
  // The colour reads back as the one passed in with 0x02000000 added.
  EXPECT_EQ(back.textColor(), 0x0200FF00);
  // The text was measured at the new size.
  back.extent = [](const std::string&, double points) { return TextExtent{points, 10}; };
  // The rule makes the width equal to the font size. At 9 points the text starts at 100 - 9 = 91;
  // measured at the 48 points left from before, it would start at 52.
  drawing.DrawLabel(100, 50, 2, 9, 0xFFFFFF, "TM");
  EXPECT_EQ(back.prints.at(1).x, 91);
}

// The face of button `face` stands at (x, 160) of picBack.
::testing::AssertionResult faceAt(const PixelSurface& surface, int face, int x) {
  for (int v = 0; v < 24; ++v)
    for (int u = 0; u < 48; ++u)
      if (surface.pixel(x + u, 160 + v) != faceColour(face, u, v))
        return ::testing::AssertionFailure() << "pixel (" << x + u << "," << 160 + v << ")";
  return ::testing::AssertionSuccess();
}

TEST_F(DrawingTest, ShowButtonsPutsTheLowestBitRightmost) {
  struct Case {
    int mask, right, left, count;
  };
  // Bit n of the mask stands for face n. 24 is 8 + 16, so face 3 goes rightmost and face 4 beside
  // it. 5 sets bits 0 and 2, and the unset bit between them leaves no gap. A left of -1 means
  // there is no second button.
  for (const Case& c : {Case{24, 3, 4, 2}, Case{6, 1, 2, 2}, Case{5, 0, 2, 2}, Case{1, 0, -1, 1}}) {
    // Wipes the faces of the mask before, which could otherwise pass for newly drawn ones.
    back.fillRect(0, 0, 239, 183, Bar);
    drawing.ShowButtons(c.mask);
    EXPECT_EQ(s.ButtonCount, c.count) << c.mask;
    EXPECT_TRUE(faceAt(back, c.right, 192)) << c.mask;
    if (c.left >= 0) {
      EXPECT_TRUE(faceAt(back, c.left, 144)) << c.mask;
    }
  }
}

TEST_F(DrawingTest, ShowButtonsWithOneButtonLeavesTheRestOfTheBar) {
  drawing.ShowButtons(4);
  EXPECT_EQ(s.ButtonCount, 1);
  EXPECT_TRUE(faceAt(back, 2, 192));
  // One button covers x 192 to 239, so the columns left of it must still hold the fill.
  for (int y = 160; y < 184; ++y)
    for (int x = 0; x < 192; ++x) ASSERT_EQ(back.pixel(x, y), Bar) << x << "," << y;
  // Nothing above the bar is touched.
  for (int x = 0; x < 240; ++x) ASSERT_EQ(back.pixel(x, 159), Bar);
}

TEST_F(DrawingTest, ShowButtonsBuildsThreeHoverStripsWithOutlines) {
  drawing.ShowButtons(24);
  // Strip s has its outline at x 96 - 48 * s. Strip 1 outlines columns 48 to 95, the rightmost
  // button, and strip 2 columns 0 to 47, the one beside it. Strip 0 has it at 96 to 143, so the 96
  // columns compared here show no outline. The parameter s hides the fixture's match state.
  auto isOutline = [](int s, int x, int y) {
    const int x1 = 96 - 48 * s, x2 = 143 - 48 * s, y1 = 0, y2 = 23;
    return ((x == x1 || x == x2) && y >= y1 && y <= y2) ||
           ((y == y1 || y == y2) && x >= x1 && x <= x2);
  };
  for (int s = 0; s < 3; ++s) {
    for (int v = 0; v < 24; ++v) {
      for (int u = 0; u < 96; ++u) {
        // Column u of a strip is a copy of column 144 + u of the button bar, except where the
        // outline covers it.
        const Color want = isOutline(s, u, v) ? 0xFFFFFF : back.pixel(144 + u, 160 + v);
        ASSERT_EQ(action.pixel(u, 24 * s + v), want) << "strip " << s << " at " << u << "," << v;
      }
    }
  }
  // Strip 0's outline lies beside the 96 columns that are read.
  EXPECT_EQ(action.pixel(96, 0), 0xFFFFFF);
  EXPECT_EQ(action.pixel(143, 23), 0xFFFFFF);
  EXPECT_EQ(action.pixel(120, 12), BackColor);
  // Rows below the strips keep what they held.
  EXPECT_EQ(action.pixel(10, 72), BackColor);
}

TEST_F(DrawingTest, ButtonIndexAtCountsFromTheRight) {
  struct Case {
    int x, y, index;
  };
  // The results follow (239 - x) / 48 rounded down: 192 gives 47 / 48 = 0, 191 gives 48 / 48 = 1
  // and 0 gives 239 / 48 = 4. A y outside 160 to 183 gives -1.
  for (const Case& c : {Case{191, 170, 1}, Case{192, 170, 0}, Case{239, 183, 0}, Case{144, 160, 1},
                        Case{143, 160, 2}, Case{96, 170, 2}, Case{0, 170, 4}, Case{200, 159, -1},
                        Case{200, 184, -1}, Case{200, -5, -1}}) {
    EXPECT_EQ(Drawing::ButtonIndexAt(c.x, c.y), c.index) << c.x << "," << c.y;
  }
  // Right of the bar the index falls below -1 as x grows, so callers must test for less than zero
  // and not for -1 alone.
  EXPECT_LT(Drawing::ButtonIndexAt(250, 170), 0);
  EXPECT_EQ(Drawing::ButtonIndexAt(240, 170), -1);  // rounds down, not toward zero
  EXPECT_EQ(Drawing::ButtonIndexAt(300, 170), -2);
}

TEST_F(DrawingTest, MaskedDrawShowsTheImageWhereTheMaskIsBlack) {
  // Mask: left half black, right half white; image: red on the left, black
  // on the right.
  sheet.fillRect(0, 48, 9, 71, 0x000000);
  sheet.fillRect(10, 48, 19, 71, 0xFFFFFF);
  sheet.fillRect(0, 0, 9, 23, 0x0000FF);
  sheet.fillRect(10, 0, 19, 23, 0x000000);
  back.fillRect(0, 0, 239, 183, 0x00FF00);
  // The image block starts at (0, 0) of the sheet and its mask at (0, 48), both 20 by 24. Drawn at
  // (30, 40), x 30 to 39 turns red and x 40 to 49 keeps the green.
  drawing.MaskedDraw(back, 30, 40, 0, 0, 0, 48, 20, 24);
  EXPECT_EQ(back.pixel(30, 40), 0x0000FF);
  EXPECT_EQ(back.pixel(39, 63), 0x0000FF);
  EXPECT_EQ(back.pixel(40, 40), 0x00FF00);
  EXPECT_EQ(back.pixel(49, 63), 0x00FF00);
  // The columns just outside the block, 50 and 29, must stay as they were.
  EXPECT_EQ(back.pixel(50, 40), 0x00FF00);
  EXPECT_EQ(back.pixel(29, 40), 0x00FF00);
}

TEST_F(DrawingTest, WaitFrameWaitsForTheDueTickThenStaysOnTheGrid) {
  s.LastTick = 1000;
  time.ticks = {1000, 1010, 1025};
  drawing.WaitFrame(20);
  EXPECT_EQ(s.Mode, Mode::Busy);
  // The last reading was 1025, yet LastTick moves by exactly one frame. The 5 ticks of lateness
  // shorten the next wait and do not add up.
  EXPECT_EQ(s.LastTick, 1020);
  // Every reading is followed by the events; every short reading by a sleep
  // until the frame is due: no busy loop.
  EXPECT_EQ(time.log, (std::vector<std::string>{"tick 1000", "events", "wait 1020", "tick 1010",
                                                "events", "wait 1020", "tick 1025", "events"}));
}

TEST_F(DrawingTest, WaitFrameStartsANewGridWhenMoreThanTwoFramesLate) {
  struct Case {
    std::uint32_t tick;
    std::int32_t last;
  };
  // With 20 ticks a frame, 1040 is exactly two frames after 1000 and still keeps the grid at 1020;
  // 1041 is one tick more, and the grid restarts at the reading.
  for (const Case& c : {Case{1020, 1020}, Case{1040, 1020}, Case{1041, 1041}, Case{1045, 1045}}) {
    s.LastTick = 1000;
    time.ticks = {c.tick};
    time.next = 0;
    drawing.WaitFrame(20);
    EXPECT_EQ(s.LastTick, c.last) << c.tick;
  }
}

TEST_F(DrawingTest, WaitFrameMeasuresAcrossTheCounterWrap) {
  s.LastTick = static_cast<std::int32_t>(0xFFFFFFF0u);
  // 0xFFFFFFF0 plus 20 wraps to 4. The first reading is 10 ticks in, so the frame is not due,
  // although as a plain number it is far above 4.
  time.ticks = {0xFFFFFFFAu, 4};
  drawing.WaitFrame(20);
  EXPECT_EQ(static_cast<std::uint32_t>(s.LastTick), 4u);
  EXPECT_EQ(time.log.at(2), "wait 4");
  // Far behind across the wrap: a new grid at the reading.
  s.LastTick = static_cast<std::int32_t>(0xFFFFFFF0u);
  // From 0xFFFFFFF0 to 100 is 116 ticks, more than the 40 of two frames.
  time.ticks = {100};
  time.next = 0;
  drawing.WaitFrame(20);
  EXPECT_EQ(s.LastTick, 100);
}

TEST_F(DrawingTest, WaitFrameTakesALastTickChangedByAHandler) {
  s.LastTick = 1000;
  time.ticks = {1030, 1045};
  int runs = 0;
  // The handler runs after the reading of 1030. Measured from 1000 the frame would be due, but
  // from 1025 only 5 ticks have passed, so LastTick has to be read again after the events.
  time.onEvents = [&] {
    if (runs++ == 0) s.LastTick = 1025;  // a nested animation moved the grid
  };
  drawing.WaitFrame(20);
  EXPECT_EQ(time.log.at(2), "wait 1045");
  EXPECT_EQ(s.LastTick, 1045);
}

TEST(WaitFrameOnTheFakeLoop, HandlesEventsPostedDuringTheWait) {
  FakeLoop loop(1000);
  MatchState s;
  Ports ports;
  ports.clock = &loop;
  ports.pump = &loop;
  Drawing drawing(s, ports);
  std::vector<std::uint32_t> seen;
  // The inner event is posted while the outer one runs and is handled at the same tick, which is
  // why 1005 is seen twice.
  loop.postAt(1005, [&] {
    seen.push_back(loop.tickCount());
    loop.post([&] { seen.push_back(loop.tickCount()); });
  });
  loop.postAt(1015, [&] { seen.push_back(loop.tickCount()); });
  s.LastTick = 1000;
  drawing.WaitFrame(20);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1005, 1005, 1015}));
  EXPECT_EQ(loop.tickCount(), 1020u);
  EXPECT_EQ(s.LastTick, 1020);
  EXPECT_EQ(s.Mode, Mode::Busy);
}

TEST(WaitFrameOnTheFakeLoop, FramesStayOnTheGridAcrossTheWrap) {
  FakeLoop loop(0xFFFFFFF0u);
  MatchState s;
  Ports ports;
  ports.clock = &loop;
  ports.pump = &loop;
  Drawing drawing(s, ports);
  s.LastTick = static_cast<std::int32_t>(loop.tickCount());
  // The frames end at 0xFFFFFFFA, 4 and 14: 30 ticks from 0xFFFFFFF0, which is 16 short of the
  // wrap.
  for (int i = 0; i < 3; ++i) drawing.WaitFrame(10);
  EXPECT_EQ(loop.tickCount(), 14u);
  EXPECT_EQ(s.LastTick, 14);
}

}  // namespace
}  // namespace morvane::test

#include "platform/fake/GuiApplication.h"
#include "platform/qt/QtSurface.h"

namespace morvane::test {
namespace {

// The characters of a UTF-8 text, each whole.
std::vector<std::string> charactersOf(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    // Starting at 1 takes the lead byte and keeps the loop moving on any input. The bytes after it
    // of the form 10xxxxxx belong to the same character, so あ, stored as E3 81 82, gives 3.
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// A text too wide for its room keeps as many whole characters as leave room
// for the ellipsis; one that fits stays as it is.
TEST(DrawingFitted, ATextTooWideEndsAtAWholeCharacterWithAnEllipsis) {
  // Qt needs its GUI application object before fonts can be used.
  ensureGuiApplication();
  QtSurface surface(240, 184, 0);
  surface.setFontSize(16);
  const std::string ellipsis = "\u2026";
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"Ann", 208},
      {"ＷＷＷＷＷＷＷＷ", 208},
      {"ＷＷＷＷＷＷＷＷＷＷＷＷ", 208},
      {"ＷＷＷＷＷＷＷＷ", 129},
      {"aあbいcうdえeおfかgきhくiけjこ", 100},
      {std::string(300, 'M'), 208},
      {"名前名前", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    const std::string fitted = Drawing::Fitted(surface, c.text, c.width);
    // Whether a text fits depends on the font in use, so the measurement decides which branch
    // applies, not the table.
    if (surface.measureText(c.text).width <= c.width) {
      EXPECT_EQ(fitted, c.text);
      continue;
    }
    // Without this check a shorter result would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(fitted.size(), ellipsis.size());
    ASSERT_EQ(fitted.substr(fitted.size() - ellipsis.size()), ellipsis);
    const std::string kept = fitted.substr(0, fitted.size() - ellipsis.size());
    const std::vector<std::string> all = charactersOf(c.text);
    const std::vector<std::string> whole = charactersOf(kept);
    // Also keeps all[whole.size()] at the end within the vector.
    ASSERT_LT(whole.size(), all.size());
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i], all[i]);
    EXPECT_LE(surface.measureText(fitted).width, c.width);
    // One character more would not fit.
    EXPECT_GT(surface.measureText(kept + all[whole.size()] + ellipsis).width, c.width);
  }
}

}  // namespace
}  // namespace morvane::test
