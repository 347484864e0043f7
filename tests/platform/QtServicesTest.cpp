/*
 * Runs the platform services against real files, environment variables, the system clock and Qt's
 * event loop. Everything written to disk goes below one temporary home, which is made during
 * static initialisation and removed once the tests have run. Most tests use a fixture that first
 * ensures the GUI application exists, since the program folder and the event loop depend on it.
 * The file tests read results back through the standard library, so a service is not checked only
 * against itself.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/fake/GuiApplication.h"
#include "platform/qt/CanberraSound.h"
#include "platform/qt/QtAssets.h"
#include "platform/qt/QtCalendar.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtRandom.h"
#include "platform/qt/QtSettings.h"

namespace morvane {
namespace {

// The settings store must land in a home of this test's own. Qt fixes its
// configuration folder at the first use of QSettings, so the folders are set
// before main() runs.
const std::string& testHome() {
  // The static local makes the folder and sets the variables once, at the first call; later calls
  // return the same path. mkdtemp() writes the final name into its argument, hence the writable
  // array. If it fails, the tests share /tmp.
  static const std::string home = [] {
    char pattern[] = "/tmp/morvane_platform_home_XXXXXX";
    const char* dir = mkdtemp(pattern);
    const std::string path = dir != nullptr ? dir : "/tmp";
    setenv("HOME", path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    return path;
  }();
  return home;
}
// This initialiser is what makes testHome() run before main(). The path is never empty, so the
// value is true even with the /tmp fallback.
const bool kHomeSet = !testHome().empty();

// GoogleTest takes ownership of the registered object and calls TearDown() after the last test.
// The fallback /tmp is not the test's own and must not be deleted. The error_code overload keeps a
// failed removal from throwing.
class RemoveTestHome : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ignored;
    if (testHome() != "/tmp") std::filesystem::remove_all(testHome(), ignored);
  }
};
::testing::Environment* const kRemoveHome = ::testing::AddGlobalTestEnvironment(new RemoveTestHome);

// What the calls in fn write to stderr.
std::string StderrOf(const std::function<void()>& fn) {
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  if (capture == nullptr) return "(no temporary file)";
  // The swap is made on descriptor 2 and not on the stream, so output that a C library writes
  // straight to the descriptor is caught too. The duplicate keeps the old target for the way back.
  const int saved = dup(2);
  dup2(fileno(capture), 2);
  fn();
  // Flushed before descriptor 2 is restored, or text still in the buffer would go to the real
  // stderr.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  // Descriptors made by dup2() share one file offset, which the captured output has moved to the
  // end; reading must start over.
  std::rewind(capture);
  std::string text;
  for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture)) text += static_cast<char>(c);
  std::fclose(capture);
  return text;
}

class QtServicesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureGuiApplication(); }
};

TEST_F(QtServicesTest, SettingsRoundTripTrickyValuesExactly) {
  ASSERT_TRUE(kHomeSet);
  struct Case {
    std::string section, key, value;
  };
  // Values that an INI file could alter: outer blanks may be trimmed, a comma separates list
  // items, quotes, semicolon and equals sign are syntax, and QSettings gives a leading "@" a
  // meaning of its own.
  const Case cases[] = {
      {"User", "ID", "Ann"},
      {"User", "ID2", "  leading blanks"},
      {"Review", "Red Name", "(No Entry)"},
      {"Review", "Red Time", " 0:12:34"},
      {"Review", "BlueName", "名前はまだ"},
      {"Review", "PlayDate", "2026/12/18 09:05:00"},
      {"Review", "Score", "0FKGJ@@EL"},
      {"Review", "Comma", "a, b,c"},
      {"Review", "Quotes", "\"q\" ; # = [x]"},
      {"Review", "Empty", ""},
      {"Review", "At", "@Variant(x)"},
      {"Review", "Trailing", "end  "},
  };
  QtSettings settings;
  for (const Case& c : cases) settings.write("Morvane", c.section, c.key, c.value);
  // A fresh object reads what the file holds.
  QtSettings again;
  // The default differs from every stored value, so the empty string under "Empty" can be told
  // from a missing key.
  for (const Case& c : cases) {
    EXPECT_EQ(again.read("Morvane", c.section, c.key, "<absent>"), c.value) << c.key;
  }
  EXPECT_EQ(again.read("Morvane", "Review", "Nothing", "<absent>"), "<absent>");
  EXPECT_EQ(again.read("Morvane", "Nope", "Red Name", "<absent>"), "<absent>");
  EXPECT_EQ(again.read("Other", "Review", "Red Name", "<absent>"), "<absent>");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(testHome() + "/config/Morvane/Morvane.conf")));

  // The second object already exists and has read this key, yet it must see the new value.
  settings.write("Morvane", "User", "ID", "Bob");
  EXPECT_EQ(again.read("Morvane", "User", "ID", ""), "Bob");
}

TEST_F(QtServicesTest, SettingsReadAnUnquotedCommaFromAnEditedFileAsText) {
  const std::string path = testHome() + "/config/Morvane/Edited.conf";
  std::filesystem::create_directories(testHome() + "/config/Morvane");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // settings are opened.
  std::ofstream(path) << "[User]\nID=a, b\nGood=x\n";
  QtSettings settings;
  // An unquoted comma makes a list in the file's syntax; it reads as the
  // text that stood there.
  EXPECT_EQ(settings.read("Edited", "User", "ID", "fallback"), "a, b");
  EXPECT_EQ(settings.read("Edited", "User", "Good", ""), "x");
}

TEST_F(QtServicesTest, SoundOnAMissingFileIsSilence) {
  CanberraSound sound;
  sound.playAsync("/nonexistent/reverse.wav");
  sound.playAsync("");
  sound.playAsync("/nonexistent/reverse.wav");
  EXPECT_FALSE(sound.off()) << "a missing file says nothing about the device";
}

TEST_F(QtServicesTest, WithoutASoundDeviceTheFirstPlaySaysOnceThatSoundIsOff) {
  // The ALSA driver with an empty configuration knows no device, whatever
  // the machine has.
  const std::string conf = testHome() + "/no-devices.conf";
  std::ofstream(conf).flush();
  // CANBERRA_DRIVER picks libcanberra's backend, so both variables are set before the sound object
  // is made. They stay set for the rest of the process.
  setenv("CANBERRA_DRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
  const std::string wav = std::string(MORVANE_ASSETS_DIR) + "/reverse.wav";
  // With the file known to exist, a failure to play cannot be blamed on a missing file.
  ASSERT_TRUE(std::filesystem::is_regular_file(wav));
  CanberraSound sound;
  const std::string printed = StderrOf([&] {
    for (int i = 0; i < 5; ++i) sound.playAsync(wav);
  });
  EXPECT_TRUE(sound.off());
  // regex_match() must cover the whole capture, so five plays may print exactly one line, with a
  // non-empty reason in the brackets.
  EXPECT_TRUE(std::regex_match(printed, std::regex("morvane: sound is off \\([^\n]+\\)\n")))
      << "stderr was:\n"
      << printed;
}

TEST_F(QtServicesTest, SoundOnAnUnplayableFileReturns) {
  const std::string path = testHome() + "/broken.wav";
  std::ofstream(path, std::ios::binary) << "RIFF not really a wave";
  CanberraSound sound;
  // Only the return is required here; whether sound counts as off afterwards is left open.
  for (int i = 0; i < 3; ++i) sound.playAsync(path);
  SUCCEED() << "returned without crashing";
}

TEST_F(QtServicesTest, FilesAreWrittenInBinaryAndFailuresShow) {
  QtFileSystem fs;
  EXPECT_EQ(fs.programFolder(), QCoreApplication::applicationDirPath().toStdString());
  const std::string dir = testHome() + "/prog";
  std::filesystem::create_directories(dir + "/log");
  // The path uses backslashes, while the file is read back further down with slashes: both must
  // name the same file.
  const std::string path = dir + "\\log\\991120.txt";
  EXPECT_FALSE(fs.exists(path));
  auto file = fs.create(path);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->write("＝＝\r\n"));
  file->close();
  EXPECT_TRUE(fs.exists(path));
  EXPECT_FALSE(fs.exists(dir + "/log")) << "a folder is no file";
  auto more = fs.append(path);
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->write("x\r\n"));
  more->close();
  // Writing to a closed file reports failure through the return value.
  EXPECT_FALSE(more->write("after close"));
  std::ifstream in(dir + "/log/991120.txt", std::ios::binary);
  std::ostringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "＝＝\r\nx\r\n");

  EXPECT_EQ(fs.create(dir + "/nolog/x.txt"), nullptr);
  EXPECT_EQ(fs.append(dir + "/nolog/x.txt"), nullptr);
  // On Linux /dev/full opens normally but refuses every write for lack of space, so the error has
  // to show in write() itself. It is opened with append() because create() refuses a path that
  // exists.
  if (std::filesystem::exists("/dev/full")) {
    auto full = fs.append("/dev/full");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->write("disk full"));
  }
}

TEST_F(QtServicesTest, CreateNeverReplacesAFileAndAppendNeverMakesOne) {
  QtFileSystem fs;
  const std::string dir = testHome() + "/keep";
  EXPECT_TRUE(fs.makeFolders(dir + "/a/b/log")) << "missing parents are made";
  EXPECT_TRUE(fs.makeFolders(dir + "/a/b/log")) << "an existing folder is fine";
  const std::string path = dir + "/a/b/log/991120.txt";
  EXPECT_EQ(fs.append(path), nullptr);
  EXPECT_FALSE(std::filesystem::exists(path)) << "append made the file";
  std::ofstream(path, std::ios::binary) << "kept\r\n";
  // An existing file makes create() fail, and the content read back shows that it was not
  // truncated either.
  EXPECT_EQ(fs.create(path), nullptr);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "kept\r\n");
  std::ofstream(dir + "/plain", std::ios::binary) << "x";
  EXPECT_FALSE(fs.makeFolders(dir + "/plain/log")) << "a file is in the way";
}

TEST_F(QtServicesTest, DataIsFoundBesideTheProgramThenInShareAndTheMissingAreNamed) {
  const std::string root = testHome() + "/installed";
  std::filesystem::create_directories(root + "/bin");
  std::filesystem::create_directories(root + "/share/morvane");
  std::ofstream(root + "/bin/sheet.png") << "beside";
  std::ofstream(root + "/share/morvane/sheet.png") << "shared";
  std::ofstream(root + "/share/morvane/logo.png") << "shared";
  std::ofstream(root + "/share/morvane/icon.png") << "shared";
  std::filesystem::create_directories(root + "/share/morvane/reverse.wav");  // a folder, no file
  const QtAssets assets = QtAssets::besideProgram(QString::fromStdString(root + "/bin"));
  EXPECT_EQ(assets.path(QStringLiteral("sheet.png")).toStdString(), root + "/bin/sheet.png");
  EXPECT_EQ(assets.path(QStringLiteral("logo.png")).toStdString(), root + "/share/morvane/logo.png");
  EXPECT_TRUE(assets.path(QStringLiteral("reverse.wav")).isEmpty());
  const QString folders = QString::fromStdString(root + "/bin, " + root + "/share/morvane");
  // The picture found only in the share folder is not reported, but the folder named reverse.wav
  // does not count as a file. The report names both searched folders.
  EXPECT_EQ(assets.missingReport(),
            QStringList({QStringLiteral("morvane: smalllogo.png not found in ") + folders,
                         QStringLiteral("morvane: reverse.wav not found in ") + folders}));
  // The same object is asked again after the files appear, so the lookup must go to the disk at
  // each call and not remember earlier misses.
  for (const QString& name : QtAssets::names()) {
    std::ofstream(root + "/bin/" + name.toStdString()) << "x";
  }
  EXPECT_TRUE(assets.missingReport().isEmpty());
}

TEST(QtFileSystemData, TheDataFolderFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // An absolute XDG_DATA_HOME wins, and a trailing slash is not doubled. An empty or relative one
  // is passed over for HOME: "relative/data" with "/home/ann" gives
  // "/home/ann/.local/share/morvane". If neither is absolute, the result is empty, meaning no
  // folder.
  const Case cases[] = {
      {"/x/data", "/home/ann", "/x/data/morvane"},
      {"/x/data/", "/home/ann", "/x/data/morvane"},
      {"", "/home/ann", "/home/ann/.local/share/morvane"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/morvane"},
      {"", "/home/ann/", "/home/ann/.local/share/morvane"},
      {"", "/", "/.local/share/morvane"},
      {"/", "/home/ann", "/morvane"},
      {"", "", ""},
      {"relative", "relative-home", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtFileSystem::UserDataFolderFor(c.xdg, c.home), c.folder)
        << "XDG_DATA_HOME=" << c.xdg << " HOME=" << c.home;
  }
}

TEST_F(QtServicesTest, CalendarTextsHaveTheirShape) {
  QtCalendar calendar;
  // The values move with the clock, so only the zero-padded shape can be checked.
  EXPECT_TRUE(std::regex_match(calendar.dateText(), std::regex(R"(\d{4}/\d{2}/\d{2})")));
  EXPECT_TRUE(std::regex_match(calendar.timeText(), std::regex(R"(\d{2}:\d{2}:\d{2})")));
}

TEST_F(QtServicesTest, RandomGivesBothSidesOfTheCoin) {
  QtRandom random;
  int ones = 0;
  for (int i = 0; i < 400; ++i) {
    const int c = random.coin();
    ASSERT_TRUE(c == 0 || c == 1);
    ones += c;
  }
  // A fair coin gives 200 ones on average with a standard deviation of 10, so these bounds lie ten
  // deviations away and do not fail by chance in practice.
  EXPECT_GT(ones, 100);
  EXPECT_LT(ones, 300);
}

TEST_F(QtServicesTest, WaitReturnsForAPostedEventAndHandlesIt) {
  QtClock clock;
  QtEventPump pump(clock);
  bool handled = false;
  // A zero timer fires only when the event loop runs, so the flag proves that the wait itself
  // dispatched the event.
  QTimer::singleShot(0, [&] { handled = true; });
  // Due in ten minutes: only the event can end the wait.
  pump.waitForEvents(clock.tickCount() + 600000);
  EXPECT_TRUE(handled);
}

TEST_F(QtServicesTest, WaitSleepsUntilTheDueTickWithoutSpinning) {
  QtClock clock;
  QtEventPump pump(clock);
  // Events left over from earlier tests would add wake-ups to the count.
  pump.processPendingEvents();
  const std::uint32_t due = clock.tickCount() + 40;
  int wakeUps = 0;
  // The signed difference stays right when the 32-bit tick wraps: at 0xFFFFFFF8 with 0x10 due it
  // is -24, so not yet due, where a plain comparison would call it past.
  while (static_cast<std::int32_t>(clock.tickCount() - due) < 0) {
    pump.waitForEvents(due);
    ++wakeUps;
  }
  // A spinning wait would wake thousands of times in 40 ms.
  EXPECT_LT(wakeUps, 20);
  // The wake-up timer is gone: a later wait with nothing pending still waits
  // for its own event.
  bool handled = false;
  QTimer::singleShot(5, [&] { handled = true; });
  pump.waitForEvents(clock.tickCount() + 600000);
  EXPECT_TRUE(handled);
}

TEST_F(QtServicesTest, WaitForAPastTickReturnsAtOnce) {
  QtClock clock;
  QtEventPump pump(clock);
  bool handled = false;
  QTimer::singleShot(0, [&] { handled = true; });
  // The timer is already pending, yet it must stay queued for the next call, neither handled nor
  // lost.
  pump.waitForEvents(clock.tickCount() - 5);
  EXPECT_FALSE(handled) << "a wait that is already due handles nothing";
  pump.processPendingEvents();
  EXPECT_TRUE(handled);
}

}  // namespace
}  // namespace morvane
