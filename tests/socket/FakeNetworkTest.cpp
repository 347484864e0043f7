/*
 * Checks the controls of the simulated network that the socket tests rely on: split arrivals,
 * vanished peers, keep-alive, occupied ports, host names, timeouts and latency. Time passes as
 * FakeLoop counts it, so runFor can stop one tick before a limit and then step onto it. Sockets
 * come from the network, EventLogs record what they raise, and connectPair builds the connected
 * pair that many of the tests start from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/SocketError.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "tests/socket/EventLog.h"

namespace morvane {
namespace {

class FakeNetworkTest : public ::testing::Test {
 protected:
  // A server on port 1113 that accepts as the program does, and a client
  // connected to it through host.
  void connectPair(const std::string& host = "127.0.0.1") {
    // The logs go before the sockets, because an EventLog's destructor still calls its socket.
    // This matters when a test connects more than once.
    serverLog_.reset();
    clientLog_.reset();
    server_ = network_.socket();
    client_ = network_.socket();
    serverLog_ = std::make_unique<EventLog>(*server_);
    clientLog_ = std::make_unique<EventLog>(*client_);
    // The listening socket itself becomes the connection: it stops listening, then accepts the
    // request while still inside the event.
    serverLog_->onRequest = [this](int id) {
      server_->close();
      server_->accept(id);
    };
    server_->listen();
    client_->setRemoteHost(host);
    client_->setRemotePort(1113);
    client_->connect();
    ASSERT_TRUE(loop_.runUntil(
        [&] {
          return server_->state() == SocketState::Connected &&
                 client_->state() == SocketState::Connected;
        },
        1000));
  }

  // The order matters: the network is built on the loop, and the logs come last so that they are
  // destroyed before the sockets they refer to.
  FakeLoop loop_;
  FakeNetwork network_{loop_};
  std::unique_ptr<FakeSocket> server_;
  std::unique_ptr<FakeSocket> client_;
  std::unique_ptr<EventLog> serverLog_;
  std::unique_ptr<EventLog> clientLog_;
};

TEST_F(FakeNetworkTest, SplitArrivalsCarryTheTextWholeInSeveralPieces) {
  const std::string text = "ID:モルヴァン\rIP:192.168.0.10\rP0:おはよう、𠮷野さん\r";
  for (const std::uint32_t seed : {1u, 2u, 7u, 42u, 1113u}) {
    SCOPED_TRACE(seed);
    network_.splitArrivals(seed);
    // New sockets and logs for each seed, so text and arrivals count from zero.
    connectPair();
    server_->sendData(text);
    // Waits for the length and not for the text, so that wrong text fails in the comparison below
    // and shows what came.
    ASSERT_TRUE(loop_.runUntil([&] { return clientLog_->text.size() >= text.size(); }, 1000));
    EXPECT_EQ(clientLog_->text, text);
    EXPECT_GT(clientLog_->arrivals, 1);
    for (const std::string& piece : clientLog_->pieces) {
      // These three bytes are the UTF-8 form of U+FFFD, which a decoder puts in for a broken
      // character.
      EXPECT_EQ(piece.find("\xEF\xBF\xBD"), std::string::npos) << "a character was broken";
    }
  }
}

TEST_F(FakeNetworkTest, AVanishedPeerIsSeenAsClosedOnlyWhenKeepAliveGivesUp) {
  connectPair();
  network_.vanish(*server_);
  server_->sendData("ST:AB\r");
  client_->sendData("ST:CD\r");
  // One tick short of the limit nothing may show yet; the single tick after it must bring the
  // close.
  loop_.runFor(FakeNetwork::kKeepAliveMs - 1);
  EXPECT_EQ(client_->state(), SocketState::Connected);
  // The client's send still completes although nobody receives it, while the vanished server gets
  // neither the text nor an event for its own send.
  EXPECT_EQ(clientLog_->order, "S");
  EXPECT_EQ(serverLog_->order, "R");
  loop_.runFor(1);
  EXPECT_EQ(client_->state(), SocketState::Closing);
  EXPECT_EQ(clientLog_->order, "SC");
  EXPECT_EQ(clientLog_->text, "");
}

TEST_F(FakeNetworkTest, KeepAliveCanBeSwitchedOff) {
  // Zero means no keep-alive, so the peer stays Connected even after ten times the usual limit.
  network_.setKeepAliveMs(0);
  connectPair();
  network_.vanish(*client_);
  loop_.runFor(10 * FakeNetwork::kKeepAliveMs);
  EXPECT_EQ(server_->state(), SocketState::Connected);
  EXPECT_EQ(serverLog_->closes, 0);
}

TEST_F(FakeNetworkTest, AnOccupiedPortRefusesListen) {
  network_.occupyPort(1113);
  auto socket = network_.socket();
  // No local port was set, so this also shows that a new socket listens on 1113. The refusal
  // leaves it Closed, ready to try another port.
  EXPECT_THROW(socket->listen(), SocketError);
  EXPECT_EQ(socket->state(), SocketState::Closed);
  socket->setLocalPort(1114);
  EXPECT_NO_THROW(socket->listen());
}

TEST_F(FakeNetworkTest, LocalIPIsSettableToNoNetwork) {
  auto socket = network_.socket();
  EXPECT_EQ(socket->localIP(), "192.168.0.10");
  socket->setLocalIP("");
  EXPECT_EQ(socket->localIP(), "");
}

TEST_F(FakeNetworkTest, AnAddedHostReachesTheListener) {
  network_.addHost("morvane-server");
  connectPair("morvane-server");
  server_->sendData("ID:x\r");
  ASSERT_TRUE(loop_.runUntil([&] { return clientLog_->text == "ID:x\r"; }, 1000));
}

TEST_F(FakeNetworkTest, AnUnknownHostFailsLater) {
  auto socket = network_.socket();
  EventLog log(*socket);
  socket->setRemoteHost("nobody-here");
  socket->setRemotePort(1113);
  socket->connect();
  // An unknown name does not throw; connect returns and the error comes as an event once the loop
  // runs.
  EXPECT_EQ(socket->state(), SocketState::Connecting);
  ASSERT_TRUE(loop_.runUntil([&] { return log.errors == 1; }, 1000));
  EXPECT_EQ(socket->state(), SocketState::Error);
}

TEST_F(FakeNetworkTest, ASilentHostFailsAfterTheConnectTimeout) {
  network_.addSilentHost("silent");
  auto socket = network_.socket();
  EventLog log(*socket);
  socket->setRemoteHost("silent");
  socket->setRemotePort(1113);
  socket->connect();
  loop_.runFor(FakeNetwork::kConnectTimeoutMs - 1);
  EXPECT_EQ(socket->state(), SocketState::Connecting);
  EXPECT_EQ(log.errors, 0);
  loop_.runFor(1);
  EXPECT_EQ(socket->state(), SocketState::Error);
  EXPECT_EQ(log.order, "E");
}

TEST_F(FakeNetworkTest, ADestroyedSocketIsSeenAsClosedByItsPeer) {
  connectPair();
  server_->sendData("BG:0\r");
  // The log must go first, since its destructor uses the socket.
  serverLog_.reset();
  server_.reset();
  ASSERT_TRUE(loop_.runUntil([&] { return clientLog_->closes == 1; }, 1000));
  // Text sent before the socket was destroyed still arrives, and ahead of the close.
  EXPECT_EQ(clientLog_->order, "DC");
  EXPECT_EQ(clientLog_->text, "BG:0\r");
}

TEST_F(FakeNetworkTest, LatencyDelaysArrivalAndSendComplete) {
  network_.setLatency(50);
  connectPair();
  // Taken after connecting, so that time spent on the connection is not counted.
  const auto start = loop_.tickCount();
  server_->sendData("ST:FK\r");
  ASSERT_TRUE(loop_.runUntil([&] { return clientLog_->arrivals == 1; }, 1000));
  EXPECT_EQ(loop_.tickCount() - start, 50u);
  // Arrival and completion share tick 50, but the arrival comes first.
  EXPECT_EQ(serverLog_->sendsComplete, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return serverLog_->sendsComplete == 1; }, 1000));
  EXPECT_EQ(loop_.tickCount() - start, 50u);
}

}  // namespace
}  // namespace morvane
