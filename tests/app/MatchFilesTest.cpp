// "Save match..." and "Open match..." on the fake platform: the kept match
// as a file and back, and files that are not matches.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Form1.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "store/MatchFile.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

// One leading digit, then two letters per move: FP, HN, DL and DJ, four moves. Opening a file
// checks the record against the rules, so a changed value must still be a legal sequence.
constexpr const char* kRecord = "1FPHNDLDJ";
// keep() pairs these with its values by index, so both lists must stay in the same order. The
// spelling is part of the key: "Red Name" has a space, "BlueName" has none.
const char* const kKeys[] = {"Score",    "Red Name", "Red Time", "BlueName",
                             "BlueTime", "PlayTime", "PlayDate"};

class MatchFilesTest : public ::testing::Test {
 protected:
  MatchFilesTest()
      : folder_("match-files"),
        network_(loop_),
        socket_(network_.socket()),
        desk_(loop_, *socket_, folder_.string(), MORVANE_ASSETS_DIR) {}

  // Writes to the settings store only. Called before start(), it supplies what Load reads; called
  // later, it leaves the running form's state as it was.
  void keep(const std::string& record, const std::string& red, const std::string& blue) {
    const std::string values[] = {
        record, red, " 0:01:02", blue, " 0:03:04", "Play Time :  0:05:06", "(2026/12/19 00:10)"};
    for (int i = 0; i < 7; ++i) desk_.settings().write("Morvane", "Review", kKeys[i], values[i]);
  }

  void start() {
    form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
    desk_.attach(*form_);
    form_->Load();
    form_->Mn_mnu_Click();
    // A failed ASSERT here leaves start() only; the calling test would still run on.
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  }

  std::string stored(const char* key) {
    return desk_.settings().read("Morvane", "Review", key, "");
  }
  std::string path(const std::string& name) { return (folder_.path() / name).string(); }
  // Binary mode keeps the bytes untranslated for exact comparison. A file that cannot be opened
  // gives an empty string.
  std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  MatchState& s() { return form_->state(); }

  // Declaration order matters: desk_ is built from the folder, loop and socket above it, and
  // form_, which uses the desk's ports, is destroyed first.
  TempFolder folder_;
  FakeLoop loop_;
  FakeNetwork network_;
  std::unique_ptr<FakeSocket> socket_;
  FakeDesk desk_;
  std::unique_ptr<Form1> form_;
};

TEST_F(MatchFilesTest, ASavedMatchOpensIntoReviewAsItWasKept) {
  keep(kRecord, "アン", "Bob");
  start();
  form_->Mn_mnu_Click();
  EXPECT_TRUE(desk_.mnSav().enabled());
  EXPECT_TRUE(desk_.mnOpn().enabled());
  const std::string file = path("kept.morvane");
  // The answer has to be queued before the click, because the dialog is asked and answered inside
  // Menu_Click.
  desk_.dialogs().answerNext(file);
  form_->Menu_Click(MenuCommand::Mn_sav, 0);
  ASSERT_EQ(desk_.dialogs().suggested().size(), 1u);
  // The suggested name takes the digits of PlayDate: "(2026/12/19 00:10)" gives 202612190010.
  EXPECT_EQ(desk_.dialogs().suggested()[0], "match-202612190010.morvane");
  MatchFile::Fault fault;
  const auto saved = MatchFile::Parse(bytesOf(file), fault);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->record, kRecord);
  EXPECT_EQ(saved->redName, "アン");
  EXPECT_EQ(saved->playTime, "Play Time :  0:05:06");

  // Another match kept since; opening the file brings the first one back.
  keep("0", "Cy", "Dee");
  desk_.dialogs().answerNext(file);
  form_->Menu_Click(MenuCommand::Mn_opn, 0);
  EXPECT_TRUE(desk_.shell().errors().empty());
  EXPECT_EQ(s().SavedRecord, kRecord);
  // The second keep() left "0", "Cy" and "Dee" in the store, so these reads show that opening the
  // file wrote all of it back, leading spaces in the times included.
  EXPECT_EQ(stored("Score"), kRecord);
  EXPECT_EQ(stored("Red Name"), "アン");
  EXPECT_EQ(stored("BlueTime"), " 0:03:04");
  EXPECT_EQ(stored("PlayDate"), "(2026/12/19 00:10)");
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board; }, 10000));
  EXPECT_EQ(s().Selected, Role::Review);
  EXPECT_EQ(desk_.ports().lblState[StateLabel::Name(0)]->caption(), "アン");
  EXPECT_EQ(desk_.ports().lblState[StateLabel::Name(1)]->caption(), "Bob");

  // In review, saving again writes the same bytes over the file.
  const std::string before = bytesOf(file);
  desk_.dialogs().answerNext(file);
  form_->Menu_Click(MenuCommand::Mn_sav, 0);
  EXPECT_EQ(bytesOf(file), before);
}

