/*
 * States the behaviour that both socket implementations must share, by running each test once on
 * the Qt rig and once on the simulated one. A rig makes sockets, finds ports and runs the loop;
 * EventLogs record the events in order. Sockets raise their events from the loop, so tests act,
 * check that nothing has happened yet where that matters, and then wait with runUntil. A closing
 * settle gives surplus events time to appear before the counts are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Socket.h"
#include "platform/SocketError.h"
#include "tests/socket/EventLog.h"
#include "tests/socket/SocketRig.h"

namespace morvane {
namespace {

enum class Kind { Qt, Fake };

// Used as the last part of the test name, so a failure tells which implementation it came from.
std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
  return info.param == Kind::Qt ? "Qt" : "Fake";
}

// The start of text up to the last whole character at or before cut.
std::string wholeCharacters(const std::string& text, std::size_t cut) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte that
  // starts it. In "P1:こ…" a cut at 4 falls inside こ, which fills bytes 3 to 5, and moves back to
  // 3. A cut at the end of the text stays.
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
    --cut;
  }
  return text.substr(0, cut);
}

class SocketContract : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { rig_ = GetParam() == Kind::Qt ? makeQtRig() : makeFakeRig(); }

  // A server that accepts as the program does (Close, then Accept, inside
  // the request) and a client connected to it over 127.0.0.1.
  void connectPair(bool serverTakes = true, bool clientTakes = true) {
    // Logs before sockets, as an EventLog's destructor still calls its socket.
    serverLog_.reset();
    clientLog_.reset();
    server_ = rig_->make();
    client_ = rig_->make();
    serverLog_ = std::make_unique<EventLog>(*server_, serverTakes);
    // With clientTakes false the text stays in the socket, for tests that read it after the close.
    clientLog_ = std::make_unique<EventLog>(*client_, clientTakes);
    serverLog_->onRequest = [this](int id) {
      server_->close();
      server_->accept(id);
    };
    const int port = rig_->listen(*server_);
    ASSERT_EQ(server_->state(), SocketState::Listening);
    connectTo(*client_, port);
    ASSERT_TRUE(rig_->runUntil([&] {
      return server_->state() == SocketState::Connected &&
             client_->state() == SocketState::Connected;
    }));
  }

  static void connectTo(Socket& socket, int port) {
    socket.setRemoteHost("127.0.0.1");
    socket.setRemotePort(port);
    socket.connect();
  }

  // Declared first, so it is destroyed last, after the sockets it made and the logs that refer to
  // them.
  std::unique_ptr<SocketRig> rig_;
  std::unique_ptr<Socket> server_;
  std::unique_ptr<Socket> client_;
  std::unique_ptr<EventLog> serverLog_;
  std::unique_ptr<EventLog> clientLog_;
};

TEST_P(SocketContract, AcceptedConnectionCarriesTextBothWays) {
  connectPair();
  EXPECT_EQ(serverLog_->requests.size(), 1u);
  server_->sendData("ID:赤の人\r");
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->text == "ID:赤の人\r"; }));
  client_->sendData("ID:青\rIP:10.1.2.3\r");
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog_->text == "ID:青\rIP:10.1.2.3\r"; }));
  EXPECT_EQ(serverLog_->closes + serverLog_->errors + clientLog_->closes + clientLog_->errors, 0);
}

TEST_P(SocketContract, CharacterCutBetweenArrivalsComesWhole) {
  connectPair();
  // Cuts inside and between the three-byte characters, and inside the
  // four-byte one.
  const std::string text = "P1:こんにちは𠮷\r";
  // The five kana fill bytes 3 to 17 and the four-byte character 18 to 21. Cuts 3, 6, 9 and 18
  // fall between characters, the others inside one; a cut at 21 must show the text up to 18 only.
  const std::size_t cuts[] = {3, 4, 5, 6, 7, 9, 18, 19, 20, 21};
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    clientLog_->text.clear();
    const int before = clientLog_->arrivals;
    server_->sendData(text.substr(0, cut));
    // Without this wait both halves could come in one arrival, and the cut would not be tested.
    ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->arrivals > before; }));
    // The bytes of an unfinished character are held back until the rest has come.
    EXPECT_EQ(clientLog_->text, wholeCharacters(text, cut));
    server_->sendData(text.substr(cut));
    ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->text.size() >= text.size(); }));
    EXPECT_EQ(clientLog_->text, text);
  }
}

TEST_P(SocketContract, ManySendsArriveWholeAndInOrder) {
  connectPair();
  std::string expected = "ID:ノブ\rIP:192.0.2.7\r";
  client_->sendData(expected);
  for (int i = 0; i < 40; ++i) {
    const std::string line = "ST:" + std::string(1, static_cast<char>('A' + i % 11)) +
                             std::string(1, static_cast<char>('B' + i % 21)) + "\r";
    client_->sendData(line);
    expected += line;
    // Adds longer lines with three-byte characters after sends 0, 10, 20 and 30. How the text is
    // split into arrivals is left open; the joined text counts.
    if (i % 10 == 0) {
      const std::string chat = "P1:第" + std::to_string(i) + "手です\r";
      client_->sendData(chat);
      expected += chat;
    }
  }
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog_->text.size() >= expected.size(); }));
  EXPECT_EQ(serverLog_->text, expected);
}

TEST_P(SocketContract, SendCompleteOnceForEachSendAndNeverInsideIt) {
  connectPair();
  const std::string sends[] = {"BG:1\r", "P0:よろしく\r", "ST:FL\r"};
  for (const std::string& s : sends) {
    server_->sendData(s);
    // The loop has not run since the sends, so a completion seen here would have been raised
    // inside sendData.
    EXPECT_EQ(serverLog_->sendsComplete, 0);
  }
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog_->sendsComplete == 3; }));
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->text == "BG:1\rP0:よろしく\rST:FL\r"; }));
  // Gives a fourth completion, or one on the receiving side, the time to show up.
  rig_->settle();
  EXPECT_EQ(serverLog_->sendsComplete, 3);
  EXPECT_EQ(clientLog_->sendsComplete, 0);
}

TEST_P(SocketContract, TextSentBeforeThePeerClosedStaysReadable) {
  // The client leaves its text in the socket, so that the reads below happen after the close.
  connectPair(true, false);
  server_->sendData("BG:2\r");
  server_->close();
  EXPECT_EQ(server_->state(), SocketState::Closed);
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->closes == 1; }));
  EXPECT_EQ(clientLog_->stateAtClose, SocketState::Closing);
  EXPECT_EQ(client_->state(), SocketState::Closing);
  EXPECT_EQ(client_->getData(), "BG:2\r");
  // getData takes the text out, so a second read finds nothing.
  EXPECT_EQ(client_->getData(), "");
  rig_->settle();
  EXPECT_EQ(clientLog_->closes, 1);
  EXPECT_EQ(clientLog_->errors, 0);
  // The peer's close leads to Closing and no further; the socket becomes Closed when its own side
  // calls close.
  EXPECT_EQ(client_->state(), SocketState::Closing);
}

TEST_P(SocketContract, PeerClosingAfterSendCompleteRaisesArrivalThenOneClose) {
  connectPair();
  // The program's own way to leave: the last line, then Close once it has
  // gone out.
  serverLog_->onSendComplete = [this] { server_->close(); };
  // The handler set above closes the socket from inside its own event, which has to work without
  // losing the line.
  server_->sendData("DC\r");
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->closes == 1; }));
  rig_->settle();
  EXPECT_EQ(clientLog_->text, "DC\r");
  EXPECT_EQ(clientLog_->order.back(), 'C');
  EXPECT_EQ(clientLog_->closes, 1);
  EXPECT_EQ(client_->state(), SocketState::Closing);
  // A close event tells of the peer's close; the side that closes gets none.
  EXPECT_EQ(serverLog_->closes, 0);
}

TEST_P(SocketContract, ClosingRightAfterSendingStillDeliversEverything) {
  connectPair(true, false);
  std::string expected;
  for (int i = 0; i < 30; ++i) {
    // Each line has 3 + 200 + 3 + 1 = 207 bytes, so 6210 bytes are still to be delivered when
    // close is called.
    const std::string chat = "P0:" + std::string(200, static_cast<char>('a' + i % 26)) + "ー\r";
    server_->sendData(chat);
    expected += chat;
  }
  server_->close();
  // Closing is reached only once everything sent before it can be read.
  ASSERT_TRUE(rig_->runUntil([&] { return client_->state() == SocketState::Closing; }));
  EXPECT_EQ(client_->getData(), expected);
}

TEST_P(SocketContract, RefusedConnectEndsInErrorLater) {
  auto socket = rig_->make();
  EventLog log(*socket);
  connectTo(*socket, rig_->closedPort());
  // connect returns before the outcome is known, and even a refusal on the same machine is
  // reported later from the loop.
  EXPECT_EQ(socket->state(), SocketState::Connecting);
  EXPECT_EQ(log.errors, 0);
  ASSERT_TRUE(rig_->runUntil([&] { return log.errors == 1; }));
  EXPECT_EQ(log.stateAtError, SocketState::Error);
  rig_->settle();
  EXPECT_EQ(log.order, "E");
  EXPECT_EQ(socket->state(), SocketState::Error);
  // A failed socket has to be closed before it can connect again.
  EXPECT_THROW(socket->connect(), SocketError);
  socket->close();
  EXPECT_EQ(socket->state(), SocketState::Closed);
}

TEST_P(SocketContract, ConnectToTextThatIsNoAddressThrowsAtOnce) {
  auto socket = rig_->make();
  EventLog log(*socket);
  // Empty text, spaces in three places, a control character and a slash. The exception comes from
  // connect itself and the state stays Closed, so the next text can be tried without a close.
  const char* texts[] = {"", " ", "127.0.0.1 ", "12 7.0.0.1", "host\r", "a/b"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    socket->setRemoteHost(text);
    socket->setRemotePort(4999);
    EXPECT_THROW(socket->connect(), SocketError);
    EXPECT_EQ(socket->state(), SocketState::Closed);
  }
  socket->setRemoteHost("127.0.0.1");
  // Ports run from 1 to 65535, so these are the nearest values outside on both sides and a
  // negative one.
  for (const int port : {0, -1, 65536}) {
    socket->setRemotePort(port);
    EXPECT_THROW(socket->connect(), SocketError);
  }
  rig_->settle();
  // A failure told by an exception must not be told again as an error event.
  EXPECT_EQ(log.order, "");
}

TEST_P(SocketContract, ClosingAClosedSocketDoesNothing) {
  auto socket = rig_->make();
  EventLog log(*socket);
  socket->close();
  socket->close();
  EXPECT_EQ(socket->state(), SocketState::Closed);
  rig_->settle();
  EXPECT_EQ(log.order, "");
}

TEST_P(SocketContract, AfterCloseTheOldConnectionRaisesNothing) {
  connectPair();
  server_->sendData("P0:まだ読まれない\r");
  // Closes before the loop has run, with the text still on its way; the client must neither report
  // nor keep it.
  client_->close();
  client_->close();
  EXPECT_EQ(client_->state(), SocketState::Closed);
  EXPECT_EQ(client_->getData(), "");
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog_->closes == 1; }));
  rig_->settle();
  // Neither the text nor the client's own close may raise an event, while the server sees one
  // close.
  EXPECT_EQ(clientLog_->order, "");
  EXPECT_EQ(serverLog_->closes, 1);
  EXPECT_EQ(server_->state(), SocketState::Closing);
  server_->close();
  EXPECT_EQ(server_->state(), SocketState::Closed);
}

TEST_P(SocketContract, ListenOnATakenPortThrowsNamingIt) {
  auto first = rig_->make();
  auto second = rig_->make();
  const int port = rig_->listen(*first);
  second->setLocalPort(port);
  // Caught by hand because the message is checked as well: it must contain the port number.
  try {
    second->listen();
    FAIL() << "listen on a taken port succeeded";
  } catch (const SocketError& e) {
    EXPECT_NE(std::string(e.what()).find(std::to_string(port)), std::string::npos) << e.what();
  }
  // The failed listen leaves its socket Closed and usable, and the first listener undisturbed.
  EXPECT_EQ(second->state(), SocketState::Closed);
  EXPECT_EQ(first->state(), SocketState::Listening);
  // Once the port is free again it can be had.
  first->close();
  EXPECT_NO_THROW(second->listen());
  EXPECT_EQ(second->state(), SocketState::Listening);
}

TEST_P(SocketContract, ListeningEndsAndOnlyTheAcceptedRequestStays) {
  auto server = rig_->make();
  auto first = rig_->make();
  auto second = rig_->make();
  EventLog serverLog(*server);
  EventLog firstLog(*first);
  EventLog secondLog(*second);
  const int port = rig_->listen(*server);
  connectTo(*first, port);
  // Waiting here before the second connect makes sure that requests[0] is the first client's.
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog.requests.size() == 1; }));
  connectTo(*second, port);
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog.requests.size() == 2; }));
  server->close();
  server->accept(serverLog.requests[0]);
  EXPECT_EQ(server->state(), SocketState::Connected);
  // The request that was passed over is dropped, which its client sees as a close by the peer.
  ASSERT_TRUE(rig_->runUntil([&] { return secondLog.closes == 1; }));
  server->sendData("ID:サーバ\r");
  ASSERT_TRUE(rig_->runUntil([&] { return firstLog.text == "ID:サーバ\r"; }));
  EXPECT_EQ(first->state(), SocketState::Connected);
  EXPECT_EQ(second->state(), SocketState::Closing);
  server->close();
  // The id of a dropped request is worth nothing any more, even though it was once reported.
  EXPECT_THROW(server->accept(serverLog.requests[1]), SocketError);
  EXPECT_EQ(server->state(), SocketState::Closed);
}

TEST_P(SocketContract, RequestNotAcceptedBeforeTheLoopRunsIsDropped) {
  auto server = rig_->make();
  auto client = rig_->make();
  EventLog serverLog(*server);
  EventLog clientLog(*client);
  connectTo(*client, rig_->listen(*server));
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog.requests.size() == 1; }));
  server->close();
  // After close the accept has to follow before the loop runs again; here it does not, so the
  // client is let go and the late accept throws.
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog.closes == 1; }));
  EXPECT_THROW(server->accept(serverLog.requests[0]), SocketError);
  EXPECT_EQ(server->state(), SocketState::Closed);
}

TEST_P(SocketContract, TextSentBeforeTheAcceptIsReportedAfterIt) {
  auto server = rig_->make();
  auto client = rig_->make();
  EventLog serverLog(*server);
  EventLog clientLog(*client);
  connectTo(*client, rig_->listen(*server));
  // The client can be Connected, and can send, before the program has accepted it.
  ASSERT_TRUE(rig_->runUntil(
      [&] { return serverLog.requests.size() == 1 && client->state() == SocketState::Connected; }));
  client->sendData("ID:早い\r");
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog.sendsComplete == 1; }));
  // Lets the text reach the server's side before the accept. No more data comes afterwards, so the
  // accept itself has to see to the arrival event.
  rig_->settle();
  server->close();
  server->accept(serverLog.requests[0]);
  ASSERT_TRUE(rig_->runUntil([&] { return serverLog.text == "ID:早い\r"; }));
  EXPECT_EQ(server->state(), SocketState::Connected);
}

TEST_P(SocketContract, SendOnASocketThatCannotSendThrows) {
  auto socket = rig_->make();
  EXPECT_THROW(socket->sendData("DC\r"), SocketError);
  rig_->listen(*socket);
  // A listening socket has no peer to send to; the failed send must not end its listening.
  EXPECT_THROW(socket->sendData("DC\r"), SocketError);
  EXPECT_EQ(socket->state(), SocketState::Listening);
}

TEST_P(SocketContract, SendAfterThePeerClosedCompletesWithoutReachingIt) {
  connectPair();
  server_->close();
  ASSERT_TRUE(rig_->runUntil([&] { return client_->state() == SocketState::Closing; }));
  // The program may send its last line without knowing that the peer has gone, so Closing accepts
  // the send and completes it later from the loop, once.
  EXPECT_NO_THROW(client_->sendData("DC\r"));
  EXPECT_EQ(clientLog_->sendsComplete, 0);
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->sendsComplete == 1; }));
  rig_->settle();
  EXPECT_EQ(clientLog_->sendsComplete, 1);
  EXPECT_EQ(client_->state(), SocketState::Closing);
}

TEST_P(SocketContract, ASocketIsReusableAfterClose) {
  connectPair();
  server_->close();
  ASSERT_TRUE(rig_->runUntil([&] { return client_->state() == SocketState::Closing; }));
  // The client is still in Closing and has to close its own side before it connects again. The
  // server closed itself and can listen at once, with its request handler still in place.
  client_->close();
  // The same two objects meet again for a second match.
  const int port = rig_->listen(*server_);
  connectTo(*client_, port);
  ASSERT_TRUE(rig_->runUntil([&] {
    return server_->state() == SocketState::Connected && client_->state() == SocketState::Connected;
  }));
  clientLog_->text.clear();
  server_->sendData("ID:二回目\r");
  ASSERT_TRUE(rig_->runUntil([&] { return clientLog_->text == "ID:二回目\r"; }));
  // The one close is that of the first match; the new connection has added none.
  EXPECT_EQ(clientLog_->closes, 1);
}

// Runs the whole suite for both kinds, so a new TEST_P has to hold for the real sockets and the
// simulated ones alike.
INSTANTIATE_TEST_SUITE_P(Both, SocketContract, ::testing::Values(Kind::Qt, Kind::Fake), kindName);

}  // namespace
}  // namespace morvane
