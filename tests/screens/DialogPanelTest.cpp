/*
 * Checks the dialog panels: what ShowDialog() composes on picBack for a DlgState, how the panel
 * slides onto the screen, and how pointer, clicks and keys become yes or no answers. Tests of the
 * content mostly swap picBack for a PixelSurface that records each print, while tests of the
 * motion read the desk's own surfaces. ShowDialog() runs the loop through the whole slide and
 * returns once the panel stands, so anything meant to happen during the slide is posted to the
 * loop before the call. The panel measures 240 x 184, with its button bar from y 160 down.
 */
#include "screens/DialogPanel.h"

#include <gtest/gtest.h>

#include "tests/screens/ScreenDesk.h"

namespace morvane::test {
namespace {

constexpr Color White = 0xFFFFFF;

// Starts as a server in the menu with fixed names and addresses, because the expected panel texts
// contain them. A test that needs other values sets them before showing the panel.
class DialogPanelTest : public ::testing::Test {
 protected:
  DialogPanelTest() {
    // Comes before any panel is shown: the tests compare drawn pixels with faceColour() and
    // iconColour().
    paintSheet(d.desk.picChara());
    d.s.Mode = Mode::Menu;
    d.s.Selected = Role::Server;
    d.s.PeerName = "Bob";
    d.s.PeerAddress = "10.0.0.2";
    d.s.MyAddress = "10.0.0.1";
  }

  // Shows the panel of state on a picBack that records its text.
  void showRecorded(int state) {
    // A new surface for each call, so prints holds this panel's text alone. The port gets a raw
    // pointer, so the recorder is a fixture member that outlives the call. References into the
    // previous recorder end here.
    recorder = std::make_unique<PixelSurface>(240, 184, BackColor);
    d.desk.ports().picBack = recorder.get();
    d.s.DlgState = static_cast<std::int16_t>(state);
    d.panel.ShowDialog();
  }

  // Leaves picBack as it is: the desk's own surface, unless the test put a recorder there earlier.
  void show(int state) {
    d.s.DlgState = static_cast<std::int16_t>(state);
    d.panel.ShowDialog();
  }

