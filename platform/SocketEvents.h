#pragma once

namespace morvane {

// The events of the socket object, raised on the window thread (also inside
// the frame wait of an animation).
class SocketEvents {
 public:
  virtual ~SocketEvents() = default;
  virtual void tcpSocket_DataArrival() = 0;
  virtual void tcpSocket_ConnectionRequest(int requestId) = 0;
  // Raised once for every SendData, after its text has gone out.
  virtual void tcpSocket_SendComplete() = 0;
  // The peer has closed its end (orderly or by reset): State now reads 8.
  virtual void tcpSocket_Close() = 0;
  // A connection attempt failed after Connect had returned (refused,
  // unreachable, no answer within 10 s), or the connection broke with an
  // error other than the peer's close: State now reads 9.
  virtual void tcpSocket_Error() = 0;
};

}  // namespace morvane
