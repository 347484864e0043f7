#pragma once

#include <string>

#include "platform/Socket.h"

namespace morvane {

// A socket that never connects: every call does nothing, state() stays
// Closed and nothing ever arrives. For desks whose socket goes unused.
class NullSocket : public Socket {
 public:
  void setEvents(SocketEvents*) override {}
  int state() const override { return SocketState::Closed; }
  void close() override {}
  void setLocalPort(int) override {}
  void setListenAddress(const std::string&) override {}
  void listen() override {}
  int serverPort() const override { return 0; }
  void accept(int) override {}
  void setRemoteHost(const std::string&) override {}
  void setRemotePort(int) override {}
  void connect() override {}
  void sendData(const std::string&) override {}
  std::string getData() override { return {}; }
  std::string localIP() const override { return {}; }
};

}  // namespace morvane