  ScreenDesk d;
  std::unique_ptr<PixelSurface> recorder;
};

// One printed line of a panel: its line number, size, palette entry,
// anchor and text.
struct Line {
  int line;
  double size;
  // An index into the state's Palette, not a colour value.
  int colour;
  // 0 starts the text at x 16, 1 centres it on x 120, 2 ends it at x 224.
  int anchor;
  std::string text;
};

// The right face is expected at x 192 and the left one at x 144; left also decides whether
// ButtonCount must be 2 or 1.
struct PanelCase {
  int state;
  std::vector<Line> lines;
  int right;  // button face on the right
  int left;   // button face on the left, -1 for none
};

const std::vector<PanelCase>& panelCases() {
  static const std::vector<PanelCase> cases = {
      {1,
       {{0, 9, 5, 0, "名前を入力してください。"},
        {1, 9, 5, 0, "（半角英数８文字まで）"},
        {3, 9, 5, 0, "            名前"}},
       0,
       2},
      {2,
       {{0, 9, 5, 0, "この端末のＩＰアドレスは"},
        {1, 16, 1, 1, "10.0.0.1"},
        {2, 9, 5, 2, "です。"},
        {4, 9, 5, 2, "サーバー待機中．．．"}},
       2,
       -1},
      {3,
       {{0, 16, 0, 0, "Bob"},
        {1, 9, 0, 0, "(10.0.0.2)"},
        {2, 9, 5, 2, "から対戦要求を受けました。"},
        {4, 9, 5, 2, "対戦を始めますか？"}},
       3,
       4},
      {4,
       {{0, 16, 4, 0, "Bob"},
        {1, 9, 4, 0, "(10.0.0.2)"},
        {2, 9, 5, 2, "は、対戦要求をキャンセルしました。"},
        {4, 9, 5, 2, "接続を終了します。"}},
       0,
       -1},
      {5,
       {{0, 9, 5, 0, "接続するＩＰアドレスを入力してください。"}, {3, 9, 5, 0, "        アドレス"}},
       0,
       2},
      {6, {{1, 16, 2, 1, "10.0.0.2"}, {2, 9, 5, 2, "に接続中．．．"}}, 2, -1},
      {7, {{1, 16, 4, 1, "10.0.0.2"}, {2, 9, 5, 2, "への接続に失敗しました。"}}, 1, 2},
      {8,
       {{0, 16, 0, 0, "Bob"},
        {1, 9, 0, 0, "(10.0.0.2)"},
        {2, 9, 5, 2, "への接続に成功しました。"},
        {4, 9, 5, 2, "応答を待ちます。"}},
       2,
       -1},
      {9,
       {{0, 16, 4, 0, "Bob"},
        {1, 9, 4, 0, "(10.0.0.2)"},
        {2, 9, 5, 2, "への対戦要求は拒否されました。"}},
       0,
       -1},
      {10,
       {{0, 16, 4, 0, "Bob"},
        {1, 9, 4, 0, "(10.0.0.2)"},
        {2, 9, 5, 2, "は接続を切断しました。"},
        {4, 9, 5, 2, "対戦を終了します。"}},
       0,
       -1},
      {11,
       {{0, 9, 5, 0, "今回の対戦内容を、"}, {1, 9, 5, 0, "レヴューバッファに保存しますか？"}},
       3,
       4},
      {12, {{0, 9, 5, 0, "チャットの内容を、"}, {1, 9, 5, 0, "ファイルに保存しますか？"}}, 3, 4},
      {13,
       {{0, 16, 0, 0, "Bob"},
        {1, 9, 0, 0, "(10.0.0.2)"},
        {2, 9, 5, 2, "と、もう一度対戦しますか？"}},
       3,
       4},
      {14,
       {{0, 16, 0, 0, "Bob"}, {1, 9, 0, 0, "(10.0.0.2)"}, {2, 9, 5, 2, "の応答を待ちます。"}},
       2,
       -1},
      {15,
       {{0, 16, 4, 0, "Bob"},
        {1, 9, 4, 0, "(10.0.0.2)"},
        {2, 9, 5, 2, "は接続を切断しました。"},
        {4, 9, 5, 2, "対戦を終了します。"}},
       0,
       -1},
      {18,
       {{0, 9, 5, 0, "ダイヤルアップなどで、"}, {1, 9, 5, 0, "ネットワークに接続してください。"}},
       1,
       2},
  };
  return cases;
}

::testing::AssertionResult faceAt(const Surface& surface, int face, int x) {
  // A face is 48 x 24 pixels with its top at y 160, and every pixel must match; the first that
  // differs ends the search.
  for (int v = 0; v < 24; ++v)
    for (int u = 0; u < 48; ++u)
      if (surface.pixel(x + u, 160 + v) != faceColour(face, u, v))
        return ::testing::AssertionFailure() << "face " << face << " not at x " << x;
  return ::testing::AssertionSuccess();
}

TEST_F(DialogPanelTest, EveryPanelPrintsItsLinesAndButtons) {
  for (const PanelCase& c : panelCases()) {
    showRecorded(c.state);
    const std::vector<Print>& prints = recorder->prints;
    // Stops the test on a wrong count, because the loop below indexes prints by it. The extra one
    // is the caption.
    ASSERT_EQ(prints.size(), c.lines.size() + 1) << "state " << c.state;
    // The caption of the chosen role comes first.
    EXPECT_EQ(prints[0].text, "Play as Server");
    EXPECT_EQ(prints[0].x, 64);
    EXPECT_EQ(prints[0].y, 36);
    EXPECT_EQ(prints[0].size, 16);
    EXPECT_EQ(prints[0].colour, 0xC0C0FF);
    for (std::size_t n = 0; n < c.lines.size(); ++n) {
      const Line& want = c.lines[n];
      const Print& got = prints[n + 1];
      SCOPED_TRACE("state " + std::to_string(c.state) + " line " + std::to_string(want.line));
      EXPECT_EQ(got.text, want.text);
      EXPECT_EQ(got.size, want.size);
      EXPECT_EQ(got.colour, d.s.Palette[static_cast<std::size_t>(want.colour)]);
      const TextExtent ext = recorder->extent(got.text, got.size);
      // A print's y is its top edge, so half the text height is added to get the line's middle.
      EXPECT_DOUBLE_EQ(got.y + ext.height / 2, 80 + 16 * want.line);
      const double left = want.anchor == 0   ? 16
                          : want.anchor == 1 ? 120 - ext.width / 2
                                             : 224 - ext.width;
      EXPECT_DOUBLE_EQ(got.x, left);
    }
    EXPECT_EQ(d.s.ButtonCount, c.left >= 0 ? 2 : 1) << c.state;
    EXPECT_TRUE(faceAt(*recorder, c.right, 192)) << c.state;
    if (c.left >= 0) {
      EXPECT_TRUE(faceAt(*recorder, c.left, 144)) << c.state;
    } else {
      // The point (150,170) lies where a left button would stand, so plain background shows that
      // none was drawn.
      EXPECT_EQ(recorder->pixel(150, 170), BackColor) << c.state;
    }
  }
}

TEST_F(DialogPanelTest, ServerAskPanelMatchesTheWorkedExample) {
  // Whole-pixel text extents that differ by text, so that rounding would show.
  showRecorded(3);
  const auto& p = recorder->prints;
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[1].x, 16);
  // The text height is size * 4 / 3, which is 21.33 for size 16; half of it above the middle at 80
  // puts the top at 69.33.
  EXPECT_DOUBLE_EQ(p[1].y, 80 - 16 * 4.0 / 3.0 / 2);
  EXPECT_EQ(p[1].colour, 0xC0FFFF);
  EXPECT_EQ(p[2].colour, 0xC0FFFF);
  EXPECT_EQ(p[3].colour, 0xFFFFFF);
  // For a right-aligned line the end is fixed, not the start: x plus the width must give 224.
  EXPECT_DOUBLE_EQ(p[4].x + recorder->extent(p[4].text, 9).width, 224);
  // Frame, icon and bar.
  EXPECT_EQ(recorder->pixel(8, 8), 0x00FF00);
  EXPECT_EQ(recorder->pixel(231, 100), 0x00FF00);
  EXPECT_EQ(recorder->pixel(120, 177), 0x00FF00);
  // One pixel in from the corner is background again, so the frame is a single pixel thick.
  EXPECT_EQ(recorder->pixel(9, 9), BackColor);
  // The right button starts at (192,160), so screen point (231,177) is its pixel (39,17).
  EXPECT_EQ(recorder->pixel(231, 177), faceColour(3, 39, 17));  // the bar covers the corner
  // Samples the 48 x 40 icon at uneven steps instead of comparing all of its pixels.
  for (int v = 0; v < 40; v += 13)
    for (int u = 0; u < 48; u += 11)
      EXPECT_EQ(recorder->pixel(16 + u, 16 + v), iconColour(1, u, v));
}

TEST_F(DialogPanelTest, FractionalPositionsAreKept) {
  recorder = std::make_unique<PixelSurface>(240, 184, BackColor);
  // Replaced before ShowDialog() measures any text, which is why showRecorded() is not used. With
  // a width of 100.5 the centred line starts at 69.75 and the right-aligned one at 123.5; rounding
  // at any step would miss these.
  recorder->extent = [](const std::string&, double) { return TextExtent{100.5, 13}; };
  d.desk.ports().picBack = recorder.get();
  d.s.DlgState = 6;
  d.panel.ShowDialog();
  ASSERT_EQ(recorder->prints.size(), 3u);
  EXPECT_DOUBLE_EQ(recorder->prints[1].x, 16 + (208 - 100.5) / 2);
  EXPECT_DOUBLE_EQ(recorder->prints[1].y, 96 - 6.5);
  EXPECT_DOUBLE_EQ(recorder->prints[2].x, 16 + 208 - 100.5);
}

TEST_F(DialogPanelTest, NamesThatLookLikeCommandsArePrintedWhole) {
  showRecorded(3);
  // A copy, because the next showRecorded() destroys the recorder that owns the list.
  const std::vector<Print> plain = recorder->prints;
  for (const std::string name : {"ab:cd", "$4", ":&1:", "%40:!1"}) {
    d.s.PeerName = name;
    showRecorded(3);
    const auto& p = recorder->prints;
    ASSERT_EQ(p.size(), plain.size()) << name;
    EXPECT_EQ(p[1].text, name);
    EXPECT_EQ(p[1].x, 16);
    EXPECT_EQ(p[1].size, 16);
    EXPECT_EQ(p[1].colour, 0xC0FFFF);
    // Print 1 is the name itself; the lines after it must keep the text, place and colour they had
    // with an ordinary name.
    for (std::size_t i = 2; i < p.size(); ++i) {
      EXPECT_EQ(p[i].text, plain[i].text) << name;
      EXPECT_EQ(p[i].x, plain[i].x) << name;
      EXPECT_EQ(p[i].y, plain[i].y) << name;
      EXPECT_EQ(p[i].colour, plain[i].colour) << name;
    }
    EXPECT_EQ(d.s.ButtonCount, 2);
  }
}

// A name or address longer than the protocol allows is drawn cut at the
// green frame, on both sides for a centred one; the frame and the buttons
// stay whole.
TEST_F(DialogPanelTest, LongNamesAndAddressesEndAtAWholeCharacterInsideThePanel) {
  struct Case {
    int state;
    std::string name, address, mine;
    Color colour;
    int line;         // the line's vertical middle
    bool bothSides;   // centred: cut at the left edge too
    int rightFace;    // the button face at the bar's right
  };
  const std::string longName(20, 'W');
  const std::string longNumber = "1234567890123456789012345678901234567890123456";
  const Case cases[] = {
      {3, longName, "10.0.0.2", "10.0.0.1", 0xC0FFFF, 80, false, 3},
      {3, "Bob", longNumber, "10.0.0.1", 0xC0FFFF, 96, false, 3},
      {7, "Bob", longName, "10.0.0.1", 0xFF00FF, 96, true, 1},
      {2, "Bob", "10.0.0.2", longName, 0xC0C0FF, 96, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.name + " " + c.address + " " + c.mine);
    d.s.PeerName = c.name;
    d.s.PeerAddress = c.address;
    d.s.MyAddress = c.mine;
    show(c.state);
    // The desk's own surface, where spilled text can be found by its colour.
    const Surface& back = d.desk.picBack();
    int outside = 0;
    for (int y = 0; y < 184; ++y) {
      for (int x = 0; x < 240; ++x) {
        // The area within the green frame, whose sides stand at x 8 and x 231.
        const bool inside = x >= 9 && x <= 230 && y >= 9 && y <= 176;
        if (!inside && back.pixel(x, y) == c.colour) ++outside;
      }
    }
    EXPECT_EQ(outside, 0);
    // Ends at y 159 because the button bar starts at y 160 and covers the frame's right side.
    for (int y = 8; y <= 159; ++y) {
      ASSERT_EQ(back.pixel(231, y), 0x00FF00) << y;
      ASSERT_EQ(back.pixel(8, y), 0x00FF00) << y;
    }
    // Searches the rows within 12 of the line's middle, between two columns inclusive, for the
    // value's colour.
    const auto reaches = [&](int x1, int x2) {
      for (int y = c.line - 12; y <= c.line + 12; ++y) {
        for (int x = x1; x <= x2; ++x) {
          if (back.pixel(x, y) == c.colour) return true;
        }
      }
      return false;
    };
    // The value ends at a whole character inside the panel's lines.
    EXPECT_TRUE(reaches(200, 224));
    // The text area ends at x 224, so even the gap between it and the frame must stay free of the
    // value.
    EXPECT_FALSE(reaches(225, 231));
    if (c.bothSides) {
      EXPECT_TRUE(reaches(16, 40));
      EXPECT_FALSE(reaches(8, 15));
    }
    EXPECT_EQ(back.pixel(231, 177), faceColour(c.rightFace, 39, 17));
  }
}

TEST_F(DialogPanelTest, SlidesInFromTheRightAndEntersMode2) {
  QtSurface& screen = d.desk.screen();
  // A marker colour, by which pixels the slide has not reached yet can be told.
  screen.fillRect(0, 0, 383, 263, 0x0000FF);
  const std::uint32_t start = d.loop.tickCount();
  bool sampled = false;
  // Posted before show(), which returns only after the slide. With 12 columns a frame, 240 columns
  // take 20 frames, which fits the 200 ticks checked below at 10 a frame.
  d.loop.postAt(start + 15, [&] {
    // After two frames: the panel's first 24 columns stand at x 216..239.
    EXPECT_EQ(d.s.Mode, Mode::Busy);
    EXPECT_TRUE(sameBlock(screen, 216, 0, d.desk.picBack(), 0, 0, 24, 184));
    EXPECT_EQ(screen.pixel(215, 100), 0x0000FF);
    sampled = true;
  });
  show(3);
  // Without this, a callback that never ran would let its checks pass unnoticed.
  EXPECT_TRUE(sampled);
  EXPECT_EQ(d.loop.tickCount(), start + 200);
  EXPECT_EQ(d.s.Mode, Mode::Dialog);
  EXPECT_EQ(d.s.HoverButton, -1);
  EXPECT_TRUE(sameBlock(screen, 0, 0, d.desk.picBack(), 0, 0, 240, 184));
  EXPECT_EQ(screen.pixel(240, 0), 0x0000FF);  // nothing beside the play area
  EXPECT_FALSE(d.desk.txtInput().visible());
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::Arrow);
}

