#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTranslator>
#include <algorithm>

#include "platform/fake/GuiApplication.h"
#include "platform/qt/QtLanguage.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtTexts.h"
#include "screens/Drawing.h"
#include "tools/FixedTexts.h"
#include "tools/TextFit.h"

namespace morvane::test {
namespace {

class FixedTextFitTest : public ::testing::Test {
 protected:
  FixedTextFitTest() { ensureGuiApplication(); }
};

// Every fixed text, drawn in the face the program uses, lies inside the box
// its screen gives it, and the face has a glyph for every character of it:
// in Japanese and in English.
TEST_F(FixedTextFitTest, EveryFixedTextFitsItsBoxInTheProgramsFace) {
  const QString family = QtSurface::fontFamily();
  QTranslator english;
  ASSERT_TRUE(QtLanguage::LoadEnglish(english));
  const QtTexts inEnglish(&english);
  std::vector<FixedText> texts = FixedTexts();
  std::size_t panelLines = 0;
  for (const FixedText& t : FixedTexts(inEnglish)) {
    if (t.where.rfind("panel ", 0) != 0 || t.place != TextPlace::ScriptLine) continue;
    EXPECT_FALSE(QString::fromStdString(t.text).contains(QRegularExpression(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"))))
        << t.where << ": " << t.text;
    FixedText inBoth = t;
    inBoth.where += " (English)";
    texts.push_back(inBoth);
    ++panelLines;
  }
  EXPECT_GT(panelLines, 30u);
  for (const FixedText& t : texts) {
    if (!t.required) continue;
    SCOPED_TRACE(t.where + ": \"" + t.text + "\"");
    const TextInk ink = TextFit::InkOf(t, family);
    ASSERT_TRUE(ink.any);
    const TextFit::Sides over = TextFit::OverflowSides(t, ink);
    EXPECT_LE(TextFit::Overflow(t, ink), t.allowance)
        << "over the box by left " << over.left << ", right " << over.right << ", top "
        << over.top << ", bottom " << over.bottom << " in " << family.toStdString();
    EXPECT_EQ(TextFit::MissingGlyphs(t, family).toStdString(), "");
  }
}

// The program sets its text in the faces it names, all of them installed
// here (scripts/setup.sh installs them).
TEST_F(FixedTextFitTest, TheProgramUsesTheFacesItNames) {
  EXPECT_EQ(QtSurface::fontFamily().toStdString(), MORVANE_FONT_FAMILY);
}

// A face that is missing is named and left out; with none of them the
// program falls back on a Japanese face.
TEST_F(FixedTextFitTest, MissingFacesAreNamedAndLeftOut) {
  struct Case {
    QStringList installed;
    QString chosen;
    QString missing;
  };
  const QStringList japanese = {QStringLiteral("Some Gothic"), QStringLiteral("Other Gothic")};
  const Case cases[] = {
      {{"Latin Narrow", "Japan P", "Else"}, "Latin Narrow,Japan P", ""},
      {{"Japan P"}, "Japan P", "Latin Narrow"},
      {{"Latin Narrow [urw]", "Japan P [foundry]"}, "Latin Narrow,Japan P", ""},
      {{"Latin Narrower", "Japan"}, "Some Gothic", "Latin Narrow, Japan P"},
  };
  for (const Case& c : cases) {
    QString missing;
    EXPECT_EQ(QtSurface::chooseFaces(QStringLiteral("Latin Narrow,Japan P"), c.installed, japanese,
                                     missing),
              c.chosen);
    EXPECT_EQ(missing, c.missing);
  }
}

// The measurement sees an overflow on each side, and the halo counts.
TEST_F(FixedTextFitTest, OverflowIsSeenOnEverySide) {
  struct Case {
    FixedText text;
    bool left, right, top, bottom;
  };
  const Case cases[] = {
      {{"wide", "Play as Server", 16, TextPlace::Label, 120, 92, 1, {100, 60, 40, 64}}, true, true,
       false, false},
      {{"right", "Finished", 16, TextPlace::Label, 224, 92, 2, {200, 60, 40, 64}}, true, false,
       false, false},
      {{"low", "Wait...", 16, TextPlace::TopLeft, 8, 0, 0, {0, 0, 240, 8}}, false, false, false,
       true},
      {{"label", " 0:00:00", 12, TextPlace::Widget, 0, 0, 2, {300, 40, 20, 17}}, true, false,
       false, false},
      {{"halo", "Draw", 36, TextPlace::Label, 120, 96, 1, {0, 16, 240, 112}, 100}, true, true, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.where);
    const TextFit::Sides over =
        TextFit::OverflowSides(c.text, TextFit::InkOf(c.text, QtSurface::fontFamily()));
    EXPECT_EQ(over.left > 0, c.left);
    EXPECT_EQ(over.right > 0, c.right);
    EXPECT_EQ(over.top > 0, c.top);
    EXPECT_EQ(over.bottom > 0, c.bottom);
  }
}

// The measurement places a text where DrawLabel puts it on the picture.
TEST_F(FixedTextFitTest, TheMeasuredPlaceIsWhereDrawLabelPrints) {
  QtSurface back(240, 184, 0x000000);
  MatchState s;
  Ports ports;
  ports.picBack = &back;
  Drawing drawing(s, ports);
  for (const FixedText& t : FixedTexts()) {
    if (t.place != TextPlace::Label || t.halo != 0) continue;
    SCOPED_TRACE(t.where);
    // As the window shows it: smoothed at the detail of zoom 1 and zoom 4.
    TextInk drawn;
    for (const int f : {1, 4}) {
      back.setDetail(f);
      back.fillRect(0, 0, 239, 183, 0x000000);
      drawing.DrawLabel(static_cast<int>(t.x), static_cast<int>(t.y), t.anchor, t.points,
                        0xFFFFFF, t.text);
      const QImage& shown = back.shown();
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
          if ((shown.pixel(x, y) & 0xFFFFFFu) == 0) continue;
          if (!drawn.any) drawn = {true, x / f, y / f, x / f, y / f};
          drawn.left = std::min(drawn.left, x / f);
          drawn.right = std::max(drawn.right, x / f);
          drawn.top = std::min(drawn.top, y / f);
          drawn.bottom = std::max(drawn.bottom, y / f);
        }
      }
    }
    const TextInk measured = TextFit::InkOf(t, QtSurface::fontFamily());
    ASSERT_TRUE(drawn.any);
    EXPECT_EQ(measured.left, drawn.left);
    EXPECT_EQ(measured.right, drawn.right);
    EXPECT_EQ(measured.top, drawn.top);
    EXPECT_EQ(measured.bottom, drawn.bottom);
  }
}

}  // namespace
}  // namespace morvane::test
