/*
 * Saves chats through ChatLog into a temporary program folder and compares the bytes of the day's
 * file. The fixture fills the match state, the label captions and the calendar, and Header() and
 * Section() build the text a save should give from them. A new file is a header and a section,
 * while a file already there gains only a section. The table of places adds a data folder and
 * read-only folders, and the last cases cover a file that appears during the save and writes that
 * fail.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "store/ChatLog.h"
#include "tests/store/StoreFixture.h"

namespace morvane {
namespace {

const std::string kFrame = "＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝\r\n";

std::string Header(const std::string& date) {
  return kFrame + "    Morvane Chat Log\r\n" + std::string(22, ' ') + date + "\r\n" + kFrame;
}

class ChatLogTest : public StoreFixture {
 protected:
  ChatLogTest() {
    // The program folder starts empty, so without this step a save would find no log folder beside
    // the program.
    std::filesystem::create_directory(folder + "/log");
    desk.lblState(0).setCaption("Ann");
    desk.lblState(3).setCaption("Bob");
    desk.lblState(6).setCaption("Play Time :  0:12:34");
    s.Discs = {45, 46};
    s.ChatText = "\r\n[Ann] (09:05)\r\n\thello\r\n\r\n[Bob] (09:06)\r\n\tやあ: hi\r\n";
    desk.calendar().setDateText("1999/11/20");
  }
  // Only the chat text is read from the state here; names, counts and play time are fixed to what
  // the constructor sets. A test that changes those has to spell out its own section.
  std::string Section() const {
    return "\r\n\r\n◆◆◆◆◆  [Ann] vs [Bob]  ◆◆◆◆◆\r\n" + s.ChatText + "\r\n" +
           "＜＜＜  Result   [Ann] 45 - 46 [Bob]   ( Play Time :  0:12:34 )  ＞＞＞\r\n";
  }
  // This member is built before the constructor's body makes the folder and sets the captions, so
  // the tests rely on SaveChatLog() reading them when it is called.
  ChatLog log{s, desk.ports()};
};

TEST(ChatLogPath, IsTheDayInTheLogFolderBesideTheProgram) {
  // The path takes the last two digits of the year, then the month and the day, by their position,
  // so the separator may be any of those used here. A slash ending the folder is not doubled.
  EXPECT_EQ(ChatLog::PathFor("/opt/morvane", "1999/11/20"), "/opt/morvane/log/991120.txt");
  EXPECT_EQ(ChatLog::PathFor("/opt/morvane/", "2026-01-02"), "/opt/morvane/log/260102.txt");
  EXPECT_EQ(ChatLog::PathFor("/", "2000.12.31"), "/log/001231.txt");
  // A date text of the wrong shape gives what characters it has.
  EXPECT_EQ(ChatLog::PathFor("/p", "1999/1"), "/p/log/991.txt");
  // With no date text the name before ".txt" is empty, and a path still comes back.
  EXPECT_EQ(ChatLog::PathFor("/p", ""), "/p/log/.txt");
}

TEST_F(ChatLogTest, ANewFileGetsTheHeaderAndTheSection) {
  log.SaveChatLog();
  EXPECT_EQ(ReadFile(folder + "/log/991120.txt"), Header("1999/11/20") + Section());
}

TEST_F(ChatLogTest, TheResultLineOfTheExample) {
  log.SaveChatLog();
  const std::string text = ReadFile(folder + "/log/991120.txt");
  // The frame's expected text is written out here instead of coming from Section(), so this case
  // also holds Section() to the format.
  EXPECT_TRUE(text.ends_with(
      "\r\n＜＜＜  Result   [Ann] 45 - 46 [Bob]   ( Play Time :  0:12:34 )  ＞＞＞\r\n"));
}

TEST_F(ChatLogTest, ASecondChatOnTheSameDayAppendsASectionWithoutAHeader) {
  log.SaveChatLog();
  // Taken before the chat text changes, because Section() reads s.ChatText at the time of the call
  // and would otherwise describe the second chat.
  const std::string first = Section();
  desk.lblState(0).setCaption("Cy");
  // A message without text still keeps its time line and its tab.
  s.ChatText = "\r\n[Cy] (23:59)\r\n\t\r\n";
  s.Discs = {0, 12};
  desk.lblState(6).setCaption("Play Time :  1:00:00");
  log.SaveChatLog();
  EXPECT_EQ(ReadFile(folder + "/log/991120.txt"),
            Header("1999/11/20") + first +
                "\r\n\r\n◆◆◆◆◆  [Cy] vs [Bob]  ◆◆◆◆◆\r\n\r\n[Cy] (23:59)\r\n\t\r\n\r\n"
                "＜＜＜  Result   [Cy] 0 - 12 [Bob]   ( Play Time :  1:00:00 )  ＞＞＞\r\n");
}

TEST_F(ChatLogTest, AMatchEndedByDisconnectionHasNoCounts) {
  // A first count of -1 marks the disconnection. The result line then drops the names and the play
  // time as well as the counts, even though the second count is 20.
  s.Discs = {-1, 20};
  log.SaveChatLog();
  const std::string text = ReadFile(folder + "/log/991120.txt");
  EXPECT_TRUE(text.ends_with("\r\n" + s.ChatText + "\r\n" +
                             "＜＜＜  Result   ( Disconnected )  ＞＞＞\r\n"));
}

TEST_F(ChatLogTest, AMissingLogFolderAndNoDataFolderWritesNothing) {
  // This remove() only deletes an empty folder, which holds here because nothing has been saved
  // yet. No data folder is set either, so the save has nowhere to go.
  std::filesystem::remove(folder + "/log");
  log.SaveChatLog();
  EXPECT_FALSE(std::filesystem::exists(folder + "/log"));
  // The whole folder is checked, so a stray file under another name would also fail the case.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ChatLogTest, ADayChangeStartsANewFileWithTheNewDate) {
  desk.calendar().setDateText("1999/12/31");
  log.SaveChatLog();
  desk.calendar().setDateText("2000/01/01");
  log.SaveChatLog();
  // Both files carry a header, since the header goes with a new file and not with the first save
  // of the ChatLog object. The names are 991231 and 000101.
  EXPECT_EQ(ReadFile(folder + "/log/991231.txt"), Header("1999/12/31") + Section());
  EXPECT_EQ(ReadFile(folder + "/log/000101.txt"), Header("2000/01/01") + Section());
}

TEST_F(ChatLogTest, AFailedWriteEndsTheSaveAndKeepsWhatWasThere) {
  log.SaveChatLog();
  const std::string before = ReadFile(folder + "/log/991120.txt");
  desk.files().setWritesFail(true);
  log.SaveChatLog();
  desk.files().setWritesFail(false);
  EXPECT_EQ(ReadFile(folder + "/log/991120.txt"), before);
}

TEST_F(ChatLogTest, SavingChangesNoState) {
  // The copy is taken before the save, so the comparisons below show changes made by the save
  // alone.
  const MatchState before = s;
  log.SaveChatLog();
  EXPECT_EQ(s.ChatText, before.ChatText);
  EXPECT_EQ(s.Discs, before.Discs);
  EXPECT_EQ(s.DlgState, before.DlgState);
}

// Where the day's file goes: the folder "log" beside the program while it can
// be written, else the player's data folder ($XDG_DATA_HOME/morvane), whose
// "log" is made. Read-only folders are refused by the file system port
// itself, so the cases hold when the tests run as root.
struct PlaceCase {
  // Also becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  bool logBeside;       // the folder "log" beside the program exists
  bool programLocked;   // the program's folder and all below it are read-only
  bool dataHomeExists;  // the XDG data home exists before the save
  bool dataHomeLocked;  // ... and is read-only
  bool dataKnown;       // the environment names a data folder at all
  const char* before;   // bytes already in the day's file where it goes; null: no file
  const char* where;    // "beside", "data", or "" for nowhere
};

const PlaceCase kPlaces[] = {
    {"WritableProgramFolder", true, false, true, false, true, nullptr, "beside"},
    {"ReadOnlyProgramFolder", true, true, true, false, true, nullptr, "data"},
    {"ReadOnlyProgramFolderMissingXdgFolder", true, true, false, false, true, nullptr, "data"},
    {"NoLogFolderBesideTheProgram", false, false, false, false, true, nullptr, "data"},
    {"ExistingDayFileBesideIsAppendedTo", true, false, true, false, true, "earlier\r\n", "beside"},
    {"ExistingDayFileInTheDataFolderIsAppendedTo", true, true, true, false, true,
     "\r\n\r\nan earlier section\r\n", "data"},
    {"ReadOnlyProgramFolderAndNoDataFolder", true, true, false, false, false, nullptr, ""},
    {"ReadOnlyProgramFolderAndReadOnlyDataHome", true, true, true, true, true, nullptr, ""},
};

// GoogleTest finds this by the argument's type and prints the row's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ChatLogPlaceTest : public ChatLogTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // A second temporary folder, apart from the program's, so locking one leaves the other writable.
  TempFolder xdg{"store-xdg"};
  // A folder below xdg that is not made here, which lets a row have a data home that does not
  // exist yet. It is initialised from xdg and so must stay declared after it.
  const std::string dataHome = xdg.string() + "/data";
};

TEST_P(ChatLogPlaceTest, TheDayFileGoesWhereItCanBeWrittenAndKeepsWhatItHeld) {
  const PlaceCase& c = GetParam();
  // The base fixture has already made the log folder, so a row without one has to take it away
  // again.
  if (!c.logBeside) std::filesystem::remove(folder + "/log");
  if (c.dataHomeExists) std::filesystem::create_directories(dataHome);
  if (c.dataKnown) desk.files().setUserDataFolder(dataHome + "/morvane");
  const std::string beside = folder + "/log/991120.txt";
  const std::string data = dataHome + "/morvane/log/991120.txt";
  const std::string where = c.where;
  if (c.before != nullptr) {
    const std::string& path = where == "beside" ? beside : data;
    // Makes the missing folders on the way as well, such as morvane/log below the data home, since
    // opening an ofstream creates no folders.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << c.before;
  }
  if (c.programLocked) desk.files().setReadOnly(folder);
  if (c.dataHomeLocked) desk.files().setReadOnly(dataHome);

  log.SaveChatLog();

  // Bytes already in the file stay in front and get only a section. "earlier" and its line end are
  // followed directly by Section(), with no header between.
  const std::string expected =
      c.before != nullptr ? std::string(c.before) + Section() : Header("1999/11/20") + Section();
  // Both places are checked in every row, so a save that wrote to both, or to the wrong one,
  // fails. With where empty, neither file may exist.
  EXPECT_EQ(std::filesystem::exists(beside), where == "beside");
  EXPECT_EQ(std::filesystem::exists(data), where == "data");
  if (where == "beside") {
    EXPECT_EQ(ReadFile(beside), expected);
  }
  if (where == "data") {
    EXPECT_EQ(ReadFile(data), expected);
  }
  if (where != "data" && !c.dataHomeLocked) {
    EXPECT_FALSE(std::filesystem::exists(dataHome + "/morvane")) << "nothing made that is not used";
  }
}

INSTANTIATE_TEST_SUITE_P(Places, ChatLogPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ChatLogTest, ADayFileMadeMeanwhileIsAppendedToNotReplaced) {
  // A file system whose existence query misses the file once, as when
  // another program makes it between the query and the creation.
  class RacingFiles : public FakeFileSystem {
   public:
    using FakeFileSystem::FakeFileSystem;
    bool exists(const std::string& path) override {
      // Only the first query is answered with false, whatever its path; later ones go on to the
      // base class.
      return queries++ == 0 ? false : FakeFileSystem::exists(path);
    }
    int queries = 0;
  };
  RacingFiles files(folder);
  desk.ports().files = &files;
  std::ofstream(folder + "/log/991120.txt", std::ios::binary) << "kept\r\n";
  log.SaveChatLog();
  // The bytes on disk decide, not the early answer: "kept" survives and no header follows it.
  EXPECT_EQ(ReadFile(folder + "/log/991120.txt"), "kept\r\n" + Section());
}

TEST_F(ChatLogTest, AFailedWriteInAnAppendedFileKeepsItsBytes) {
  // Here the file was not written by this ChatLog, unlike in the earlier failure case, so the
  // first save is already an append.
  std::ofstream(folder + "/log/991120.txt", std::ios::binary) << "first section\r\n";
  desk.files().setWritesFail(true);
  log.SaveChatLog();
  desk.files().setWritesFail(false);
  EXPECT_EQ(ReadFile(folder + "/log/991120.txt"), "first section\r\n");
}

}  // namespace
}  // namespace morvane
