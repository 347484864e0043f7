/*
 * Checks that FakeDesk gives a form the window, controls, settings, files and random coins it
 * expects, and that a test can script and inspect them. Most tests use a fixture that builds a
 * loop, a socket and a temporary folder first and hands them to the desk. Code under test would
 * reach the parts through ports(), while the tests also use direct accessors such as shell() and
 * files() to set up answers and failures. Time passes when a test runs the loop, and timer ticks
 * and pointer moves reach the FormEvents object given to attach().
 */
#include "platform/fake/FakeDesk.h"
#include "platform/fake/NullSocket.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvane {
namespace {

// Keeps the pointer moves and counts the timer ticks that the desk delivers; the other events are
// accepted and dropped. A test must attach it to the desk before causing the events it wants to
// see.
class RecordingEvents : public FormEvents {
 public:
  void Form_Paint(int, int, int, int) override {}
  void Form_MouseDown(int, int, int, int) override {}
  void Form_MouseUp(int, int, int, int) override {}
  void Form_MouseMove(int button, int shift, int x, int y) override {
    moves.push_back({button, shift, x, y});
  }
  void Form_KeyDown(int, int) override {}
  bool Form_QueryUnload() override { return true; }
  void Timer1_Timer() override { ++timerTicks; }
  void txtSpeak_KeyDown(int, int) override {}
  void Mn_mnu_Click() override {}
  void Menu_Click(MenuCommand, int) override {}

