#pragma once

#include <string>

#include "platform/qt/QtSocket.h"

namespace morvane {

// The real socket with the address the opponent tells its peer ("IP:"):
// 127.0.0.1 when it plays over the loopback (that is the address the peer
// sees), else the machine's own, and 127.0.0.1 on a machine with no other
// network, so that a match over the loopback never stops at "no network".
class OpponentSocket : public QtSocket {
 public:
  explicit OpponentSocket(bool loopback) : loopback_(loopback) {}

  std::string localIP() const override {
    if (loopback_) return "127.0.0.1";
    const std::string ip = QtSocket::localIP();
    return ip.empty() ? "127.0.0.1" : ip;
  }

 private:
  bool loopback_;
};

}  // namespace morvane