TEST_F(DialogPanelTest, EntryPanelsSetUpAndShowTheTextBox) {
  // Set before the panel is shown, because ShowDialog() fills the box from it.
  d.s.MyName = "Alice";
  show(1);
  FakeTextBox& box = d.desk.txtInput();
  EXPECT_TRUE(box.visible());
  EXPECT_EQ(box.text(), "Alice");
  EXPECT_EQ(box.maxLength(), 8);
  EXPECT_TRUE(box.allSelected());
  EXPECT_GE(box.focusCount(), 1);

  // Hidden by hand, so that finding it visible below is the work of the second panel.
  box.setVisible(false);
  show(5);
  EXPECT_TRUE(box.visible());
  EXPECT_EQ(box.text(), "10.0.0.2");
  // Host names as long as DNS carries.
  EXPECT_EQ(box.maxLength(), 253);
}

TEST_F(DialogPanelTest, ConnectionStepsRunAfterComposingAndBeforeDrawing) {
  // Filled with a colour other than BackColor, so that a surface not yet drawn on can be
  // recognised.
  recorder = std::make_unique<PixelSurface>(240, 184, 0x0000FF);
  d.desk.ports().picBack = recorder.get();
  // Starts at a value the check below rejects, so the test also fails if the hook never runs.
  std::size_t printsThen = 99;
  Color backThen = 0;
  d.procs.on["ListeningSteps"] = [&] {
    printsThen = recorder->prints.size();
    backThen = recorder->pixel(0, 0);
    // The panel must still print the old address, which shows that its text was composed before
    // the steps ran.
    d.s.MyAddress = "changed";
  };
  d.s.DlgState = 2;
  d.panel.ShowDialog();
  EXPECT_EQ(printsThen, 0u);
  EXPECT_EQ(backThen, 0x0000FF);
  EXPECT_EQ(recorder->prints.at(2).text, "10.0.0.1");
  EXPECT_EQ(d.procs.calls, std::vector<std::string>{"ListeningSteps"});

  // Of these states only 10 and 15, where the peer has cut the connection, may call the steps.
  for (int state : {10, 15, 3, 14}) {
    d.procs.calls.clear();
    show(state);
    const bool gone = state == 10 || state == 15;
    EXPECT_EQ(d.procs.calls,
              gone ? std::vector<std::string>{"PeerGoneSteps"} : std::vector<std::string>{})
        << state;
  }
}

