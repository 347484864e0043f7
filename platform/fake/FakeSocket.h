#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/Socket.h"
#include "platform/qt/Utf8Decoder.h"

namespace morvane {

class FakeNetwork;

// A socket of a FakeNetwork, made by FakeNetwork::socket(). Its calls and
// events follow the Qt socket's: the same states, the same calls that throw,
// every event raised from the loop. Destroying it closes it.
class FakeSocket : public Socket {
 public:
  ~FakeSocket() override;
  FakeSocket(const FakeSocket&) = delete;
  FakeSocket& operator=(const FakeSocket&) = delete;

  void setEvents(SocketEvents* events) override;
  int state() const override;
  void close() override;
  void setLocalPort(int port) override;
  // "127.0.0.1" makes the listener reachable over the loopback only.
  void setListenAddress(const std::string& address) override;
  // Port 0 takes the first free port from 49152 on.
  void listen() override;
  int serverPort() const override;
  void accept(int requestId) override;
  void setRemoteHost(const std::string& host) override;
  void setRemotePort(int port) override;
  void connect() override;
  int failureReason() const override { return failure_; }
  void sendData(const std::string& text) override;
  std::string getData() override;
  std::string localIP() const override;

  bool setPrivateListen(bool on) override;
  // The far end's handle, for FakeNetwork::privateSocket().
  int takePrivateEnd() override;

  // "" stands for a machine without a network.
  void setLocalIP(const std::string& ip);
  // Everything this socket has sent, over all its connections.
  const std::string& sent() const { return sent_; }

 private:
  friend class FakeNetwork;
  FakeSocket(FakeNetwork& network, int id);

  void dropPending();
  void raiseSendComplete();
  // Called by the network from its events.
  void connectionRequest(int endpointId);
  void connected(int endpointId);
  void connectFailed(int failure);
  void dataArrived();
  void peerClosed();
  void connectionBroken();

  FakeNetwork& network_;
  const int id_;
  SocketEvents* events_ = nullptr;
  int state_ = SocketState::Closed;
  int localPort_ = MatchPort;
  int listeningPort_ = -1;
  std::string listenAddress_;
  std::string remoteHost_;
  int remotePort_ = 0;
  int failure_ = FailureReason::Unknown;
  std::string localIP_ = "192.168.0.10";
  int endpoint_ = 0;
  std::map<int, int> pending_;  // request id to endpoint id
  bool privateListen_ = false;
  int privateEnd_ = 0;  // the far end's endpoint until it is taken
  int privateRequest_ = 0;
  std::string sent_;
  int nextRequestId_ = 1;
  // Bumped by close(): events queued for an older connection are dropped.
  std::uint64_t generation_ = 0;
  bool vanished_ = false;
  // The network has gone before the socket.
  bool orphaned_ = false;
  Utf8Decoder decoder_;
};

}  // namespace morvane
