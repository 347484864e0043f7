#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "platform/fake/FakeLoop.h"

namespace morvane {

class FakeSocket;

// An in-memory TCP network on a fake loop. Its sockets behave as the Qt ones
// do over a real network: text arrives in events posted on the loop, a
// connect to a port nobody listens on is refused later, a closed end is seen
// by the peer after the text sent before it. Ports are the network's own;
// "127.0.0.1", "localhost", every host added and every socket's local IP
// reach its listeners (a listener on "127.0.0.1" only the first two). The
// network must outlive its sockets; events still
// queued on the loop when it goes are dropped.
class FakeNetwork {
 public:
  static constexpr std::uint32_t kConnectTimeoutMs = 10000;
  // Idle time plus the unanswered probes after which a connection whose peer
  // has vanished counts as closed.
  static constexpr std::uint32_t kKeepAliveMs = 25000;

  explicit FakeNetwork(FakeLoop& loop);
  ~FakeNetwork();
  FakeNetwork(const FakeNetwork&) = delete;
  FakeNetwork& operator=(const FakeNetwork&) = delete;

  // A new closed socket whose local IP is "192.168.0.10".
  std::unique_ptr<FakeSocket> socket();
  FakeLoop& loop() { return loop_; }

  // A socket on the far end of a private listen (FakeSocket::takePrivateEnd),
  // connected to the listening socket's end; nothing when end is not one
  // that is free.
  std::unique_ptr<FakeSocket> privateSocket(int end);

  // A host name or address that reaches this network's listeners.
  void addHost(const std::string& host);
  // A host that never answers: connects to it fail after kConnectTimeoutMs.
  void addSilentHost(const std::string& host);
  // Another program holds the port: listen() on it throws.
  void occupyPort(int port);
  // Time from a send, connect or close to its effect at the other end.
  void setLatency(std::uint32_t ms);
  // From now on every send arrives in pieces cut at random byte
  // boundaries, each piece its own DataArrival.
  void splitArrivals(std::uint32_t seed);
  // The socket's machine disappears: nothing it sends arrives, nothing
  // reaches it, it raises no more events and its peer hears no close. The
  // peer's keep-alive notices after keepAliveMs (0: never).
  void vanish(FakeSocket& socket);
  // The socket's connection breaks with an error that is not the peer's
  // close: the socket reads State 9 and raises its error event; the peer
  // hears a close.
  void breakConnection(FakeSocket& socket);
  void setKeepAliveMs(std::uint32_t ms);

 private:
  friend class FakeSocket;

  // One end of a connection. While it waits at a listener for accept() it
  // has no owner and keeps what arrives.
  struct Endpoint {
    int peer = 0;
    FakeSocket* owner = nullptr;
    std::string received;
    bool peerClosed = false;
  };

  void attach(FakeSocket* socket);
  void detach(FakeSocket* socket);
  bool knownHost(const std::string& host) const;
  bool portTaken(int port) const;
  void startListening(int port, FakeSocket* socket);
  void stopListening(int port);
  void startConnect(FakeSocket& socket, const std::string& host, int port);
  // A connected pair of ends, neither owned yet: {listening side, far side}.
  std::pair<int, int> makePair();
  Endpoint* endpoint(int id);
  // Ends one end of a connection; the other end learns of it later.
  void closeEndpoint(int id);
  void send(int from, const std::string& bytes);
  void deliver(int to, const std::string& bytes);
  void peerClosed(int id);
  // Runs fn on the socket after delayMs, unless it has been closed, ended or
  // has vanished meanwhile.
  void postFor(const FakeSocket& socket, std::uint32_t delayMs,
               std::function<void(FakeSocket&)> fn);
  void postAfter(std::uint32_t delayMs, std::function<void()> fn);

  FakeLoop& loop_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::map<int, FakeSocket*> sockets_;
  std::map<int, Endpoint> endpoints_;
  std::map<int, int> listeners_;  // port to socket id
  std::set<std::string> hosts_;
  std::set<std::string> silentHosts_;
  std::set<int> occupied_;
  std::uint32_t latency_ = 0;
  std::uint32_t keepAliveMs_ = kKeepAliveMs;
  bool split_ = false;
  std::mt19937 random_;
  int nextSocketId_ = 1;
  int nextEndpointId_ = 1;
};

}  // namespace morvane