TEST_F(DialogPanelTest, PointerRestingOnYesDuringTheSlideInOutlinesIt) {
  // The pointer comes to rest a quarter of the way through the slide, over the place of the right
  // button, x 192 to 239. No move follows, so ShowDialog() itself has to notice it at the end.
  d.loop.postAt(d.loop.tickCount() + 50, [&] { d.pointAt(200, 170); });
  show(3);
  EXPECT_EQ(d.s.HoverButton, 0);
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::UpArrow);
  EXPECT_EQ(d.desk.screen().pixel(192, 160), White);
  EXPECT_EQ(d.desk.screen().pixel(239, 183), White);
  // The outlined bar is kept in picAction from row 24 down; the plain one starts at row 0.
  EXPECT_TRUE(sameBlock(d.desk.screen(), 144, 160, d.desk.picAction(), 0, 24, 96, 24));
  d.Form_MouseDown(MouseButton::Left, 0, 200, 170);
  EXPECT_EQ(d.procs.answers, std::vector<bool>{true});
}

TEST_F(DialogPanelTest, PointerOnTheEmptyHalfOfAOneButtonBarIsNoButton) {
  // This point lies where a left button would be, x 144 to 191, which state 9 leaves empty.
  d.loop.postAt(d.loop.tickCount() + 50, [&] { d.pointAt(160, 170); });
  show(9);
  EXPECT_EQ(d.s.HoverButton, -1);
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::Arrow);
  EXPECT_NE(d.desk.screen().pixel(144, 160), White);
  d.Form_MouseDown(MouseButton::Left, 0, 160, 170);
  d.pointAt(170, 175);
  d.Form_MouseDown(MouseButton::Left, 0, 170, 175);
  EXPECT_TRUE(d.procs.answers.empty());
  // The single button answers from the right-hand place.
  d.pointAt(230, 175);
  EXPECT_EQ(d.s.HoverButton, 0);
  // The right mouse button answers just as the left one does.
  d.Form_MouseDown(MouseButton::Right, 0, 230, 175);
  EXPECT_EQ(d.procs.answers, std::vector<bool>{true});
}

