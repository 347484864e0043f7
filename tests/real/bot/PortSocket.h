#pragma once

#include <string>

#include "platform/Socket.h"
#include "platform/qt/QtSocket.h"
#include "tests/real/bot/BotReport.h"

namespace morvane {

// The real socket with the port pinned: the flow's own port (1113) is
// replaced by the one the bot was given, on both the listening and the
// connecting side, and so is the listening address. Every move line sent is reported with its time.
class PortSocket : public Socket {
 public:
  PortSocket(QtSocket& inner, int port, BotReport& report);

  void setEvents(SocketEvents* events) override { inner_.setEvents(events); }
  int state() const override { return inner_.state(); }
  void close() override { inner_.close(); }
  void setLocalPort(int port) override;
  // The bot's own listening address (set on the inner socket) stays.
  void setListenAddress(const std::string& /*address*/) override {}
  void listen() override;
  int serverPort() const override { return inner_.serverPort(); }
  bool setPrivateListen(bool on) override { return inner_.setPrivateListen(on); }
  int takePrivateEnd() override { return inner_.takePrivateEnd(); }
  void accept(int requestId) override { inner_.accept(requestId); }
  void setRemoteHost(const std::string& host) override { inner_.setRemoteHost(host); }
  void setRemotePort(int port) override;
  void connect() override { inner_.connect(); }
  void sendData(const std::string& text) override;
  std::string getData() override { return inner_.getData(); }
  // The machine's address; 127.0.0.1 on a machine with loopback only, so
  // that the flow does not stop at "no network".
  std::string localIP() const override;

 private:
  QtSocket& inner_;
  int port_;
  BotReport& report_;
};

}  // namespace morvane
