#pragma once

#include "platform/Socket.h"
#include "platform/SocketEvents.h"

namespace morvane {

// The events of a socket that is only a pipe for test bytes: it accepts the
// first connection request and ignores everything else.
class RawPeer : public SocketEvents {
 public:
  explicit RawPeer(Socket& socket) : socket_(socket) {}

  void tcpSocket_DataArrival() override { socket_.getData(); }
  void tcpSocket_ConnectionRequest(int requestId) override {
    if (socket_.state() != SocketState::Closed) socket_.close();
    socket_.accept(requestId);
  }
  void tcpSocket_SendComplete() override {}
  void tcpSocket_Close() override {}
  void tcpSocket_Error() override {}

 private:
  Socket& socket_;
};

}  // namespace morvane