TEST_F(DialogPanelTest, PointerMovesTrackTheButtonsAndLeavingUpwardsClearsTheOutline) {
  show(3);
  QtSurface& screen = d.desk.screen();
  // Button 1 is the left one and answers false; button 0, on the right, answers true.
  d.pointAt(150, 170);
  EXPECT_EQ(d.s.HoverButton, 1);
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::UpArrow);
  EXPECT_EQ(screen.pixel(144, 160), White);
  EXPECT_EQ(screen.pixel(191, 183), White);
  EXPECT_NE(screen.pixel(192, 160), White);
  d.Form_MouseDown(MouseButton::Left, 0, 150, 170);
  EXPECT_EQ(d.procs.answers, std::vector<bool>{false});

  // One row above the bar, the nearest point that is no longer on a button.
  d.pointAt(150, 159);
  EXPECT_EQ(d.s.HoverButton, -1);
  EXPECT_EQ(d.desk.shell().pointer(), Pointer::Arrow);
  // The plain bar must be back on the screen, equal both to the first rows of picAction and to the
  // panel as composed.
  EXPECT_TRUE(sameBlock(screen, 144, 160, d.desk.picAction(), 0, 0, 96, 24));
  EXPECT_TRUE(sameBlock(screen, 144, 160, d.desk.picBack(), 144, 160, 96, 24));
  d.Form_MouseDown(MouseButton::Left, 0, 150, 159);
  // Still the one answer from before, so the click above the bar added none.
  EXPECT_EQ(d.procs.answers.size(), 1u);
}