TEST_F(MatchFilesTest, ABadFileIsToldAndChangesNothing) {
  keep(kRecord, "Ann", "Bob");
  start();
  MatchFile good;
  good.redName = "X";
  good.record = "0";
  const std::string text = good.text();
  struct Case {
    std::string name;
    std::string bytes;
    const char* told;
  };
  // Most cases are cut from one good text, so each differs from it in a single way. The binary
  // case gives its length, 7, because the string would otherwise end at its first zero byte; its
  // literal is split so that the E is not read as part of the hex escape.
  const Case cases[] = {
      {"other.txt", "just some notes\n", "Morvane の対局ファイルではありません。"},
      {"binary.morvane",
       std::string("\x7f"
                   "ELF\0\0\x01",
                   7),
       "テキストではないので"},
      {"cut.morvane", text.substr(0, text.size() / 2), "途中で切れています"},
      {"newer.morvane", "Morvane match file 7\n", "新しい版の Morvane"},
      {"huge.morvane", text + std::string(MatchFile::MostBytes, 'x'), "大きすぎます"},
      {"illegal.morvane", text.substr(0, text.rfind("Record")) + "Record: 0GK\n",
       "棋譜がルールに合いません"},
  };
  // Taken after keep() and start(), so a later write shows up even if it stores the same value
  // again.
  const int writes = desk_.settings().writeCount();
  std::size_t told = 0;
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the form reads them.
    std::ofstream(path(c.name), std::ios::binary) << c.bytes;
    desk_.dialogs().answerNext(path(c.name));
    form_->Menu_Click(MenuCommand::Mn_opn, 0);
    // Exactly one more error per file: 1 after the first case, 6 after the last.
    ASSERT_EQ(desk_.shell().errors().size(), ++told) << c.name;
    const std::string& message = desk_.shell().errors().back().text;
    EXPECT_NE(message.find(c.told), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find("何も変更していません。"), std::string::npos) << message;
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
  }
  // A file that is not there, and a dialog cancelled.
  desk_.dialogs().answerNext(path("missing.morvane"));
  form_->Menu_Click(MenuCommand::Mn_opn, 0);
  ASSERT_EQ(desk_.shell().errors().size(), ++told);
  EXPECT_NE(desk_.shell().errors().back().text.find("ファイルを読めませんでした。"),
            std::string::npos);
  // No answer is queued this time, which counts as a cancel, so the error count stays at 7.
  form_->Menu_Click(MenuCommand::Mn_opn, 0);
  EXPECT_EQ(desk_.shell().errors().size(), told);

  EXPECT_EQ(desk_.settings().writeCount(), writes);
  EXPECT_EQ(s().SavedRecord, kRecord);
  EXPECT_EQ(stored("Red Name"), "Ann");
  EXPECT_EQ(s().Mode, Mode::Menu);
}

TEST_F(MatchFilesTest, AFailedSaveIsToldAndLeavesTheFileThere) {
  keep(kRecord, "Ann", "Bob");
  start();
  const std::string file = path("old.morvane");
  std::ofstream(file) << "old bytes\n";
  // Affects saves made through the desk's files; the old file above was written directly.
  desk_.files().setWritesFail(true);
  desk_.dialogs().answerNext(file);
  form_->Menu_Click(MenuCommand::Mn_sav, 0);
  ASSERT_EQ(desk_.shell().errors().size(), 1u);
  EXPECT_NE(desk_.shell().errors()[0].text.find("対局ファイルを保存できませんでした。"),
            std::string::npos);
  // A save that fails must not have emptied or shortened the file already there.
  EXPECT_EQ(bytesOf(file), "old bytes\n");
}

TEST_F(MatchFilesTest, NoKeptMatchNothingToSave) {
  start();
  form_->Mn_mnu_Click();
  EXPECT_FALSE(desk_.mnSav().enabled());
  EXPECT_TRUE(desk_.mnOpn().enabled());
  desk_.dialogs().answerNext(path("x.morvane"));
  // The click is sent although the item is disabled, so the command itself has to notice that no
  // match is kept. The queued path stays unused, as no dialog opens.
  form_->Menu_Click(MenuCommand::Mn_sav, 0);
  EXPECT_TRUE(desk_.dialogs().titles().empty());
}

}  // namespace
}  // namespace morvane
