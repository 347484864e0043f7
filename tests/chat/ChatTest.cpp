/*
 * Tests Chat with a fake desk and two fake sockets joined by one network and loop. A line typed
 * into the speak box goes out as "P", a role digit, ":", the text and "\r"; the same line lands in
 * the five chat labels, newest first, and in the transcript s.ChatText, oldest first. Tests of
 * received lines feed them straight to AddChatLine. The loop drives the link, so tests run it
 * before they look at what the peer got.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chat/Chat.h"
#include "platform/Socket.h"
#include "platform/SocketEvents.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "tests/support/RecordingProcedures.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

// One end of the link: accepts a request as the program does and keeps
// everything that arrives.
class End : public SocketEvents {
 public:
  // Registers itself with the socket and takes itself off again in the destructor, so the socket
  // must outlive it and is not left with a dangling handler.
  explicit End(Socket& socket) : socket_(socket) { socket_.setEvents(this); }
  ~End() override { socket_.setEvents(nullptr); }
  void tcpSocket_DataArrival() override { received += socket_.getData(); }
  void tcpSocket_ConnectionRequest(int id) override {
    // One socket both listens and carries the link, so listening ends before the request is
    // accepted on it.
    socket_.close();
    socket_.accept(id);
  }
  void tcpSocket_SendComplete() override {}
  void tcpSocket_Close() override {}
  void tcpSocket_Error() override {}
  std::string received;

 private:
  Socket& socket_;
};

constexpr Color kRedLine = 0x02C0C0FF;
constexpr Color kBlueLine = 0x02FFC0C0;

// A match in progress on our side (the server, red, unless a test says
// otherwise), our socket connected to the peer's.
class ChatTest : public ::testing::Test {
 protected:
  ChatTest() {
    s.Selected = Role::Server;
    s.DlgState = Dlg::Playing;
    desk.lblState(0).setCaption("Ann");
    desk.lblState(3).setCaption("ボブ");
    desk.txtSpeak().setEnabled(true);
    desk.txtSpeak().setText("");
  }

  // ASSERT_TRUE leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well.
  void Connect() {
    ours->listen();
    theirs->setRemoteHost("127.0.0.1");
    theirs->setRemotePort(MatchPort);
    theirs->connect();
    ASSERT_TRUE(loop.runUntil(
        [&] {
          return ours->state() == SocketState::Connected &&
                 theirs->state() == SocketState::Connected;
        },
        1000));
  }
  // Gives everything received since the start of the test, not only the latest line.
  std::string PeerReceives() {
    loop.runFor(100);
    return theirEnd.received;
  }
  void Say(const std::string& text, int shift = 0) {
    desk.txtSpeak().type(text);
    chat.txtSpeak_KeyDown(13, shift);
  }

  // Members are destroyed in reverse order: chat goes before the desk and state it was built on,
  // and the ends go before the sockets they detach from.
  FakeLoop loop;
  FakeNetwork network{loop};
  std::unique_ptr<FakeSocket> ours = network.socket();
  std::unique_ptr<FakeSocket> theirs = network.socket();
  End ourEnd{*ours};
  End theirEnd{*theirs};
  TempFolder folder{"chat"};
  FakeDesk desk{loop, *ours, folder.string()};
  MatchState s;
  RecordingProcedures procs;
  Chat chat{s, desk.ports(), procs};
};

TEST_F(ChatTest, ASentLineGoesOutAndIsShownAndKept) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  // The text has colons of its own, which must survive next to the one that ends the prefix.
  Say("Hi: 12:30 ok?");
  EXPECT_EQ(PeerReceives(), "P0:Hi: 12:30 ok?\r");
  EXPECT_EQ(s.ChatText, "\r\n[Ann] (09:05)\r\n\tHi: 12:30 ok?\r\n");
  EXPECT_EQ(desk.lblChatText(0).caption(), "[Ann]:Hi: 12:30 ok?");
  EXPECT_EQ(desk.lblChatText(0).textColor(), kRedLine);
  EXPECT_EQ(desk.txtSpeak().text(), "");
  EXPECT_TRUE(procs.calls.empty());
}

TEST_F(ChatTest, TheClientWritesAsBlue) {
  s.Selected = Role::Client;
  ASSERT_NO_FATAL_FAILURE(Connect());
  // The transcript stamp keeps hours and minutes only, cut and not rounded: 23:59:58 shows as
  // 23:59.
  desk.calendar().setTimeText("23:59:58");
  Say("こんにちは");
  EXPECT_EQ(PeerReceives(), "P1:こんにちは\r");
  EXPECT_EQ(s.ChatText, "\r\n[ボブ] (23:59)\r\n\tこんにちは\r\n");
  EXPECT_EQ(desk.lblChatText(0).caption(), "[ボブ]:こんにちは");
  EXPECT_EQ(desk.lblChatText(0).textColor(), kBlueLine);
}

TEST_F(ChatTest, EnterSendsWhateverTheShiftStateAndOtherKeysDoNothing) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  desk.txtSpeak().type("a");
  for (int key : {10, 65, 27, 0}) chat.txtSpeak_KeyDown(key, 0);
  EXPECT_EQ(desk.txtSpeak().text(), "a");
  // The box still holds the "a" from above, so this Enter sends it.
  chat.txtSpeak_KeyDown(13, 1);
  Say("b", 2);
  Say("c", 7);
  EXPECT_EQ(PeerReceives(), "P0:a\rP0:b\rP0:c\r");
}

TEST_F(ChatTest, EnterOnAnEmptyBoxDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  chat.txtSpeak_KeyDown(13, 0);
  EXPECT_EQ(PeerReceives(), "");
  EXPECT_EQ(s.ChatText, "");
  EXPECT_EQ(desk.lblChatText(0).caption(), "");
  EXPECT_TRUE(procs.calls.empty());
}

TEST_F(ChatTest, APeerThatClosedGetsNothingAndThePeerLeftPanelShows) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  theirs->close();
  loop.runFor(100);
  // The test is about a socket still in Closing, so that state is made sure of before the line is
  // said.
  ASSERT_EQ(ours->state(), SocketState::Closing);
  Say("anyone?");
  EXPECT_EQ(s.DlgState, Dlg::PeerLeftInMatch);
  EXPECT_EQ(procs.calls, (std::vector<std::string>{"ShowDialog"}));
  EXPECT_EQ(s.ChatText, "");
  EXPECT_EQ(desk.lblChatText(0).caption(), "");
}

TEST_F(ChatTest, ASocketInErrorLeadsToThePeerLeftPanelToo) {
  // A connect to a port nobody listens on fails later and leaves Error.
  ours->setRemoteHost("127.0.0.1");
  ours->setRemotePort(4000);
  ours->connect();
  ASSERT_TRUE(loop.runUntil([&] { return ours->state() == SocketState::Error; }, 20000));
  Say("hello");
  EXPECT_EQ(s.DlgState, Dlg::PeerLeftInMatch);
  EXPECT_EQ(procs.calls, (std::vector<std::string>{"ShowDialog"}));
  EXPECT_EQ(s.ChatText, "");
}

TEST_F(ChatTest, LineBreaksInTheTextGoOutAndShowAsSpaces) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  // Each of the two break characters becomes a space of its own. A "\r" left in would look like
  // the end of the message, since that is what ends one on the link.
  desk.txtSpeak().setText("one\r\ntwo");
  chat.txtSpeak_KeyDown(13, 0);
  EXPECT_EQ(PeerReceives(), "P0:one  two\r");
  EXPECT_EQ(desk.lblChatText(0).caption(), "[Ann]:one  two");
}

TEST_F(ChatTest, AReceivedEmptyLineShowsTheNameAndATabInTheTranscript) {
  chat.AddChatLine("P1:");
  EXPECT_EQ(desk.lblChatText(0).caption(), "[ボブ]:");
  EXPECT_EQ(desk.lblChatText(0).textColor(), kBlueLine);
  EXPECT_EQ(s.ChatText, "\r\n[ボブ] (09:05)\r\n\t\r\n");
}

TEST_F(ChatTest, OnlyDigitOneIsBlueEverythingElseShowsAsRed) {
  struct Case {
    std::string message;
    std::string caption;
    Color color;
  };
  // The second character alone picks name and colour, and the text starts at the fourth. Messages
  // too short for that give an empty text: "P1" is blue although its colon is missing.
  const Case cases[] = {
      {"P0:x", "[Ann]:x", kRedLine}, {"P1:x", "[ボブ]:x", kBlueLine}, {"P2:x", "[Ann]:x", kRedLine},
      {"P9:x", "[Ann]:x", kRedLine}, {"PX:x", "[Ann]:x", kRedLine},   {"P-:x", "[Ann]:x", kRedLine},
      {"P", "[Ann]:", kRedLine},     {"", "[Ann]:", kRedLine},        {"P1", "[ボブ]:", kBlueLine},
  };
  for (const Case& c : cases) {
    s.ChatText.clear();
    chat.AddChatLine(c.message);
    EXPECT_EQ(desk.lblChatText(0).caption(), c.caption) << c.message;
    EXPECT_EQ(desk.lblChatText(0).textColor(), c.color) << c.message;
    const std::string name = c.color == kBlueLine ? "ボブ" : "Ann";
    // Cuts the text from the expected caption: in "[Ann]:x" the mark is found at 4, so the text
    // starts at 6.
    const std::string text = c.caption.substr(c.caption.find("]:") + 2);
    EXPECT_EQ(s.ChatText, "\r\n[" + name + "] (09:05)\r\n\t" + text + "\r\n") << c.message;
  }
}

TEST_F(ChatTest, TheSixthLinePushesTheFirstOffTheScreenButNotTheTranscript) {
  for (int i = 1; i <= 6; ++i) {
    chat.AddChatLine(std::string(i % 2 == 0 ? "P1:" : "P0:") + "line " + std::to_string(i));
  }
  const std::string shown[] = {"[ボブ]:line 6", "[Ann]:line 5", "[ボブ]:line 4", "[Ann]:line 3",
                               "[ボブ]:line 2"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(desk.lblChatText(i).caption(), shown[i]) << i;
    EXPECT_EQ(desk.lblChatText(i).textColor(), i % 2 == 0 ? kBlueLine : kRedLine) << i;
  }
  std::string expected;
  for (int i = 1; i <= 6; ++i) {
    expected += std::string("\r\n[") + (i % 2 == 0 ? "ボブ" : "Ann") + "] (09:05)\r\n\tline " +
                std::to_string(i) + "\r\n";
  }
  EXPECT_EQ(s.ChatText, expected);
}

}  // namespace
}  // namespace morvane
