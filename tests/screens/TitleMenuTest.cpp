/*
 * Checks the title picture, the change from it to the menu, and how the menu answers the pointer,
 * clicks and keys. The tests drive a ScreenDesk: they build the title, call ShowMenu or send form
 * events, then read pixels, control states and the shared state `s`. Where printing matters, a
 * PixelSurface is put in place of a desk picture and its log of prints is read; elsewhere the
 * desk's own pictures are compared. Time is the desk loop's tick count, which ShowMenu moves
 * forward while it reveals the menu.
 */
#include "screens/TitleMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/screens/ScreenDesk.h"

namespace morvane::test {
namespace {

// Colour of the innermost ring, which is the word itself as it finally stands.
constexpr Color Pale = 0xE0E8E0;

// The green part grows by one per pixel of distance from the nearest edge and stops at 63 steps.
// At (100, 90) the distances are 100, 90, 139 and 93; the least, 90, is capped to 63, giving
// 0x004000 + 0x3F00 = 0x007F00. The whole picture can be compared because PixelSurface logs the
// title's text without changing pixels.
TEST(TitlePicture, IsAGreenGradientTowardsTheMiddle) {
  ScreenDesk d;
  PixelSurface back(240, 184, 0);
  d.desk.ports().picBack = &back;
  // Values a title must not keep, so that the last three checks show BuildTitle resetting them.
  d.s.Mode = Mode::Menu;
  d.s.HoverButton = 1;
  d.s.HoverX = 5;
  d.menu.BuildTitle();
  for (int y = 0; y < 184; ++y) {
    for (int x = 0; x < 240; ++x) {
      const int edge = std::min({x, y, 239 - x, 183 - y});
      ASSERT_EQ(back.pixel(x, y), 0x004000 + std::min(edge, 63) * 0x100) << x << "," << y;
    }
  }
  EXPECT_EQ(back.pixel(0, 0), 0x004000);
  EXPECT_EQ(back.pixel(100, 90), 0x007F00);
  EXPECT_EQ(d.s.Mode, Mode::Title);
  EXPECT_EQ(d.s.HoverButton, -1);
  EXPECT_EQ(d.s.HoverX, -1);
}

TEST(TitlePicture, PrintsTheWordInRingsThenTheNotes) {
  ScreenDesk d;
  PixelSurface back(240, 184, 0);
  // Odd sizes fix the rounding as well: the expected positions take off 130 for half of 261 and 34
  // for half of 69.
  back.extent = [](const std::string&, double) { return TextExtent{261, 69}; };
  d.desk.ports().picBack = &back;
  d.menu.BuildTitle();
  const auto& p = back.prints;
  // The rings print the word 15² + 13² + 11² + 9² + 7² + 5² + 3² + 1² = 680 times, and the two
  // notes make 682.
  ASSERT_EQ(p.size(), 682u);
  // Ring 0 first, its corner offset (-7, -7); ring 7 last, at the centre.
  EXPECT_EQ(p[0].x, 120 - 7 - 130);
  EXPECT_EQ(p[0].y, 72 - 7 - 34);
  EXPECT_EQ(rgbOf(p[0].colour), 0x004000u);
  EXPECT_EQ(p[0].size, 48);
  EXPECT_EQ(p[679].x, 120 - 130);
  EXPECT_EQ(p[679].y, 72 - 34);
  EXPECT_EQ(p[679].colour, Pale + PaletteFlag);
  // From ring to ring red and blue rise by 0x20 and green by 0x18, from the gradient's edge colour
  // up to Pale.
  const Color rings[] = {0x004000, 0x205820, 0x407040, 0x608860,
                         0x80A080, 0xA0B8A0, 0xC0D0C0, 0xE0E8E0};
  std::size_t at = 0;
  for (int i = 0; i < 8; ++i) {
    // Ring i covers a square of offsets from -(7 - i) to 7 - i: 15 by 15 for ring 0, a single
    // print for ring 7. Later rings print over earlier ones, so their order decides what remains
    // visible.
    const int side = 15 - 2 * i;
    for (int n = 0; n < side * side; ++n, ++at) {
      ASSERT_EQ(rgbOf(p[at].colour), static_cast<std::uint32_t>(rings[i])) << at;
      ASSERT_EQ(p[at].text, "Morvane");
    }
  }
  EXPECT_EQ(p[680].text, "TM");
  // The mark is set by its right end: a width of 261 taken from 224 starts it left of the picture.
  EXPECT_EQ(p[680].x, 224 - 261);
  EXPECT_EQ(p[680].size, 9);
  EXPECT_EQ(rgbOf(p[680].colour), 0xFFFFFFu);
  EXPECT_EQ(p[681].text, "Click Window to Menu");
  EXPECT_EQ(p[681].x, 120 - 130);
  EXPECT_EQ(p[681].y, 136 - 34);
  EXPECT_EQ(p[681].size, 16);
  EXPECT_EQ(rgbOf(p[681].colour), 0x00FFFFu);
}

TEST(TitlePicture, TheWordStandsPaleInsideADarkeningHalo) {
  ScreenDesk d;
  d.menu.BuildTitle();
  const QtSurface& back = d.desk.picBack();
  // Starting bounds lie outside the picture, so the first pale pixel replaces all four. With no
  // pale pixel they would stay, and the count check stops the test before they are used.
  int count = 0, minX = 999, maxX = -1, minY = 999, maxY = -1;
  for (int y = 0; y < 184; ++y)
    for (int x = 0; x < 240; ++x)
      if (back.pixel(x, y) == Pale) {
        ++count;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GT(count, 500);
  EXPECT_NEAR((minX + maxX) / 2.0, 120, 4);
  EXPECT_GE(minY, 30);
  EXPECT_LE(maxY, 110);
  // Next to the word the halo is one ring darker.
  int halo = 0;
  // The outermost pixels are left out so that x + dx and y + dy stay inside the picture.
  for (int y = 1; y < 183; ++y)
    for (int x = 1; x < 239; ++x) {
      if (back.pixel(x, y) != Pale) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const Color c = back.pixel(x + dx, y + dy);
          // White belongs to the mark printed after the rings, which may touch the word.
          if (c == Pale || c == 0xFFFFFF) continue;
          // Ring 6 prints the word at offsets -1 to 1 both ways, so it covers all eight neighbours
          // of a pale pixel before ring 7 paints the word on top.
          ASSERT_EQ(c, 0xC0D0C0) << x + dx << "," << y + dy;
          ++halo;
        }
    }
  EXPECT_GT(halo, 0);
}

// Starts each test on the title with a sheet whose pixels name their icon and offset, so an icon
// taken from the wrong cell or drawn a pixel off fails the comparison.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    paintSheet(d.desk.picChara());
    d.menu.BuildTitle();
  }