TEST_F(DialogPanelTest, EnterAndEscAnswerAndBeepOnlyWithoutTheTextBox) {
  struct Case {
    int state, key, shift;
    bool answer;
    int beeps;
  };
  // Key 13 is Enter and answers true, 27 is Esc and answers false; the shift states vary to show
  // that they make no difference. States 1 and 5 show the text box and so expect no beep.
  for (const Case& c :
       {Case{3, 13, 0, true, 1}, Case{3, 27, 0, false, 1}, Case{9, 13, ShiftState::Ctrl, true, 1},
        Case{1, 13, 0, true, 0}, Case{1, 27, ShiftState::Shift, false, 0},
        Case{5, 13, ShiftState::Alt, true, 0}, Case{5, 27, 0, false, 0}}) {
    // Clears what an earlier entry panel left, so that only the panel shown next decides whether
    // the box is visible.
    d.desk.txtInput().setVisible(false);
    show(c.state);
    // Counted after the panel stands, so the difference belongs to the key alone.
    const int before = d.desk.shell().beepCount();
    d.procs.answers.clear();
    d.Form_KeyDown(c.key, c.shift);
    EXPECT_EQ(d.procs.answers, std::vector<bool>{c.answer}) << c.state << " key " << c.key;
    EXPECT_EQ(d.desk.shell().beepCount() - before, c.beeps) << c.state << " key " << c.key;
  }
  d.procs.answers.clear();
  const int before = d.desk.shell().beepCount();
  // The letter A and the space bar, pressed while the last case's panel is still up, must neither
  // answer nor beep.
  d.Form_KeyDown(65, 0);
  d.Form_KeyDown(32, 0);
  EXPECT_TRUE(d.procs.answers.empty());
  EXPECT_EQ(d.desk.shell().beepCount(), before);
}

