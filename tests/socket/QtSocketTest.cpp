/*
 * Checks what a real Qt socket shows on the running system: keep-alive options, the local address,
 * system-chosen ports, the reasons for failed connects and the resolving of names. Each test makes
 * sure of a QCoreApplication first, connects over loopback and lets pumpUntil handle events until
 * a condition holds or its time is up. Results are compared with what the system itself reports
 * through getsockopt and getifaddrs.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <memory>
#include <set>
#include <string>

#include "platform/SocketError.h"
#include "platform/qt/QtSocket.h"
#include "tests/socket/EventLog.h"
#include "tests/socket/QtTestLoop.h"

namespace morvane {
namespace {

// A failed call is recorded as a test failure and leaves the value at -1.
int intOption(qintptr fd, int level, int name) {
  int value = -1;
  socklen_t size = sizeof value;
  EXPECT_EQ(::getsockopt(static_cast<int>(fd), level, name, &value, &size), 0);
  return value;
}

void expectKeepAlive(const QtSocket& socket) {
  const qintptr fd = socket.socketDescriptor();
  ASSERT_GE(fd, 0);
  EXPECT_NE(intOption(fd, SOL_SOCKET, SO_KEEPALIVE), 0);
  // Idle time and interval are in seconds, the user timeout in milliseconds: the first probe
  // follows 10 s of silence, further ones come 5 s apart, and sent data may stay unacknowledged
  // for 30 s.
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 10);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 5);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 3);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 30000);
}

TEST(QtSocketTest, BothEndsOfAConnectionUseShortKeepAlive) {
  ensureCoreApplication();
  QtSocket server;
  QtSocket client;
  // Declared after the sockets, so the logs are destroyed first and can still detach themselves.
  EventLog serverLog(server);
  EventLog clientLog(client);
  serverLog.onRequest = [&](int id) {
    server.close();
    server.accept(id);
  };
  server.setListenAddress("127.0.0.1");
  server.setLocalPort(0);
  server.listen();
  // While listening there is no connection yet, and so no descriptor to give out.
  EXPECT_EQ(server.socketDescriptor(), -1);
  client.setRemoteHost("127.0.0.1");
  client.setRemotePort(server.serverPort());
  client.connect();
  ASSERT_TRUE(pumpUntil(
      [&] {
        return server.state() == SocketState::Connected && client.state() == SocketState::Connected;
      },
      5000));
  expectKeepAlive(server);
  expectKeepAlive(client);
}

// The non-loopback IPv4 addresses of interfaces that are up and running, as
// the system lists them.
std::set<std::string> systemAddresses() {
  std::set<std::string> found;
  ifaddrs* list = nullptr;
  // A failed query gives the empty set, the same as having no network.
  if (::getifaddrs(&list) != 0) return found;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    // An interface may have no address at all, so the pointer is tested before its family is read.
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_RUNNING) == 0 ||
        (a->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    found.insert(text);
  }
  ::freeifaddrs(list);
  return found;
}

TEST(QtSocketTest, LocalIPIsAnAddressOfAnInterfaceThatIsUp) {
  ensureCoreApplication();
  QtSocket socket;
  const std::string ip = socket.localIP();
  const auto addresses = systemAddresses();
  if (addresses.empty()) {
    // Without a usable interface localIP gives an empty text, not the loopback address.
    EXPECT_EQ(ip, "");
  } else {
    EXPECT_EQ(addresses.count(ip), 1u) << ip;
  }
}

TEST(QtSocketTest, PortZeroListensOnAPortTheSystemChooses) {
  ensureCoreApplication();
  QtSocket socket(0);
  socket.setListenAddress("127.0.0.1");
  socket.listen();
  EXPECT_GT(socket.serverPort(), 0);
  socket.close();
  // Closing gives up the port, and serverPort falls back to 0.
  EXPECT_EQ(socket.serverPort(), 0);
}

// A port of 127.0.0.1 that nobody listens on.
int closedPort() {
  QtSocket probe(0);
  probe.setListenAddress("127.0.0.1");
  probe.listen();
  const int port = probe.serverPort();
  probe.close();
  return port;
}

// Why a connect failed, as the failed connection's panel tells it.
TEST(QtSocketTest, AFailedConnectTellsWhy) {
  ensureCoreApplication();
  const int port = closedPort();
  struct Case {
    const char* host;
    int failure;
  };
  // Names under .invalid are reserved and never resolve, so the third case fails at the lookup,
  // while the first two reach a machine that refuses the port.
  for (const Case c : {Case{"127.0.0.1", FailureReason::Refused},
                       Case{"localhost", FailureReason::Refused},
                       Case{"no-such-host.invalid", FailureReason::NoSuchName}}) {
    SCOPED_TRACE(c.host);
    QtSocket client;
    EventLog log(client);
    client.setRemoteHost(c.host);
    client.setRemotePort(port);
    client.connect();
    EXPECT_EQ(client.state(), SocketState::Connecting);
    // The long bound leaves room for a slow name lookup.
    ASSERT_TRUE(pumpUntil([&] { return log.errors > 0; }, 30000));
    EXPECT_EQ(client.state(), SocketState::Error);
    EXPECT_EQ(client.failureReason(), c.failure);
    // Kept after the close, for the panel that follows it.
    client.close();
    EXPECT_EQ(client.failureReason(), c.failure);
  }
  QtSocket client;
  client.setRemoteHost("1.2.3");
  client.setRemotePort(port);
  // This text is turned down by connect itself: it throws, the socket stays Closed, and the reason
  // is set all the same.
  EXPECT_THROW(client.connect(), SocketError);
  EXPECT_EQ(client.failureReason(), FailureReason::NotAnAddress);
  EXPECT_EQ(client.state(), SocketState::Closed);
}

TEST(QtSocketTest, ANameConnectsToTheAddressItResolvesTo) {
  ensureCoreApplication();
  QtSocket server(0);
  QtSocket client;
  EventLog serverLog(server);
  EventLog clientLog(client);
  serverLog.onRequest = [&](int id) {
    server.close();
    server.accept(id);
  };
  server.setListenAddress("127.0.0.1");
  server.listen();
  // The server listens on the IPv4 loopback address alone, while localhost may also stand for the
  // IPv6 one; the client has to end up at the former.
  client.setRemoteHost("localhost");
  client.setRemotePort(server.serverPort());
  client.connect();
  ASSERT_TRUE(pumpUntil(
      [&] {
        return server.state() == SocketState::Connected && client.state() == SocketState::Connected;
      },
      10000));
  client.sendData("ID:Bob\r");
  ASSERT_TRUE(pumpUntil([&] { return serverLog.text == "ID:Bob\r"; }, 5000));
  // A connect that succeeds leaves no reason behind.
  EXPECT_EQ(client.failureReason(), FailureReason::Unknown);
}

}  // namespace
}  // namespace morvane