  // Call it before ShowMenu, which works out the items from these two fields: the name enables
  // items 1 and 2, the record item 3.
  void enableAll() {
    d.s.MyName = "Alice";
    d.s.SavedRecord = "0AB";
  }

  // The hover caption area shows band `band` of the caption strip.
  ::testing::AssertionResult captionShows(int band) {
    // Band 0 holds no caption and item i has band i + 1, so a selection of -1 leads to band 0 by
    // the same sum. Columns 56 to 183 of the strip are compared.
    return sameBlock(d.desk.screen(), 56, 136, d.desk.picAction(), 56, 24 * band, 128, 24);
  }

  ScreenDesk d;
};

TEST_F(MenuTest, LeavingTheTitleClearsTheWindowAndShowsThePanelControls) {
  // Everything set here is the opposite of what the menu should leave, so a control that ShowMenu
  // forgets is noticed.
  d.desk.screen().fillRect(0, 0, 383, 263, 0x0000FF);
  d.desk.lblState(2).setCaption("12");
  d.desk.mnGam(1).setChecked(true);
  d.desk.mnDcn().setEnabled(true);
  d.s.Selected = 2;
  const std::uint32_t start = d.loop.tickCount();
  d.menu.ShowMenu();
  // ShowMenu returns after the reveal is over, having run the loop for 400 ticks.
  EXPECT_EQ(d.loop.tickCount(), start + 400);
  EXPECT_EQ(d.s.Mode, Mode::Menu);
  EXPECT_EQ(d.s.Selected, -1);
  EXPECT_EQ(d.desk.screen().pixel(383, 263), BackColor);
  // Column 240 is the first one right of the 240 pixel wide picture, so the clearing has to reach
  // beyond it.
  EXPECT_EQ(d.desk.screen().pixel(240, 0), BackColor);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(d.desk.frameLine(i).visible()) << i;
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(d.desk.lblState(i).visible()) << i;
    EXPECT_EQ(d.desk.lblState(i).caption(), "") << i;
  }
  EXPECT_TRUE(d.desk.txtSpeak().visible());
  EXPECT_FALSE(d.desk.mnDcn().enabled());
  EXPECT_FALSE(d.desk.mnGam(1).checked());
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::Arrow);
}

