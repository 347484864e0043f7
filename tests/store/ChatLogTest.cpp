#include <filesystem>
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
    std::filesystem::create_directory(folder + "/log");
    desk.lblState(0).setCaption("Ann");
    desk.lblState(3).setCaption("Bob");
    desk.lblState(6).setCaption("Play Time :  0:12:34");
    s.Discs = {45, 46};
    s.ChatText = "\r\n[Ann] (09:05)\r\n\thello\r\n\r\n[Bob] (09:06)\r\n\tやあ: hi\r\n";
    desk.calendar().setDateText("1999/11/20");
  }
  std::string Section() const {
    return "\r\n\r\n◆◆◆◆◆  [Ann] vs [Bob]  ◆◆◆◆◆\r\n" + s.ChatText + "\r\n" +
           "＜＜＜  Result   [Ann] 45 - 46 [Bob]   ( Play Time :  0:12:34 )  ＞＞＞\r\n";
  }
  ChatLog log{s, desk.ports()};
};

TEST(ChatLogPath, IsTheDayInTheLogFolderBesideTheProgram) {
  EXPECT_EQ(ChatLog::PathFor("/opt/morvane", "1999/11/20"), "/opt/morvane/log/991120.txt");
  EXPECT_EQ(ChatLog::PathFor("/opt/morvane/", "2026-01-02"), "/opt/morvane/log/260102.txt");
  EXPECT_EQ(ChatLog::PathFor("/", "2000.12.31"), "/log/001231.txt");
  // A date text of the wrong shape gives what characters it has.
  EXPECT_EQ(ChatLog::PathFor("/p", "1999/1"), "/p/log/991.txt");
  EXPECT_EQ(ChatLog::PathFor("/p", ""), "/p/log/.txt");
}

TEST_F(ChatLogTest, ANewFileGetsTheHeaderAndTheSection) {
  log.SaveChatLog();
  EXPECT_EQ(ReadFile(folder + "/log/991120.txt"), Header("1999/11/20") + Section());
}

TEST_F(ChatLogTest, TheResultLineOfTheExample) {
  log.SaveChatLog();
  const std::string text = ReadFile(folder + "/log/991120.txt");
  EXPECT_TRUE(text.ends_with(
      "\r\n＜＜＜  Result   [Ann] 45 - 46 [Bob]   ( Play Time :  0:12:34 )  ＞＞＞\r\n"));
}

TEST_F(ChatLogTest, ASecondChatOnTheSameDayAppendsASectionWithoutAHeader) {
  log.SaveChatLog();
  const std::string first = Section();
  desk.lblState(0).setCaption("Cy");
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
  s.Discs = {-1, 20};
  log.SaveChatLog();
  const std::string text = ReadFile(folder + "/log/991120.txt");
  EXPECT_TRUE(text.ends_with("\r\n" + s.ChatText + "\r\n" +
                             "＜＜＜  Result   ( Disconnected )  ＞＞＞\r\n"));
}

TEST_F(ChatLogTest, AMissingLogFolderWritesNothing) {
  std::filesystem::remove(folder + "/log");
  log.SaveChatLog();
  EXPECT_FALSE(std::filesystem::exists(folder + "/log"));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ChatLogTest, ADayChangeStartsANewFileWithTheNewDate) {
  desk.calendar().setDateText("1999/12/31");
  log.SaveChatLog();
  desk.calendar().setDateText("2000/01/01");
  log.SaveChatLog();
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
  const MatchState before = s;
  log.SaveChatLog();
  EXPECT_EQ(s.ChatText, before.ChatText);
  EXPECT_EQ(s.Discs, before.Discs);
  EXPECT_EQ(s.DlgState, before.DlgState);
}

}  // namespace
}  // namespace morvane
