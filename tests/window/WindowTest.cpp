/*
 * Drives the Qt desktop layer through real widgets and checks what the user sees and what the
 * form's handlers receive. A typical test builds a QtDesk, attaches a Form1 or a Recorder, shows
 * the window and waits for it, then sends Qt events and compares recorded lines, widget states or
 * grabbed pixels. The QApplication and the settings folder are shared by the whole run, so a test
 * that changes the palette, the stored language or the stored zoom has to set it back before it
 * ends.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTemporaryDir>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/Form1.h"
#include "platform/qt/QtAboutBox.h"
#include "platform/qt/QtDesk.h"
#include "platform/qt/QtSplash.h"
#include "platform/qt/QtWindowPlacer.h"
#include "game/Rules.h"

namespace morvane {
namespace {

// The settings of these tests live in a folder of their own.
QApplication& app() {
  // The folder lives until the program exits and is then removed with the settings in it.
  static QTemporaryDir home;
  // The lambda runs on the first call only. Both variables are set before the QApplication exists,
  // so that Qt looks for its folders there from the start. The application is never deleted.
  static QApplication* instance = [] {
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than local to the lambda.
    static int argc = 1;
    static char name[] = "test_window";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *instance;
}

QtAssets testAssets() { return QtAssets({QString::fromUtf8(MORVANE_ASSETS_DIR)}); }

// Masks off the alpha byte, which leaves 0xRRGGBB. The drawing calls in these tests take their
// colours with red in the lowest byte, so a fill with 0x0000FF reads here as 0xFF0000.
std::uint32_t rgbAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// Every event of the window, in order, as text.
class Recorder : public FormEvents {
 public:
  // A line is the event's name followed by its numbers, such as "Down 2 1 10 20" for button, shift
  // bits, x and y.
  std::vector<std::string> seen;
  // The answer given to a close request; false keeps the window open.
  bool allowClose = true;

  void Form_Paint(int x, int y, int w, int h) override { add("Paint", x, y, w, h); }
  void Form_MouseDown(int b, int s, int x, int y) override { add("Down", b, s, x, y); }
  void Form_MouseUp(int b, int s, int x, int y) override { add("Up", b, s, x, y); }
  void Form_MouseMove(int b, int s, int x, int y) override { add("Move", b, s, x, y); }
  void Form_KeyDown(int k, int s) override { add("Key", k, s); }
  bool Form_QueryUnload() override {
    seen.push_back("QueryUnload");
    return allowClose;
  }
  void Timer1_Timer() override { seen.push_back("Tick"); }
  void txtSpeak_KeyDown(int k, int s) override { add("SpeakKey", k, s); }
  void Mn_mnu_Click() override { seen.push_back("Mn_mnu"); }
  void Menu_Click(MenuCommand c, int index) override { add("Menu", static_cast<int>(c), index); }

  // Counts the lines that start with the prefix, so "Key" does not count "SpeakKey" lines. "Key 1"
  // would count "Key 13 0" too; a space at the end of the prefix pins the number.
  int count(const std::string& prefix) const {
    int n = 0;
    // With a start position of 0, rfind can match only at the beginning of the line, so this is a
    // test for the prefix and not a search.
    for (const std::string& s : seen) n += s.rfind(prefix, 0) == 0;
    return n;
  }
  // The number of Paint lines depends on when the platform exposes the window, so tests that
  // compare exact sequences leave them out through this.
  std::vector<std::string> without(const std::string& prefix) const {
    std::vector<std::string> rest;
    for (const std::string& s : seen) {
      if (s.rfind(prefix, 0) != 0) rest.push_back(s);
    }
    return rest;
  }

 private:
  template <typename... Args>
  void add(const char* name, Args... args) {
    std::string line = name;
    ((line += " " + std::to_string(args)), ...);
    seen.push_back(line);
  }
};

class WindowTest : public ::testing::Test {
 protected:
  // Qt needs a QApplication before the first widget is built, and this runs before the first test
  // of the suite.
  static void SetUpTestSuite() { app(); }
};

TEST_F(WindowTest, ClientAreaIsFixedAndShowsTheBackColourThenTheTitle) {
  QtDesk desk(testAssets());
  Form1 form(desk.ports(), "reverse.wav");
  desk.attach(form);
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  EXPECT_EQ(window.clientArea()->size(), QSize(384, 264));
  // QRect::bottom() is the last row inside the rectangle, so the client area starts one row
  // further down, directly under the menu bar.
  EXPECT_EQ(window.clientArea()->mapTo(&window, QPoint(0, 0)).y(),
            window.menuBar()->geometry().bottom() + 1);
  // Equal minimum and maximum sizes leave the user no size to drag the window to.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  const QImage before = window.clientArea()->grab().toImage();
  EXPECT_EQ(rgbAt(before, 0, 0), 0x004000u);
  EXPECT_EQ(rgbAt(before, 200, 150), 0x004000u);

  form.Load();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Morvane (No Entry)"));
  const QImage title = window.clientArea()->grab().toImage();
  // The pixel just up and left of (72, 40) keeps the back colour, while the two points inside have
  // shades of their own. Together they check both the place and the content of the title.
  EXPECT_EQ(rgbAt(title, 71, 39), 0x004000u);
  EXPECT_EQ(rgbAt(title, 72 + 10, 40 + 10), 0x004A00u);
  EXPECT_EQ(rgbAt(title, 72 + 20, 40 + 12), 0x004C00u);
  // The status panel and its lines stay hidden on the title screen.
  EXPECT_FALSE(window.lblState(0).widget()->isVisible());
  EXPECT_TRUE(window.lblChatText(0).widget()->isVisible());
  EXPECT_FALSE(window.txtSpeak().widget()->isVisible());
}

TEST_F(WindowTest, MenuTreeHasItsCaptionsAndStartStates) {
  QtDesk desk(testAssets());
  QtMainWindow& window = desk.window();
  const QList<QAction*> bar = window.menuBar()->actions();
  ASSERT_EQ(bar.size(), 5);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("Menu(&M)"));
  EXPECT_EQ(bar[1]->text(), QStringLiteral("Computer(&P)"));
  EXPECT_EQ(bar[2]->text(), QStringLiteral("View(&V)"));
  EXPECT_EQ(bar[3]->text(), QStringLiteral("Study(&Y)"));
  EXPECT_EQ(bar[4]->text(), QStringLiteral("Version(&A)"));
  EXPECT_EQ(bar[4]->menu(), nullptr);

  QStringList computer;
  // Each item becomes one word, with a dash for a separator and a mark for a disabled item. One
  // string comparison then covers order, captions and states together.
  for (QAction* a : window.computerMenu()->actions()) {
    computer << (a->isSeparator() ? QStringLiteral("-") : a->text()) +
                    (a->isEnabled() ? "" : " disabled");
  }
  EXPECT_EQ(computer.join('|').toStdString(),
            "Level 1(&1)|Level 2(&2)|Level 3(&3)|Level 4(&4)|Level 5(&5)|-|"
            "First Move at Random(&R)|I Move First(&I)|Computer Moves First(&F)|-|"
            "Play Red(&D)|Play Blue(&B)|-|"
            "Play(&P) disabled|Take Back(&T) disabled|Hint(&H) disabled|Resign(&G) disabled");
  QStringList view;
  for (QAction* a : window.viewMenu()->actions()) {
    view << (a->isSeparator() ? QStringLiteral("-") : a->text());
  }
  EXPECT_EQ(view.join('|').toStdString(), "Last Move(&L)|Legal Cells(&C)|-|Zoom(&Z)|Language(&G)");
  QStringList study;
  for (QAction* a : window.studyMenu()->actions()) {
    study << (a->isSeparator() ? QStringLiteral("-") : a->text()) +
                 (a->isEnabled() ? "" : " disabled");
  }
  EXPECT_EQ(study.join('|').toStdString(),
            "Save match... disabled|Open match... disabled|-|Analysis disabled");
  // The program's own captions replace the built ones.
  window.mnLvl(2).setCaption("Level 3  Club (中級)(&3)");
  // mnLvl counts from 0, so its index 2 is the third action of the menu.
  EXPECT_EQ(window.computerMenu()->actions()[2]->text(), QString::fromUtf8("Level 3  Club (中級)(&3)"));
  EXPECT_EQ(window.mnLvl(2).caption(), "Level 3  Club (中級)(&3)");

  QStringList items;
  for (QAction* a : window.mainMenu()->actions()) {
    // Hidden is looked at before disabled, so a hidden item reads " hidden" whatever its enabled
    // state is.
    items << (a->isSeparator() ? QStringLiteral("-") : a->text()) + (!a->isVisible() ? " hidden"
                                                                     : a->isEnabled()
                                                                         ? ""
                                                                         : " disabled");
  }
  EXPECT_EQ(items.join('|').toStdString(),
            "Entry(&E)|Play as Server(&S)|Play as Client(&C)|Review(&R)|"
            "Auto Forward(&F) hidden|Restart(&R) hidden|Exit Review(&E) hidden|-|"
            "Disconnect(&D) disabled|Quit(&Q)");
  QStringList popup;
  for (QAction* a : window.reviewMenu()->actions()) {
    popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
  }
  EXPECT_EQ(popup.join('|').toStdString(), "Auto Forward(&F)|Restart(&R)|-|Exit Review(&E)");
  EXPECT_EQ(window.reviewMenu()->title(), QStringLiteral("RVmenu"));
}

TEST_F(WindowTest, MenuCommandsReachTheHandlersWithTheirIndex) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  // The positions in actions() include separators, while the index a handler gets counts within
  // its own group. Position 2 here is the third entry, index 2; position 3 of the review menu is
  // Exit Review, because the separator takes position 2.
  window.mainMenu()->actions()[2]->trigger();
  window.versionAction()->trigger();
  window.reviewMenu()->actions()[3]->trigger();
  // Emitting the signal by hand stands for opening the menu, without a popup that would have to be
  // closed again.
  emit window.mainMenu()->aboutToShow();
  window.computerMenu()->actions()[3]->trigger();
  // Play starts out disabled, and triggering a disabled action does nothing, so it has to be
  // enabled before the click at position 13.
  window.mnCpl().setEnabled(true);
  window.computerMenu()->actions()[13]->trigger();
  // Positions 7 and 11 are the second items of their groups, I Move First and Play Blue, and so
  // both arrive with index 1.
  window.computerMenu()->actions()[7]->trigger();
  window.computerMenu()->actions()[11]->trigger();
  window.viewMenu()->actions()[1]->trigger();
  emit window.computerMenu()->aboutToShow();
  EXPECT_EQ(
      events.seen,
      std::vector<std::string>(
          {"Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_gam)) + " 2",
           "Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_ver)) + " 0",
           "Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_exr2)) + " 0", "Mn_mnu",
           "Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_lvl)) + " 3",
           "Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_cpl)) + " 0",
           "Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_sta)) + " 1",
           "Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_col)) + " 1",
           "Menu " + std::to_string(static_cast<int>(MenuCommand::Mn_lgl)) + " 0", "Mn_mnu"}));
}

TEST_F(WindowTest, CheckMarkIsTheProgramsAndAClickDoesNotToggleIt) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  QAction* entry = window.mainMenu()->actions()[0];
  // Qt flips the mark of a checkable action when it is triggered. The click is tried with the mark
  // off and again with it on, since either state alone could hide a flip in the other direction.
  entry->trigger();
  EXPECT_FALSE(entry->isChecked());
  window.mnGam(0).setChecked(true);
  entry->trigger();
  EXPECT_TRUE(entry->isChecked());
  EXPECT_TRUE(window.mnGam(0).checked());
}

TEST_F(WindowTest, KeysReachTheWindowFirstOnceAndThenTheChatBox) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // A hidden widget cannot take the focus, so the box is shown first.
  window.txtInput().setVisible(true);
  window.txtInput().setFocus();

  QTest::keyClick(window.txtInput().widget(), Qt::Key_Return);
  QTest::keyClick(window.txtInput().widget(), Qt::Key_Escape);
  // Two presses give just two lines: the name box has no handler of its own, and the window must
  // not see a press again when it travels up from the box.
  EXPECT_EQ(events.without("Paint"), std::vector<std::string>({"Key 13 0", "Key 27 0"}));

  events.seen.clear();
  window.txtSpeak().setVisible(true);
  window.txtSpeak().setEnabled(true);
  window.txtSpeak().setText("");
  window.txtSpeak().setFocus();
  // Each click here gives four lines, because QTest presses the modifier before the key itself,
  // and both presses go to the window's handler before the box's own.
  QTest::keyClick(window.txtSpeak().widget(), Qt::Key_A, Qt::ShiftModifier);
  QTest::keyClick(window.txtSpeak().widget(), Qt::Key_Right, Qt::AltModifier);
  // The modifier keys themselves are keys too, with their own bit set.
  EXPECT_EQ(events.without("Paint"),
            std::vector<std::string>({"Key 16 1", "SpeakKey 16 1", "Key 65 1", "SpeakKey 65 1",
                                      "Key 18 4", "SpeakKey 18 4", "Key 39 4", "SpeakKey 39 4"}));
  // The box then took the letter as typed text.
  EXPECT_EQ(window.txtSpeak().text().size(), 1u);
}

// The handler of a key shows the text box and gives it the focus, as the
// menu's letter keys do when they open the address entry.
class BoxOpener : public Recorder {
 public:
  explicit BoxOpener(QtTextBox& box) : box_(box) {}
  void Form_KeyDown(int k, int s) override {
    // The press is recorded first and the box opened while the same press is still being handled.
    // If the press were then passed on to the box, its letter would end up in the text just
    // cleared.
    Recorder::Form_KeyDown(k, s);
    box_.setText("");
    box_.setVisible(true);
    box_.setFocus();
  }

 private:
  QtTextBox& box_;
};

TEST_F(WindowTest, AHiddenTextBoxGivesUpTheFocusSoTheNextKeyIsNotTypedIntoIt) {
  QtDesk desk(testAssets());
  QtMainWindow& window = desk.window();
  BoxOpener events(window.txtInput());
  window.show();
  // Keyboard focus counts only in the active window, so being exposed is not enough here.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.txtInput().setVisible(true);
  window.txtInput().setFocus();
  window.txtInput().setVisible(false);
  EXPECT_NE(window.focusWidget(), window.txtInput().widget());

  desk.attach(events);
  // The key goes to the window handle and not to a chosen widget, so Qt picks the receiver by
  // focus as it does for a real key press.
  QTest::keyClick(window.windowHandle(), Qt::Key_C);
  EXPECT_EQ(events.count("Key 67"), 1);
  // The handler has opened and focused the box by now, so an empty text shows that the C was not
  // typed into it.
  EXPECT_EQ(window.txtInput().text(), "");
}

// The handler of a key hides the text box that has the focus, as the answer
// to the name or address entry does.
class BoxCloser : public Recorder {
 public:
  explicit BoxCloser(QtTextBox& box) : box_(box) {}
  void Form_KeyDown(int k, int s) override {
    Recorder::Form_KeyDown(k, s);
    // Hiding the box moves the focus away in the middle of the press, while Qt may still be
    // passing the same event up through the parents.
    box_.setVisible(false);
  }

 private:
  QtTextBox& box_;
};

TEST_F(WindowTest, AKeyThatHidesTheFocusedBoxReachesTheWindowOnce) {
  QtDesk desk(testAssets());
  QtMainWindow& window = desk.window();
  BoxCloser events(window.txtInput());
  desk.attach(events);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.txtInput().setVisible(true);
  window.txtInput().setFocus();

  // The box ignores Return, so Qt hands the same press on to its parents.
  QTest::keyClick(window.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(events.count("Key 13"), 1);
  // The box is hidden by now, so the second press checks the route without a focused text box.
  QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(events.count("Key 27"), 1);
}

// An input method composing in a text box: the preedit text shows, a key
// ends the composition (the input method's own Enter or Esc), then the
// input method commits its text (or nothing, for a cancel).
struct CompositionCase {
  const char* what;
  bool chat;      // txtSpeak, else txtInput
  int maxLength;  // 0: no limit
  QString before;
  Qt::Key key;
  QString commit;
  QString after;
};

QString repeated(const QString& piece, int times) { return piece.repeated(times); }

TEST_F(WindowTest, KeysOfAnInputMethodCompositionStayWithTheComposition) {
  const QString kanji = QString::fromUtf8("日本語");
  const QString wide = QString::fromUtf8("𠮷");  // one character, two UTF-16 units
  // Limits count UTF-16 units. With a limit of 8 and six units present, き becomes the seventh; the
  // next character needs two units and is left out whole, so the text ends at seven. In the last
  // case 32766 + 2 passes 32767, so the wide character goes, and so does the "b" after it,
  // although it would fit alone. A limit of 0 still stops at 32767.
  const CompositionCase cases[] = {
      {"Enter commits a conversion in the chat box", true, 0, "", Qt::Key_Return, kanji, kanji},
      {"Esc cancels a conversion in the chat box", true, 0, QString::fromUtf8("は"),
       Qt::Key_Escape, "", QString::fromUtf8("は")},
      {"Enter commits in the name box", false, 8, "", Qt::Key_Return, QString::fromUtf8("名前"),
       QString::fromUtf8("名前")},
      {"Esc cancels in the name box", false, 8, "ab", Qt::Key_Escape, "", "ab"},
      {"a long commit is cut to the limit", false, 8, QString::fromUtf8("あいうえお"),
       Qt::Key_Return, QString::fromUtf8("カキクケコ"), QString::fromUtf8("あいうえおカキク")},
      {"the cut falls between whole characters", false, 8, QString::fromUtf8("あいうえおか"),
       Qt::Key_Return, QString::fromUtf8("き") + wide, QString::fromUtf8("あいうえおかき")},
      {"the chat box takes up to 32767", true, 0, "", Qt::Key_Return,
       repeated(QString::fromUtf8("語"), 40000), repeated(QString::fromUtf8("語"), 32767)},
      {"the chat box's cut keeps whole characters", true, 0, repeated("a", 32766), Qt::Key_Return,
       wide + "b", repeated("a", 32766)},
  };
  for (const CompositionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new desk for each case keeps the focus, text and composition of one case out of the next.
    QtDesk desk(testAssets());
    Recorder events;
    desk.attach(events);
    QtMainWindow& window = desk.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QtTextBox& box = c.chat ? window.txtSpeak() : window.txtInput();
    box.setVisible(true);
    box.setEnabled(true);
    box.setMaxLength(c.maxLength);
    box.setText(c.before.toStdString());
    box.setFocus();
    // Key presses sent to the window go to its focus object, so without this the case could pass
    // while the box never took part.
    ASSERT_EQ(window.windowHandle()->focusObject(), box.widget());

    // Preedit text is text still being composed, and an event that carries some puts the box into
    // the composing state.
    QInputMethodEvent preedit(QString::fromUtf8("にほんご"), {});
    QApplication::sendEvent(box.widget(), &preedit);
    EXPECT_TRUE(box.composing());
    QTest::keyClick(window.windowHandle(), c.key);
    // An event built without preedit text ends the composition, and its commit string is inserted
    // in the same step. An empty commit string leaves the earlier text as it was.
    QInputMethodEvent end;
    end.setCommitString(c.commit);
    QApplication::sendEvent(box.widget(), &end);
    EXPECT_FALSE(box.composing());
    // Neither the window nor the chat box's handler saw the key.
    EXPECT_EQ(events.count("Key"), 0);
    EXPECT_EQ(events.count("SpeakKey"), 0);
    EXPECT_EQ(box.text(), c.after.toStdString());

    // With the composition over, the same key is the window's again.
    const std::string code = c.key == Qt::Key_Return ? "13" : "27";
    QTest::keyClick(window.windowHandle(), c.key);
    EXPECT_EQ(events.count("Key " + code + " "), 1);
    EXPECT_EQ(events.count("SpeakKey " + code + " "), c.chat ? 1 : 0);
  }
}

// A composition that ends without a word from the input method (the box's
// text set, the box disabled or hidden, the focus gone) holds back no key.
TEST_F(WindowTest, ACompositionEndedByTheProgramOrTheFocusKeepsNoKeys) {
  const struct {
    const char* what;
    // Lambdas without captures convert to plain function pointers, so each case can carry its own
    // way to end the composition.
    void (*end)(QtMainWindow&);
  } cases[] = {
      {"text set", [](QtMainWindow& w) { w.txtSpeak().setText("(Disable)"); }},
      {"disabled", [](QtMainWindow& w) { w.txtSpeak().setEnabled(false); }},
      {"hidden", [](QtMainWindow& w) { w.txtSpeak().setVisible(false); }},
      {"focus to the other box",
       [](QtMainWindow& w) {
         w.txtInput().setVisible(true);
         w.txtInput().setFocus();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QtDesk desk(testAssets());
    Recorder events;
    desk.attach(events);
    QtMainWindow& window = desk.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.txtSpeak().setVisible(true);
    window.txtSpeak().setEnabled(true);
    window.txtSpeak().setText("");
    window.txtSpeak().setFocus();
    QInputMethodEvent preedit(QString::fromUtf8("にほんご"), {});
    QApplication::sendEvent(window.txtSpeak().widget(), &preedit);
    ASSERT_TRUE(window.txtSpeak().composing());
    // No closing input method event is sent, so composing() can turn false only through the change
    // made to the box or to the focus.
    c.end(window);
    EXPECT_FALSE(window.txtSpeak().composing());
    // The same box focused and shown again: its keys are the window's.
    window.txtInput().setVisible(false);
    // These calls undo whichever ending the case used. If the box still took itself to be
    // composing, it would hold back the Return that follows and both counts would stay at 0.
    window.txtSpeak().setVisible(true);
    window.txtSpeak().setEnabled(true);
    window.txtSpeak().setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(events.count("Key 13 "), 1);
    EXPECT_EQ(events.count("SpeakKey 13 "), 1);
  }
}

TEST_F(WindowTest, PointerEventsCarryButtonBitsAndClientPixels) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* client = window.clientArea();
  // The right button is 2 and Shift is 1, which gives "Down 2 1 10 20" and the matching "Up" line.
  QTest::mousePress(client, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
  QTest::mouseRelease(client, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
  // A move is caused by no button, so the first button argument is NoButton. The held left button
  // stands in the second one, and that is where the recorded 1 comes from.
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), client->mapToGlobal(QPointF(30, 40)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(client, &move);
  // A press over the status panel's label reaches the window too.
  QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(300, 45));
  EXPECT_EQ(events.without("Paint"),
            std::vector<std::string>(
                {"Down 2 1 10 20", "Up 2 1 10 20", "Move 1 0 30 40", "Down 1 0 300 45"}));
}

TEST_F(WindowTest, DrawingOnTheScreenRepaintsWithoutThePaintHandler) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Leaves time for the paints of the first show to arrive, so that the count taken next is a
  // steady base.
  QTest::qWait(50);
  const int paints = events.count("Paint");
  EXPECT_GE(paints, 1);  // the first show is an expose
  // fillRect takes two corners, both included, so this covers 10 by 10 pixels.
  desk.screen().fillRect(0, 0, 9, 9, 0x0000FF);
  QTest::qWait(50);
  EXPECT_EQ(events.count("Paint"), paints);
  EXPECT_EQ(rgbAt(window.clientArea()->grab().toImage(), 5, 5), 0xFF0000u);
}

// The regions the client area is asked to repaint.
class PaintRegions : public QObject {
 public:
  std::vector<QRegion> seen;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // The region is noted and false returned, so the event still reaches the client area and the
    // paint takes place as usual.
    if (event->type() == QEvent::Paint) seen.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

// Each drawing is followed by a marking change at (0, 183), so that a
// drawing that asked for a repaint shows in the region of the next paint;
// one that changed no pixel must leave that region the marking's alone.
TEST_F(WindowTest, ClientAreaRepaintsOnlyThePixelsThatDrawingChanged) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QtSurface& screen = desk.screen();
  QtSurface marker(16, 8, 0x00C0FF);
  // The corners are included, so the square is 3 by 3 pixels, at columns 3 to 5 and rows 2 to 4.
  marker.fillRect(3, 2, 5, 4, 0x0000FF);
  PaintRegions paints;
  window.clientArea()->installEventFilter(&paints);
  const QRect mark(0, 183, 1, 1);
  // The colour goes up by one per case so that the mark changes its pixel each time. A repeated
  // colour would change nothing, no paint would follow and the wait below would run out.
  Color markColour = 0x000001;

  struct Case {
    const char* what;
    std::function<void()> draw;
    QRegion expected;
  };
  // The order matters: the second blit finds the pixels of the first in place, and the last case
  // moves the marker that the first one drew. Its square goes from rows 42 to 44 up to rows 40 to
  // 42, and the expected region is the one rectangle around both, rows 40 to 44.
  const Case cases[] = {
      {"the turn marker", [&] { screen.blit(248, 40, 16, 8, marker, 0, 0, RasterOp::Copy); },
       QRegion(248, 40, 16, 8)},
      {"the same marker again", [&] { screen.blit(248, 40, 16, 8, marker, 0, 0, RasterOp::Copy); },
       QRegion()},
      {"the play area filled with its own colour",
       [&] { screen.fillRect(1, 0, 239, 182, 0x004000); }, QRegion()},
      {"one pixel of the play area", [&] { screen.fillRect(100, 50, 100, 50, 0xFFFFFF); },
       QRegion(100, 50, 1, 1)},
      // The square at (3..5, 2..4) of the marker moves two rows up: rows 0..4
      // of its three columns change.
      {"the marker two rows higher",
       [&] { screen.blit(248, 40, 16, 6, marker, 0, 2, RasterOp::Copy); }, QRegion(251, 40, 3, 5)},
  };
  for (const Case& c : cases) {
    c.draw();
    screen.fillRect(mark.x(), mark.y(), mark.x(), mark.y(), markColour++);
    // Cleared after the drawing and before the event loop runs again, so only the paint that the
    // drawing asked for is gathered. This relies on drawing to request a repaint and not to paint
    // at once.
    paints.seen.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!paints.seen.empty(), 5000);
    // Qt may deliver the repaint in more than one event, so the regions are united before the
    // comparison.
    QRegion all;
    for (const QRegion& r : paints.seen) all += r;
    EXPECT_EQ(all, c.expected + mark) << c.what;
  }
  EXPECT_EQ(rgbAt(window.clientArea()->grab().toImage(), 100, 50), 0xFFFFFFu);
  // Column 248 + 3 at row 40 is the top-left pixel of the square after the last case has moved it
  // up two rows.
  EXPECT_EQ(rgbAt(window.clientArea()->grab().toImage(), 248 + 3, 40), 0xFF0000u);
  window.clientArea()->removeEventFilter(&paints);
}

// A control that goes from over the play area exposes its place, and the
// Paint handler runs there only; what drawing asked to repaint in the same
// paint is no expose.
TEST_F(WindowTest, AControlThatGoesExposesItsPlaceOnly) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.txtInput().setVisible(true);
  QTRY_VERIFY_WITH_TIMEOUT(window.txtInput().widget()->isVisible(), 5000);
  // Handles the paints caused by showing the box before the list is cleared, so that what is
  // recorded afterwards comes from hiding it.
  QCoreApplication::processEvents();
  events.seen.clear();
  // Drawn well away from the box, so its repaint can fall into the same paint event as the exposed
  // place without overlapping it.
  desk.screen().fillRect(10, 10, 20, 20, 0xFFFFFF);
  window.txtInput().setVisible(false);
  QTRY_VERIFY_WITH_TIMEOUT(events.count("Paint") > 0, 5000);
  // The one line names the box's own place, 129 by 18 pixels at (96, 119). A handler called for
  // the united region would report a larger rectangle that takes in the drawn square.
  EXPECT_EQ(events.seen, std::vector<std::string>({"Paint 96 119 129 18"}));
  EXPECT_EQ(rgbAt(window.clientArea()->grab().toImage(), 15, 15), 0xFFFFFFu);
}

TEST_F(WindowTest, CloseAsksTheHandlerAndNoKeepsTheWindow) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  events.allowClose = false;
  // QWidget::close() returns false when the close event is refused, which is how the handler's
  // answer gets back to the caller.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(events.count("QueryUnload"), 1);
}

TEST_F(WindowTest, TimerTicksWhileEnabledAndDropsATickHeldUpByABusyHandler) {
  QtDesk desk(testAssets());
  Recorder events;
  desk.attach(events);
  QtTimer& timer = desk.window().timer();
  timer.setEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return events.count("Tick") >= 2; }, 5000));

  // A handler that holds the thread for several periods: the tick that fell
  // due meanwhile is not delivered afterwards.
  const int ticks = events.count("Tick");
  // Sleeping blocks the event loop, so a tick falls due with nobody to deliver it. Waiting with
  // QTest::qWait would keep the loop running and the ticks coming.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // A late tick would be delivered in this call, so the unchanged count and droppedTicks()
  // together show that it was dropped and not just put off.
  QCoreApplication::processEvents();
  EXPECT_EQ(events.count("Tick"), ticks);
  EXPECT_GE(timer.droppedTicks(), 1);

  timer.setEnabled(false);
  const int stopped = events.count("Tick");
  QTest::qWait(300);
  EXPECT_EQ(events.count("Tick"), stopped);
}

TEST_F(WindowTest, VersionTwiceShowsOneAboutBoxAndEscCloses) {
  QtDesk desk(testAssets());
  QtMainWindow& window = desk.window();
  window.show();
  desk.ports().shell->showAbout();
  // The second call has to find the open box; a second QtAboutBox under the window would raise the
  // count to 2.
  desk.ports().shell->showAbout();
  EXPECT_EQ(window.findChildren<QtAboutBox*>().size(), 1);
  QtAboutBox* box = window.aboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Morvane [ﾊﾞｰｼﾞｮﾝ情報]"));
  EXPECT_EQ(box->size(), QSize(288, 152));
  QStringList texts;
  for (QLabel* label : box->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  EXPECT_TRUE(texts.contains("QLT-507  Version 1.00"));
  EXPECT_TRUE(texts.contains("Morvane"));
  EXPECT_TRUE(texts.contains("Quillet Develops HomePage"));
  EXPECT_TRUE(texts.contains(QString::fromLatin1(QtAboutBox::HomePage)));

  ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
  QTest::keyClick(box, Qt::Key_Escape);
  // The box may go away only once the event loop has run, so its absence is waited for and not
  // checked at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.aboutBox() == nullptr; }, 2000));
  // Opens the box again after it was closed, which also shows that the pointer to the old one is
  // not kept, and then closes it with Return.
  desk.ports().shell->showAbout();
  ASSERT_NE(window.aboutBox(), nullptr);
  QTest::keyClick(window.aboutBox(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.aboutBox() == nullptr; }, 2000));
}

TEST(WindowPlacerTest, CentresByTheOuterSizeAndKeepsInsideTheArea) {
  struct Case {
    const char* what;
    QRect on;
    QSize outer;
    QRect area;
    QPoint expected;
  };
  const QRect screen(0, 0, 1024, 768);
  // The first case gives (1024 - 386) / 2 = 319 and (768 - 304) / 2 = 232. Where the centred place
  // leaves the area it is pushed back: near the right edge, 900 + (386 - 500) / 2 = 843 would end
  // at 1343, so x becomes 1024 - 500 = 524. A window larger than the area keeps its top-left
  // corner inside.
  const Case cases[] = {
      {"centred on the screen", screen, QSize(386, 304), screen, QPoint(319, 232)},
      {"odd free size rounds down", screen, QSize(387, 305), screen, QPoint(318, 231)},
      {"a second screen's origin counts", QRect(1024, 0, 1280, 1024), QSize(290, 173),
       QRect(1024, 0, 1280, 1024), QPoint(1519, 425)},
      {"centred on an owner", QRect(100, 100, 386, 304), QSize(200, 100), screen,
       QPoint(193, 202)},
      {"past the right edge moves left", QRect(900, 300, 386, 304), QSize(500, 120), screen,
       QPoint(524, 392)},
      {"past the left edge moves right", QRect(-300, 300, 386, 304), QSize(500, 120), screen,
       QPoint(0, 392)},
      {"a panel at the top keeps it below", QRect(300, -200, 386, 304), QSize(300, 150),
       QRect(0, 30, 1024, 738), QPoint(343, 30)},
      {"a taskbar at the bottom keeps it above", QRect(300, 600, 386, 304), QSize(300, 150),
       QRect(0, 0, 1024, 738), QPoint(343, 588)},
      {"larger than the area keeps the top-left inside", QRect(0, 0, 100, 100), QSize(1200, 900),
       screen, QPoint(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QtWindowPlacer::topLeft(c.on, c.outer, c.area), c.expected);
  }
}

// The program's message boxes take their size from their text when shown;
// however wide, they stand centred on the main window and on the screen.
TEST_F(WindowTest, AMessageBoxStandsCentredOnTheWindowAndInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    QPoint windowAt;  // relative to the area's top-left
    std::string text;
  };
  const std::string wide =
      "ポート 1113 は他のプログラムが使っています。そのプログラムを終了してから、"
      "もう一度お試しください。 (The port is in use by another program.)";
  const Case cases[] = {
      {"a short text on a centred window", QPoint(200, 150), "終了しますか？"},
      {"a wide text on a centred window", QPoint(200, 150), wide},
      {"a wide text near the right edge", QPoint(-1, 150), wide},
      {"a wide text near the left edge", QPoint(0, 150), wide},
      {"a short text near the bottom", QPoint(200, -1), "終了しますか？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QtDesk desk(testAssets());
    QtMainWindow& window = desk.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The frame geometry includes the title bar and borders where the platform draws them, so
    // flush means that the outer edge touches the area's edge.
    const QSize size = window.frameGeometry().size();
    // -1: flush with the area's right or bottom edge.
    window.move(area.x() + (c.windowAt.x() >= 0 ? c.windowAt.x() : area.width() - size.width()),
                area.y() + (c.windowAt.y() >= 0 ? c.windowAt.y() : area.height() - size.height()));
    QTest::qWait(20);
    // Read again after the wait, because the platform decides where the window really ends up.
    const QRect owner = window.frameGeometry();
    QRect seen;
    // Queued before tellError so that it runs in the event loop of the open box, measures the box
    // there and closes it. The call would otherwise wait for a user, and seen, which is read right
    // after it, would still be null.
    QTimer::singleShot(0, &window, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
          seen = box->frameGeometry();
          box->reject();
        }
      }
    });
    desk.ports().shell->tellError(c.text, "Morvane [エラー]");
    ASSERT_FALSE(seen.isNull());
    EXPECT_TRUE(area.contains(seen)) << seen.x() << "," << seen.y() << " " << seen.width() << "x"
                                     << seen.height();
    // Centred on the window wherever the screen leaves room for it.
    const int left = owner.x() + (owner.width() - seen.width()) / 2;
    const int top = owner.y() + (owner.height() - seen.height()) / 2;
    // QRect::right() is the last column inside, hence the + 1. The two axes are checked
    // separately: a box pushed in from the right edge must still be centred vertically if there is
    // room.
    if (left >= area.left() && left + seen.width() <= area.right() + 1) {
      EXPECT_EQ(seen.x(), left);
    }
    if (top >= area.top() && top + seen.height() <= area.bottom() + 1) {
      EXPECT_EQ(seen.y(), top);
    }
  }
}

TEST_F(WindowTest, TheAboutBoxAndSplashKeepTheirOwnColoursUnderADarkPalette) {
  // The palette belongs to the application and would carry over to later tests, so it is kept here
  // and put back at the end.
  const QPalette saved = QApplication::palette();
  QPalette dark(QColor(0xE0, 0xE0, 0xE0), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50),
                QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30), QColor(0xE0, 0xE0, 0xE0),
                QColor(0xFF, 0xFF, 0xFF), QColor(0x25, 0x25, 0x25), QColor(0x35, 0x35, 0x35));
  // Set before the desk is built, so the widgets start out under the dark palette.
  QApplication::setPalette(dark);
  {
    QtDesk desk(testAssets());
    QtMainWindow& window = desk.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    desk.ports().shell->showAbout();
    QtAboutBox* box = window.aboutBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    const QImage about = box->grab().toImage();
    // The light face, the etched separator's dark shadow and highlight.
    EXPECT_EQ(rgbAt(about, 200, 40), 0xF0F0F0u);
    EXPECT_EQ(rgbAt(about, 150, 75), 0x696969u);
    EXPECT_EQ(rgbAt(about, 150, 76), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(about, 150, 77), 0xFFFFFFu);
    // The address in pure blue, the captions in black.
    int blue = 0, black = 0;
    for (int y = 0; y < about.height(); ++y) {
      for (int x = 0; x < about.width(); ++x) {
        // The address stands in the rows from 132 down and the captions counted here in the top 20
        // rows, so each colour is looked for only in its own band.
        blue += rgbAt(about, x, y) == 0x0000FFu && y >= 132;
        black += rgbAt(about, x, y) == 0x000000u && y < 20;
      }
    }
    // The thresholds are low because the number of pure-coloured pixels depends on the font and on
    // how its edges are smoothed.
    EXPECT_GT(blue, 20);
    EXPECT_GT(black, 20);
    // The rest of the program follows the desktop.
    const QImage bar = window.menuBar()->grab().toImage();
    EXPECT_EQ(window.menuBar()->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
    // The point lies near the right end of the bar, where the background shows and no caption
    // stands.
    EXPECT_NE(rgbAt(bar, bar.width() - 2, bar.height() / 2), 0xF0F0F0u);

    QtSplash splash(testAssets().image("logo.png"));
    splash.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    const QImage shown = splash.grab().toImage();
    EXPECT_EQ(rgbAt(shown, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(shown, 129, 50), 0xFFFFFFu);
  }
  QApplication::setPalette(saved);
}

TEST_F(WindowTest, SplashStartsAsAWhiteFrameAndAClickAsksForTheMainWindowOnce) {
  QtSplash splash(testAssets().image("logo.png"));
  int shown = 0;
  // Counts the requests for the main window; the click and the key that follow must add up to one.
  splash.setOnShowMain([&] { ++shown; });
  splash.start();
  EXPECT_EQ(splash.size(), QSize(130, 98));
  const QImage& picture = splash.picture();
  EXPECT_EQ(rgbAt(picture, 0, 0), 0xFFFFFFu);
  // The last pixel of a picture 130 by 98 pixels in size, so the frame reaches the far corner.
  EXPECT_EQ(rgbAt(picture, 129, 97), 0xFFFFFFu);
  EXPECT_EQ(rgbAt(picture, 64, 0), 0xFFFFFFu);
  QTest::mouseClick(&splash, Qt::LeftButton);
  QTest::keyClick(&splash, Qt::Key_Space);
  EXPECT_EQ(shown, 1);
  // The timer has stopped: no tick asks again.
  QTest::qWait(200);
  EXPECT_EQ(shown, 1);
  // Only the few ticks before the click can have run. A timer still going would have added more
  // during the wait.
  EXPECT_LE(splash.sequence().ticks(), 3);
}

}  // namespace
}  // namespace morvane

namespace morvane::test {
namespace {

// "View", "Language": the choice is kept in its settings entry, shows at
// once in the open About box and in the texts of the ports, and is the
// language of the next start.
TEST_F(WindowTest, TheLanguageChosenIsKeptAndShownAtOnce) {
  // A reader separate from the desk's own objects, so the checks look at what was stored and not
  // at what the menu remembers.
  QtSettings settings;
  {
    QtDesk desk(testAssets());
    desk.window().show();
    desk.ports().shell->showAbout();
    QtAboutBox* box = desk.window().aboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Morvane [ﾊﾞｰｼﾞｮﾝ情報]"));
    // Holds only while no other choice is stored, so a test that changes the language has to leave
    // Automatic behind, as the last block here does.
    EXPECT_TRUE(desk.viewMenu().languageAction(LanguageChoice::Automatic)->isChecked());

    desk.viewMenu().languageAction(LanguageChoice::English)->trigger();
    // Delivers the events that the new choice has posted, so that the open box has its new title
    // before it is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(settings.read("Morvane", "View", "Language", ""), "English");
    EXPECT_TRUE(desk.viewMenu().languageAction(LanguageChoice::English)->isChecked());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Morvane [Version]"));
    // The Japanese text serves as the key of the lookup; with Japanese chosen the same text comes
    // back unchanged.
    EXPECT_EQ(desk.ports().texts->translate("Box", "終了しますか？"), "Quit?");

    desk.viewMenu().languageAction(LanguageChoice::Japanese)->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(settings.read("Morvane", "View", "Language", ""), "Japanese");
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Morvane [ﾊﾞｰｼﾞｮﾝ情報]"));
    EXPECT_EQ(desk.ports().texts->translate("Box", "終了しますか？"), "終了しますか？");
    // Leaves English stored when the desk goes away, so that the next desk shows whether a start
    // reads the stored choice.
    desk.viewMenu().languageAction(LanguageChoice::English)->trigger();
  }
  {
    QtDesk desk(testAssets());
    EXPECT_TRUE(desk.viewMenu().languageAction(LanguageChoice::English)->isChecked());
    EXPECT_EQ(desk.ports().texts->translate("Box", "切断しますか？"), "Disconnect?");
    // Automatic follows the desktop, Japanese for these tests.
    desk.viewMenu().languageAction(LanguageChoice::Automatic)->trigger();
    EXPECT_EQ(settings.read("Morvane", "View", "Language", ""), "Automatic");
    EXPECT_EQ(desk.ports().texts->translate("Box", "切断しますか？"), "切断しますか？");
  }
}

}  // namespace
}  // namespace morvane::test

namespace morvane::test {
namespace {

TEST(ViewMenuTest, AStoredZoomCountsOnlyWhenItIsOneToFour) {
  const std::pair<const char*, int> cases[] = {
      {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"0", 9}, {"5", 9}, {"-1", 9}, {"2.0", 9},
      {" 2", 9}, {"2 ", 9}, {"x2", 9}, {"", 9}, {"99999999999999999999", 9}, {"+3", 9},
  };
  for (const auto& [stored, zoom] : cases) {
    // The fallback 9 is not a valid zoom, so a 9 shows that the text was refused. Spaces, signs
    // and decimals are refused as well: "2" gives 2, but "2 " and "2.0" give 9.
    EXPECT_EQ(QtViewMenu::ZoomFromStored(stored, 9), zoom) << "\"" << stored << "\"";
  }
}

// The window 264 + 22 pixels high at zoom 1 (the client area and the menu
// bar) on screens of several available heights.
TEST(ViewMenuTest, TheDefaultZoomIsTheLargestThatFitsSixtyPercentOfTheScreen) {
  // Only the 264 client rows grow, so zoom 2 needs 286 + 264 = 550 pixels, zoom 3 needs 814 and
  // zoom 4 needs 1078. Sixty percent of 916 is 549.6, too little for zoom 2, while 917 gives
  // 550.2. The result stays within 1 and 4 even for heights of 0 and 8000.
  const std::pair<int, int> cases[] = {
      {0, 1},     {200, 1},  {768, 1},  {916, 1},  {917, 2},  {1040, 2}, {1356, 2},
      {1357, 3},  {1410, 3}, {1796, 3}, {1797, 4}, {2120, 4}, {8000, 4},
  };
  for (const auto& [available, zoom] : cases) {
    EXPECT_EQ(QtViewMenu::DefaultZoom(available, 286, 264), zoom) << available;
  }
}

// A zoom chosen while a match runs: the window takes its size at once,
// every control its place and face zoom times over, the screen's pixels
// stay square blocks, and the match, its board and its clocks go on.
TEST_F(WindowTest, AZoomChosenInAMatchResizesTheWindowAndTheMatchGoesOn) {
  QtDesk desk(testAssets());
  Form1 form(desk.ports(), "reverse.wav");
  desk.attach(form);
  QtMainWindow& window = desk.window();
  EXPECT_EQ(window.zoom(), 1);  // the offscreen screen is 600 pixels high
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  form.Load();
  MatchState& s = form.state();
  // Sets up a running match directly in the form's state, so that no opponent is needed and the
  // ticks count on the clock of player 0.
  Rules::SetUpBoard(s);
  s.Selected = static_cast<std::int16_t>(Role::Server);
  s.Turn = 0;
  s.Mode = Mode::Board;
  s.DlgState = Dlg::Playing;
  desk.ports().picBack->fillRect(0, 0, 239, 183, 0x123456);
  // One pixel in a colour of its own, drawn as 0xABCDEF and so grabbed as 0xEFCDAB. It is followed
  // through the zooms to see how a single pixel is enlarged.
  desk.screen().fillRect(300, 175, 300, 175, 0xABCDEF);
  const auto tick = [&](int n) {
    // Calls the handler directly, so the clock moves without waiting for real time; ten calls make
    // one second.
    for (int i = 0; i < n; ++i) form.Timer1_Timer();
  };
  tick(10);
  EXPECT_EQ(window.lblState(StateLabel::Clock(0)).caption(), " 0:00:01");
  const auto board = s.Board;
  const QSize small = window.size();

  QSettings settings(QStringLiteral("Morvane"), QStringLiteral("Morvane"));
  // The zoom goes up as well as down, and ends at 1 so that the stored value suits the tests that
  // follow.
  for (int zoom : {3, 2, 4, 1}) {
    SCOPED_TRACE(zoom);
    desk.viewMenu().zoomAction(zoom)->trigger();
    // This settings object is not the one the program writes through, so it has to read the file
    // again.
    settings.sync();
    EXPECT_EQ(settings.value(QStringLiteral("View/Zoom")).toString().toStdString(),
              std::to_string(zoom));
    EXPECT_TRUE(desk.viewMenu().zoomAction(zoom)->isChecked());
    EXPECT_EQ(window.zoom(), zoom);
    EXPECT_EQ(window.clientArea()->size(), QSize(384 * zoom, 264 * zoom));
    // Only the client area is enlarged. Whatever the window has beyond 384 by 264 at zoom 1, such
    // as the menu bar, is added unchanged.
    EXPECT_EQ(window.size(), QSize(small.width() - 384 + 384 * zoom,
                                   small.height() - 264 + 264 * zoom));
    EXPECT_EQ(window.lblState(0).widget()->geometry(),
              QRect(248 * zoom, 8 * zoom, 129 * zoom, 25 * zoom));
    EXPECT_EQ(window.lblState(0).widget()->font().pixelSize(), 21 * zoom);
    EXPECT_EQ(window.txtSpeak().widget()->geometry(),
              QRect(0, 186 * zoom, 384 * zoom, 18 * zoom));
    EXPECT_EQ(window.txtSpeak().widget()->font().pixelSize(), 12 * zoom);
    const QRect chatRow = window.lblChatText(4).widget()->geometry();
    // Chat row 4 starts at 204 + 4 * 12 = 252 and is 12 pixels high before zooming. The label has
    // to cover that row fully, but may be slightly taller than it.
    EXPECT_LE(chatRow.y(), (204 + 48) * zoom);
    EXPECT_GE(chatRow.bottom(), (204 + 48 + 12) * zoom - 1);
    EXPECT_LE(chatRow.height(), 14 * zoom + 2);
    const QImage shown = window.clientArea()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(384 * zoom, 264 * zoom));
    // The pixel must fill a block of zoom by zoom: at zoom 3, columns 900 to 902 and rows 525 to
    // 527. The neighbours checked next, to the right, below and to the left, show that the block
    // is no larger.
    for (int dy = 0; dy < zoom; ++dy) {
      for (int dx = 0; dx < zoom; ++dx) {
        EXPECT_EQ(rgbAt(shown, 300 * zoom + dx, 175 * zoom + dy), 0xEFCDABu);
      }
    }
    EXPECT_NE(rgbAt(shown, 301 * zoom, 175 * zoom), 0xEFCDABu);
    EXPECT_NE(rgbAt(shown, 300 * zoom, 176 * zoom), 0xEFCDABu);
    EXPECT_NE(rgbAt(shown, 300 * zoom - 1, 175 * zoom), 0xEFCDABu);
    // The window stands centred on its screen's free area again, or at its
    // left where it is wider (the offscreen screen is 800 pixels wide).
    const QRect area = window.screen()->availableGeometry();
    if (window.frameGeometry().width() <= area.width()) {
      // Halving an odd difference can shift the centre by one pixel, so a difference of 1 is
      // allowed.
      EXPECT_LE(std::abs(window.frameGeometry().center().x() - area.center().x()), 1);
    } else {
      EXPECT_EQ(window.frameGeometry().left(), area.left());
    }
  }
  // Ten more ticks take the clock from one second to two, so the four changes of size have neither
  // reset it nor lost time already counted.
  tick(10);
  EXPECT_EQ(window.lblState(StateLabel::Clock(0)).caption(), " 0:00:02");
  EXPECT_EQ(window.lblState(StateLabel::PlayTime).caption(), "Play Time :  0:00:02");
  EXPECT_EQ(s.Board, board);
  EXPECT_EQ(s.Mode, Mode::Board);
}

// The zoom kept is the zoom of the next start.
TEST_F(WindowTest, TheStoredZoomIsTheZoomOfTheNextStart) {
  {
    // The first desk is gone before the second is built, so the zoom can reach the second only
    // through the settings.
    QtDesk desk(testAssets());
    desk.viewMenu().zoomAction(3)->trigger();
  }
  QtDesk desk(testAssets());
  EXPECT_EQ(desk.window().zoom(), 3);
  EXPECT_TRUE(desk.viewMenu().zoomAction(3)->isChecked());
  EXPECT_EQ(desk.window().clientArea()->size(), QSize(3 * 384, 3 * 264));
  // Stores 1 again, the zoom with which the other tests expect a desk to start.
  desk.viewMenu().zoomAction(1)->trigger();
}

}  // namespace
}  // namespace morvane::test

namespace morvane::test {
namespace {

// A maximised or full-screen state, whoever sets it, is taken back: the
// window keeps its fixed size.
TEST_F(WindowTest, MaximisingIsRefused) {
  QtDesk desk(testAssets());
  QtMainWindow& window = desk.window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize size = window.size();
  for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    window.setWindowState(state);
    // The state is taken back only after events have been handled, so the test waits for the
    // normal state before it compares sizes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowState() == Qt::WindowNoState; }, 2000))
        << state;
    EXPECT_EQ(window.size(), size);
  }
}

}  // namespace
}  // namespace morvane::test

namespace morvane::test {
namespace {

// A name wider than its label, and a chat line wider than the window, end
// at a whole character with an ellipsis; the caption stays whole, and one
// that fits shows as it is, at every zoom.
TEST_F(WindowTest, CaptionsTooWideEndAtAWholeCharacter) {
  QtDesk desk(testAssets());
  QtMainWindow& window = desk.window();
  const QString ellipsis = QString::fromUtf8("\u2026");
  const std::string longName = "ＷＷＷＷＷＷＷＷ";
  // Narrow letters followed by full-width ones make a line far wider than the window's 384 pixels.
  const std::string longLine = "[Ann] " + std::string(120, 'g') + "ＷＷＷＷ";
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE(zoom);
    window.setZoom(zoom);
    QtLabel& name = window.lblState(0);
    name.setCaption(longName);
    EXPECT_EQ(name.caption(), longName);
    const QString shownName = name.widget()->text();
    ASSERT_TRUE(shownName.endsWith(ellipsis)) << shownName.toStdString();
    // The ellipsis is a single UTF-16 unit, so chopping one leaves the kept part, which must be
    // the start of the caption. The widget's text is shortened while caption() still returns the
    // whole.
    EXPECT_TRUE(QString::fromStdString(longName).startsWith(shownName.chopped(1)));
    EXPECT_LE(QFontMetrics(name.widget()->font()).horizontalAdvance(shownName),
              name.widget()->width());
    // Set on the label that was just shortened, so a cut left over from the long name would show.
    name.setCaption("Ann");
    EXPECT_EQ(name.widget()->text(), QStringLiteral("Ann"));

    QtLabel& chat = window.lblChatText(0);
    chat.setCaption(longLine);
    EXPECT_EQ(chat.caption(), longLine);
    const QString shownLine = chat.widget()->text();
    ASSERT_TRUE(shownLine.endsWith(ellipsis)) << shownLine.toStdString();
    EXPECT_TRUE(QString::fromStdString(longLine).startsWith(shownLine.chopped(1)));
    // A chat label takes its width from its text, as the last check of the loop shows, so a long
    // line must be held to the width of the client area.
    EXPECT_LE(chat.widget()->width(), window.clientArea()->width());
    chat.setCaption("[Ann] hello");
    EXPECT_EQ(chat.widget()->text(), QStringLiteral("[Ann] hello"));
    // The whole line of the face shows, its 12-pixel row inside it.
    const QRect row(0, 204 * zoom, 0, 12 * zoom);
    // A line of the font can be taller than the 12-pixel row, so the label may reach beyond the
    // row above and below, but has to cover all of it.
    EXPECT_GE(chat.widget()->height(), QFontMetrics(chat.widget()->font()).height());
    EXPECT_LE(chat.widget()->y(), row.y());
    EXPECT_GE(chat.widget()->geometry().bottom(), row.y() + row.height() - 1);
    EXPECT_EQ(chat.widget()->width(),
              QFontMetrics(chat.widget()->font()).horizontalAdvance(QStringLiteral("[Ann] hello")));
  }
}

}  // namespace
}  // namespace morvane::test