  // One entry per move, in the order button, shift, x, y.
  std::vector<std::array<int, 4>> moves;
  int timerTicks = 0;
};

// Reads in binary mode, so \r\n endings are compared byte for byte. A file that cannot be opened
// gives empty text, the same as an empty file.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Members are constructed in the order they are declared, so the loop, the socket and the folder
// exist before the desk that receives them, and outlive it on destruction. Keep desk last.
class FakeDeskTest : public ::testing::Test {
 protected:
  FakeLoop loop{1000};
  NullSocket socket;
  TempFolder folder{"desk"};
  FakeDesk desk{loop, socket, folder.string(), MORVANE_ASSETS_DIR};
};

// Pins the state the form finds at startup, before any event or call has changed a control.
TEST_F(FakeDeskTest, PortsAreWiredAndInTheirStartState) {
  Ports& p = desk.ports();
  EXPECT_EQ(p.tcpSocket, &socket);
  EXPECT_EQ(p.clock, &loop);
  EXPECT_EQ(p.pump, &loop);
  // Fatal on null, because the next lines go through the pointer.
  ASSERT_NE(p.screen, nullptr);
  EXPECT_EQ(p.screen->width(), 384);
  EXPECT_EQ(p.screen->height(), 264);
  // The first and the last pixel stand for the whole fill: (239, 183) is the far corner of a
  // surface of 240 by 184.
  for (Surface* s : {p.picBack, p.picAction}) {
    EXPECT_EQ(s->width(), 240);
    EXPECT_EQ(s->height(), 184);
    EXPECT_EQ(s->pixel(0, 0), 0x004000);
    EXPECT_EQ(s->pixel(239, 183), 0x004000);
  }
  EXPECT_EQ(p.picChara->width(), 620);
  EXPECT_EQ(p.picChara->height(), 72);

  for (std::size_t i = 0; i < 8; ++i) {
    ASSERT_NE(p.lblState[i], nullptr);
    EXPECT_FALSE(p.lblState[i]->visible());
    EXPECT_EQ(p.lblState[i]->caption(), "");
  }
  EXPECT_EQ(p.lblState[0]->textColor(), 0xC0C0FF);
  EXPECT_EQ(p.lblState[5]->textColor(), 0xFFC0C0);
  EXPECT_EQ(p.lblState[7]->textColor(), 0xFFFFFF);
  for (Label* l : p.lblChatText) {
    EXPECT_TRUE(l->visible());
    EXPECT_EQ(l->caption(), "");
  }
  for (Control* c : p.FrameLine) EXPECT_FALSE(c->visible());
  EXPECT_FALSE(p.txtSpeak->visible());
  EXPECT_FALSE(p.txtSpeak->enabled());
  EXPECT_EQ(p.txtSpeak->text(), "(Disable)");
  EXPECT_FALSE(p.txtInput->visible());
  for (MenuItem* m : p.Mn_gam) {
    EXPECT_TRUE(m->visible());
    EXPECT_TRUE(m->enabled());
    EXPECT_FALSE(m->checked());
  }
  // Shown but greyed at the start, unlike the three items after it, which are hidden.
  EXPECT_TRUE(p.Mn_dcn->visible());
  EXPECT_FALSE(p.Mn_dcn->enabled());
  for (MenuItem* m : {p.Mn_atf, p.Mn_rst, p.Mn_exr}) EXPECT_FALSE(m->visible());
  EXPECT_FALSE(p.Timer1->enabled());
  EXPECT_EQ(p.shell->pointer(), Pointer::Arrow);
}

TEST_F(FakeDeskTest, SpriteSheetComesFromTheAssetsFolderWhenBuilt) {
  // The environment variable counts as a built sheet merely by being set; its value is not looked
  // at here.
  const bool built = std::filesystem::exists(std::string(MORVANE_ASSETS_DIR) + "/sheet.png") ||
                     std::getenv("MORVANE_ASSETS") != nullptr;
  if (!built) GTEST_SKIP() << "no sprite sheet built";
  EXPECT_TRUE(desk.sheetLoaded());
}

// A plain TEST and not the fixture, because the variable must be cleared before the desk is
// constructed, and the fixture would build its desk too early.
TEST(FakeDeskSheet, MissingSheetIsBlack) {
  FakeLoop loop;
  NullSocket socket;
  const char* saved = std::getenv("MORVANE_ASSETS");
  // Copied before the variable is removed, since the pointer from getenv may not stay valid once
  // the environment changes.
  const std::string keep = saved != nullptr ? saved : "";
  unsetenv("MORVANE_ASSETS");
  TempFolder program("nosheet");
  TempFolder assets("noassets");
  FakeDesk desk(loop, socket, program.string(), assets.string());
  // Restored before the checks, so that other tests in this process see the old value. The desk
  // therefore has to settle on its sheet while it is being constructed.
  if (saved != nullptr) setenv("MORVANE_ASSETS", keep.c_str(), 1);
  EXPECT_FALSE(desk.sheetLoaded());
  EXPECT_EQ(desk.picChara().width(), 620);
  EXPECT_EQ(desk.picChara().pixel(619, 71), 0);
  EXPECT_EQ(desk.picChara().pixel(300, 30), 0);
}

TEST_F(FakeDeskTest, TimerTicksEvery80msFromWhenSwitchedOnAndReachTheForm) {
  RecordingEvents events;
  desk.attach(events);
  loop.runFor(500);
  EXPECT_EQ(events.timerTicks, 0);
  // The clock starts at 1000, so the timer goes on at 1500 and is due at 1580. Enabling it again
  // at 1640 must not restart the count: the second tick comes at 1660, whereas a restart would
  // push it to 1720.
  desk.ports().Timer1->setEnabled(true);
  loop.runFor(79);
  EXPECT_EQ(events.timerTicks, 0);
  loop.runFor(1);
  EXPECT_EQ(events.timerTicks, 1);
  loop.runFor(60);
  desk.ports().Timer1->setEnabled(true);  // already on: keeps its count
  loop.runFor(20);
  EXPECT_EQ(events.timerTicks, 2);
  desk.ports().Timer1->setEnabled(false);
  loop.runFor(400);
  EXPECT_EQ(events.timerTicks, 2);
}

TEST_F(FakeDeskTest, CursorMovesArriveAsPointerMovesInClientPixels) {
  RecordingEvents events;
  desk.attach(events);
  FakeShell& shell = desk.shell();
  shell.setWindowOrigin({100, 50});
  // The screen position minus the window origin gives client pixels: 220 - 100 = 120 and 150 - 50
  // = 100. The later position (10, 10) lies left of and above the origin, so no move is reported.
  shell.setCursorPos({220, 150});
  EXPECT_EQ(shell.cursorPos().x, 220);
  EXPECT_EQ(shell.cursorPos().y, 150);
  ASSERT_EQ(events.moves.size(), 1u);
  EXPECT_EQ(events.moves[0], (std::array<int, 4>{0, 0, 120, 100}));
  shell.setCursorPos({10, 10});  // off the window
  EXPECT_EQ(events.moves.size(), 1u);
}

TEST_F(FakeDeskTest, ShellRecordsAndAnswersFromItsScript) {
  FakeShell& shell = desk.shell();
  // Scripted answers are used up one per question. Each question is recorded whether or not an
  // answer was waiting for it.
  shell.pushAnswer(true);
  EXPECT_TRUE(shell.askYesNo("終了しますか？", "Morvane [切断]"));
  EXPECT_FALSE(shell.askYesNo("again", "t")) << "No once the script is used up";
  ASSERT_EQ(shell.questions().size(), 2u);
  EXPECT_EQ(shell.questions()[0].text, "終了しますか？");
  EXPECT_EQ(shell.questions()[0].title, "Morvane [切断]");

  int chosen = 0;
  // The popup runs this action before it returns, so the choice has been made by the next line.
  shell.setPopupAction([&] { ++chosen; });
  shell.popupReviewMenu();
  EXPECT_EQ(shell.popupCount(), 1);
  EXPECT_EQ(chosen, 1);
  shell.beep();
  shell.beep();
  EXPECT_EQ(shell.beepCount(), 2);
  EXPECT_FALSE(shell.ended());
  // Ending is just noted, and control comes back to the caller.
  shell.endProgram();
  EXPECT_TRUE(shell.ended());
}

// A value is found under application, section and name together, and outer blanks survive. The
// default is for keys that were never written, so a stored empty value must not fall back to it.
TEST_F(FakeDeskTest, SettingsKeepValuesExactly) {
  Settings& s = *desk.ports().settings;
  EXPECT_EQ(s.read("Morvane", "User", "ID", "none"), "none");
  s.write("Morvane", "Review", "Red Name", "  (名前): x ");
  EXPECT_EQ(s.read("Morvane", "Review", "Red Name", ""), "  (名前): x ");
  EXPECT_EQ(s.read("Morvane", "Review", "RedName", "-"), "-");
  EXPECT_EQ(s.read("Other", "Review", "Red Name", "-"), "-");
  s.write("Morvane", "User", "ID", "");
  EXPECT_EQ(s.read("Morvane", "User", "ID", "fallback"), "") << "an empty value is a value";
}

TEST_F(FakeDeskTest, FilesAreRealBinaryFilesInTheProgramFolder) {
  FileSystem& fs = *desk.ports().files;
  const std::string folder = fs.programFolder();
  std::filesystem::create_directories(folder + "/log");
  // The path is written with backslashes here and with slashes in the append below, and both must
  // reach the same file.
  const std::string path = folder + "\\log\\261218.txt";
  EXPECT_FALSE(fs.exists(path));
  auto file = fs.create(path);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->write("a\r\n"));
  file->close();
  EXPECT_TRUE(fs.exists(path));
  auto more = fs.append(folder + "/log/261218.txt");
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->write("＝b\r\n"));
  more->close();
  EXPECT_EQ(contents(folder + "/log/261218.txt"), "a\r\n＝b\r\n");

  // Opening a file does not create its folder: both calls give null when the folder is missing.
  EXPECT_EQ(fs.create(folder + "/missing/x.txt"), nullptr);
  EXPECT_EQ(fs.append(folder + "/missing/x.txt"), nullptr);

  // This switch makes writes fail but still lets the file open, so a caller's handling of write()
  // can be tested apart from its handling of a null file.
  desk.files().setWritesFail(true);
  auto failing = fs.append(path);
  ASSERT_NE(failing, nullptr);
  EXPECT_FALSE(failing->write("c"));
  failing->close();
  EXPECT_EQ(contents(folder + "/log/261218.txt"), "a\r\n＝b\r\n");
}

