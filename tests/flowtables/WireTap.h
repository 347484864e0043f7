#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Socket.h"
#include "platform/SocketEvents.h"
#include "tests/support/Player.h"

namespace morvane {

// Stands between one program and its socket: every call of the program goes
// through it and every send is written down with the socket's state at that
// moment; every event of the socket goes through it too, and the peer's close
// can be held back (the notification still on its way while the socket
// already reads closed by the peer). Puts the program's own socket back when
// it goes, so it must go before the player.
class WireTap : public Socket, public SocketEvents {
 public:
  struct Sent {
    std::string text;
    int state;  // the socket's state when the program sent it
  };

  explicit WireTap(Player& player);
  ~WireTap() override;
  WireTap(const WireTap&) = delete;
  WireTap& operator=(const WireTap&) = delete;

  const std::vector<Sent>& sends() const { return sends_; }
  // Everything sent, joined; and everything sent after the first `from` sends.
  std::string wire(std::size_t from = 0) const;
  // How many sends there have been: a mark for wire(from).
  std::size_t mark() const { return sends_.size(); }
  // Whether the program ever sent while its socket read closed by the peer.
  bool sentToClosedPeer() const;
  int closeNotifications() const { return closes_; }

  // While held, the peer's close waits here; release hands it on.
  void holdClose() { holding_ = true; }
  void releaseClose();
  bool closeHeld() const { return held_ > 0; }

  // Socket
  void setEvents(SocketEvents* events) override { events_ = events; }
  int state() const override { return inner_.state(); }
  void close() override { inner_.close(); }
  void setLocalPort(int port) override { inner_.setLocalPort(port); }
  void setListenAddress(const std::string& address) override {
    inner_.setListenAddress(address);
  }
  void listen() override { inner_.listen(); }
  int serverPort() const override { return inner_.serverPort(); }
  void accept(int requestId) override { inner_.accept(requestId); }
  void setRemoteHost(const std::string& host) override { inner_.setRemoteHost(host); }
  void setRemotePort(int port) override { inner_.setRemotePort(port); }
  void connect() override { inner_.connect(); }
  void sendData(const std::string& text) override;
  std::string getData() override { return inner_.getData(); }
  std::string localIP() const override { return inner_.localIP(); }

  // SocketEvents. The tap takes the socket's events in the program's place
  // to hold back the peer's close, which Form1's after-event hook cannot
  // (it runs once the handler has); the other four pass straight on.
  void tcpSocket_DataArrival() override {
    if (events_ != nullptr) events_->tcpSocket_DataArrival();
  }
  void tcpSocket_ConnectionRequest(int requestId) override {
    if (events_ != nullptr) events_->tcpSocket_ConnectionRequest(requestId);
  }
  void tcpSocket_SendComplete() override {
    if (events_ != nullptr) events_->tcpSocket_SendComplete();
  }
  void tcpSocket_Close() override;
  void tcpSocket_Error() override {
    if (events_ != nullptr) events_->tcpSocket_Error();
  }

 private:
  Player& player_;
  Socket& inner_;
  SocketEvents* events_;
  std::vector<Sent> sends_;
  int closes_ = 0;
  bool holding_ = false;
  int held_ = 0;
};

}  // namespace morvane
