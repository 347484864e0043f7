/*
 * Forwards to the inner Qt socket, putting the bot's own port in place of the one the flow asks
 * for, and reports the listening port and the moves sent.
 */
#include "tests/real/bot/PortSocket.h"

namespace morvane {

PortSocket::PortSocket(QtSocket& inner, int port, BotReport& report)
    : inner_(inner), port_(port), report_(report) {}

void PortSocket::setLocalPort(int /*port*/) { inner_.setLocalPort(port_); }

void PortSocket::setRemotePort(int /*port*/) { inner_.setRemotePort(port_); }

void PortSocket::listen() {
  inner_.listen();
  report_.line("listening port=" + std::to_string(inner_.serverPort()));
}

void PortSocket::sendData(const std::string& text) {
  // Read before the send, so the reported time leaves out whatever sendData() takes.
  const auto t = BotReport::nowNs();
  inner_.sendData(text);
  // "ST:" + two cell letters + CR.
  if (text.size() >= 5 && text.compare(0, 3, "ST:") == 0) {
    report_.line("sent " + text.substr(3, 2) + " t=" + std::to_string(t));
  }
}

std::string PortSocket::localIP() const {
  std::string ip = inner_.localIP();
  return ip.empty() ? "127.0.0.1" : ip;
}

}  // namespace morvane