TEST_F(MenuTest, WithoutNameOrRecordOnlyTheEntryIconIsDrawn) {
  d.menu.ShowMenu();
  const QtSurface& back = d.desk.picBack();
  EXPECT_TRUE(d.desk.mnGam(0).enabled());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(d.desk.mnGam(i).enabled()) << i;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(d.desk.mnGam(i).visible()) << i;
  // Icon i starts at x = 6 + 60 * i, y = 80 and is 48 by 40, which puts the last pixel of icon 0
  // at (53, 119).
  EXPECT_EQ(back.pixel(6, 80), iconColour(0, 0, 0));
  EXPECT_EQ(back.pixel(53, 119), iconColour(0, 47, 39));
  for (int i = 1; i < 4; ++i)
    for (int v = 0; v < 40; ++v)
      for (int u = 0; u < 48; ++u) ASSERT_EQ(back.pixel(6 + 60 * i + u, 80 + v), BackColor) << i;
  // The window shows the same icons and heading after the reveal, the
  // heading's brackets whole down to their ends two rows below it.
  EXPECT_TRUE(sameBlock(d.desk.screen(), 0, 38, back, 0, 38, 240, 22));
  EXPECT_TRUE(sameBlock(d.desk.screen(), 0, 80, back, 0, 80, 240, 40));
  EXPECT_EQ(d.desk.screen().pixel(6, 80), iconColour(0, 0, 0));

  // S, C and R do nothing and keep quiet; pointing at their columns shows
  // nothing.
  for (int key : {83, 67, 82, 88}) d.Form_KeyDown(key, 0);
  EXPECT_EQ(d.desk.shell().beepCount(), 0);
  EXPECT_TRUE(d.procs.answers.empty());
  d.pointAt(70, 100);
  d.pointAt(190, 110);
  EXPECT_EQ(d.s.Selected, -1);
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::Arrow);
  EXPECT_TRUE(captionShows(0));
}

TEST_F(MenuTest, NameAndRecordEnableTheirItems) {
  d.s.MyName = "Alice";
  d.menu.ShowMenu();
  EXPECT_TRUE(d.desk.mnGam(1).enabled());
  EXPECT_TRUE(d.desk.mnGam(2).enabled());
  EXPECT_FALSE(d.desk.mnGam(3).enabled());
  EXPECT_EQ(d.desk.picBack().pixel(66, 80), iconColour(1, 0, 0));
  EXPECT_EQ(d.desk.picBack().pixel(126, 80), iconColour(2, 0, 0));
  EXPECT_EQ(d.desk.picBack().pixel(186, 80), BackColor);

  // A second ShowMenu has to work out the items afresh: item 1 goes off again while item 3 comes
  // on.
  d.s.MyName.clear();
  d.s.SavedRecord = "0AB";
  d.menu.ShowMenu();
  EXPECT_FALSE(d.desk.mnGam(1).enabled());
  EXPECT_TRUE(d.desk.mnGam(3).enabled());
  EXPECT_EQ(d.desk.picBack().pixel(186, 80), iconColour(3, 0, 0));
}

TEST_F(MenuTest, CaptionStripHoldsEachCaptionCentredInItsBand) {
  PixelSurface action(240, 184, 0);
  d.desk.ports().picAction = &action;
  d.menu.ShowMenu();
  ASSERT_EQ(action.prints.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const Print& p = action.prints[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.text, d.s.Captions[static_cast<std::size_t>(i)]);
    EXPECT_DOUBLE_EQ(p.x, 120 - action.extent(p.text, 16).width / 2);
    // Caption 0 stands at y 24 and caption 3 at 96, which leaves the first 24 rows free for the
    // band shown when nothing is selected.
    EXPECT_EQ(p.y, 24 * i + 24);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(p.colour, d.s.Palette[static_cast<std::size_t>(i)] + PaletteFlag);
  }
  EXPECT_EQ(action.pixel(0, 0), BackColor);
  EXPECT_EQ(action.pixel(239, 183), BackColor);
}

// A zone reaches six pixels beyond its icon on all sides: columns are 60 wide, so x 59 is item 0
// and x 60 item 1, and rows run from 74 to 125. Points at y 73 and 126, or at x 250 beyond the
// fourth column, select nothing.
TEST_F(MenuTest, HotZonesFollowTheIconColumnsAndRows) {
  enableAll();
  d.menu.ShowMenu();
  struct Case {
    int x, y, item;
  };
  for (const Case& c :
       {Case{59, 100, 0}, Case{60, 100, 1}, Case{100, 73, -1}, Case{100, 125, 1}, Case{100, 74, 1},
        Case{100, 126, -1}, Case{250, 100, -1}, Case{239, 100, 3}, Case{0, 74, 0}}) {
    d.pointAt(c.x, c.y);
    EXPECT_EQ(d.s.Selected, c.item) << c.x << "," << c.y;
    EXPECT_TRUE(captionShows(c.item + 1)) << c.x << "," << c.y;
    EXPECT_EQ(d.desk.shell().pointer(), c.item >= 0 ? Pointer::UpArrow : Pointer::Arrow);
  }
  // The panel's own hit test must not claim a point that belongs to menu item 0.
  EXPECT_EQ(Drawing::ButtonIndexAt(0, 74), -1);
}