TEST_F(DialogPanelTest, KeysAndClicksDuringTheSlideInDoNothing) {
  // At 30 of the slide's 200 ticks the mode is still Busy.
  d.loop.postAt(d.loop.tickCount() + 30, [&] {
    d.Form_KeyDown(13, 0);
    d.Form_MouseDown(MouseButton::Left, 0, 200, 170);
  });
  show(3);
  // Checked after show() has returned, so input from the slide is dropped and not kept for the
  // standing panel.
  EXPECT_TRUE(d.procs.answers.empty());
  EXPECT_EQ(d.desk.shell().beepCount(), 0);
}

TEST_F(DialogPanelTest, TextReceivedDuringTheSlideInIsProcessedOnceThePanelStands) {
  d.loop.postAt(d.loop.tickCount() + 40, [&] { d.s.RecvBuffer += "BG:1\r"; });
  // Differs from the expected mode, so a hook that never ran fails the check below.
  std::int16_t modeThen = -1;
  d.procs.on["ProcessReceived"] = [&] { modeThen = d.s.Mode; };
  show(8);
  EXPECT_EQ(d.procs.calls, std::vector<std::string>{"ProcessReceived"});
  EXPECT_EQ(modeThen, Mode::Dialog);

  d.procs.calls.clear();
  // The second showing starts with an empty buffer and must not call ProcessReceived at all.
  d.s.RecvBuffer.clear();
  show(8);
  EXPECT_TRUE(d.procs.calls.empty());
}

}  // namespace
}  // namespace morvane::test