TEST_F(FakeDeskTest, AReadOnlyFolderRefusesEverythingBelowIt) {
  FileSystem& fs = *desk.ports().files;
  const std::string folder = fs.programFolder();
  std::filesystem::create_directories(folder + "/log");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the folder is made read-only.
  std::ofstream(folder + "/log/old.txt", std::ios::binary) << "old";
  desk.files().setReadOnly(folder + "/");
  EXPECT_EQ(fs.create(folder + "/log/new.txt"), nullptr);
  EXPECT_EQ(fs.append(folder + "/log/old.txt"), nullptr);
  EXPECT_FALSE(fs.makeFolders(folder + "/other/log"));
  EXPECT_TRUE(fs.makeFolders(folder + "/log")) << "it exists";
  EXPECT_FALSE(std::filesystem::exists(folder + "/log/new.txt"));
  EXPECT_EQ(contents(folder + "/log/old.txt"), "old");
  // The protected path has to match whole folder names. A plain comparison of prefixes would also
  // catch the sibling, whose path begins with the same characters.
  EXPECT_TRUE(fs.makeFolders(folder + "-beside/log")) << "a sibling of the same prefix is free";
  // The sibling lies outside the temporary folder, so it is removed by hand.
  std::filesystem::remove_all(folder + "-beside");
  EXPECT_EQ(fs.userDataFolder(), "") << "none until set";
}

// Pushed coins come out first, in the order they were pushed. After them the draws are generated,
// and the wide limits of 51 to 149 ones in 200 leave room for different seeds.
TEST_F(FakeDeskTest, RandomCoinsFollowTheScriptThenTheSeed) {
  Random& r = *desk.ports().random;
  desk.random().pushCoin(1);
  desk.random().pushCoin(0);
  desk.random().pushCoin(1);
  EXPECT_EQ(r.coin(), 1);
  EXPECT_EQ(r.coin(), 0);
  EXPECT_EQ(r.coin(), 1);
  int ones = 0;
  for (int i = 0; i < 200; ++i) {
    const int c = r.coin();
    ASSERT_TRUE(c == 0 || c == 1);
    ones += c;
  }
  EXPECT_GT(ones, 50);
  EXPECT_LT(ones, 150);
}

TEST(FakeTextBoxTest, TypingRespectsMaxLengthInCharactersAndSelection) {
  FakeTextBox box;
  box.setMaxLength(8);
  box.type("名前はABCDEFG");
  // The limit counts characters, not bytes: three Japanese characters, nine bytes in UTF-8, and
  // five letters make eight.
  EXPECT_EQ(box.text(), "名前はABCDE");
  box.selectAll();
  box.type("x");
  EXPECT_EQ(box.text(), "x");
  box.backspace();
  EXPECT_EQ(box.text(), "");
  box.setText("名");
  // One backspace removes the whole character, although it takes three bytes.
  box.backspace();
  EXPECT_EQ(box.text(), "");
  box.setEnabled(false);
  box.type("y");
  EXPECT_EQ(box.text(), "");
}

}  // namespace
}  // namespace morvane