TEST_F(MenuTest, MovingWithinOneIconDoesNotRedrawTheCaption) {
  enableAll();
  d.menu.ShowMenu();
  d.pointAt(130, 100);
  ASSERT_EQ(d.s.Selected, 2);
  // Marks the caption area. Both x 130 and x 170 fall in column 2, so the mark must survive the
  // move between them.
  d.desk.screen().fillRect(56, 136, 183, 159, 0x0000FF);
  d.pointAt(170, 80);
  EXPECT_EQ(d.desk.screen().pixel(100, 140), 0x0000FF);
  d.pointAt(170, 20);
  EXPECT_EQ(d.s.Selected, -1);
  EXPECT_TRUE(captionShows(0));
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::Arrow);
}

TEST_F(MenuTest, APointerRestingOnAnIconDuringTheRevealShowsNothingUntilItMoves) {
  enableAll();
  // ShowMenu runs the loop during its 400 ticks, so these calls at 100 and 150 come in the middle
  // of the reveal.
  d.loop.postAt(d.loop.tickCount() + 100, [&] { d.pointAt(70, 100); });
  d.loop.postAt(d.loop.tickCount() + 150, [&] {
    d.Form_MouseDown(MouseButton::Left, 0, 70, 100);
    d.Form_KeyDown(69, 0);
  });
  d.menu.ShowMenu();
  EXPECT_EQ(d.s.Selected, -1);
  EXPECT_TRUE(captionShows(0));
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::Arrow);
  // A click acts on the selection and not on its own position; with no move since the reveal
  // nothing is selected, so nothing is chosen.
  d.Form_MouseDown(MouseButton::Left, 0, 70, 100);
  EXPECT_TRUE(d.procs.answers.empty());
  EXPECT_EQ(d.desk.shell().beepCount(), 0);

  // One pixel of movement is enough to select the item, and then the right button chooses it too.
  d.pointAt(71, 100);
  EXPECT_EQ(d.s.Selected, 1);
  EXPECT_TRUE(captionShows(2));
  d.s.DlgState = 7;
  d.Form_MouseDown(MouseButton::Right, 0, 71, 100);
  EXPECT_EQ(d.procs.answers, std::vector<bool>{false});
  EXPECT_EQ(d.s.DlgState, Dlg::None);
  EXPECT_EQ(d.s.Selected, 1);
}

TEST_F(MenuTest, LetterKeysChooseEnabledItemsWithABeep) {
  enableAll();
  d.menu.ShowMenu();
  struct Case {
    int key, item;
  };
  // The codes are the letters E, S, C and R.
  for (const Case& c : {Case{69, 0}, Case{83, 1}, Case{67, 2}, Case{82, 3}}) {
    // Undoes the choice of the round before, so that each key is judged on its own.
    d.s.Mode = Mode::Menu;
    d.s.Selected = Role::None;
    d.s.DlgState = 5;
    d.procs.answers.clear();
    const int before = d.desk.shell().beepCount();
    d.Form_KeyDown(c.key, ShiftState::Shift);
    EXPECT_EQ(d.desk.shell().beepCount(), before + 1) << c.key;
    EXPECT_EQ(d.s.Selected, c.item);
    EXPECT_EQ(d.s.DlgState, Dlg::None);
    EXPECT_EQ(d.procs.answers, std::vector<bool>{false});
  }
}

TEST_F(MenuTest, AnyClickOrKeyOrTheMenuTitleLeavesTheTitle) {
  d.Form_KeyDown(65, 0);
  EXPECT_EQ(d.s.Mode, Mode::Menu);
  // The key is used up by leaving the title; it chooses no item and gives no beep.
  EXPECT_TRUE(d.procs.answers.empty());
  EXPECT_EQ(d.desk.shell().beepCount(), 0);

  ScreenDesk other;
  other.menu.BuildTitle();
  other.Form_MouseDown(MouseButton::Right, 0, 5, 5);
  EXPECT_EQ(other.s.Mode, Mode::Menu);

  ScreenDesk third;
  third.menu.BuildTitle();
  third.Mn_mnu_Click();
  EXPECT_EQ(third.s.Mode, Mode::Menu);
  // On the menu, opening the menu title redraws nothing.
  const std::uint32_t now = third.loop.tickCount();
  third.desk.screen().fillRect(0, 0, 10, 10, 0x0000FF);
  third.Mn_mnu_Click();
  // A second reveal would have moved the clock on, and a redraw would have painted over the mark.
  EXPECT_EQ(third.loop.tickCount(), now);
  EXPECT_EQ(third.desk.screen().pixel(5, 5), 0x0000FF);
}

}  // namespace
}  // namespace morvane::test
