/*
 * Runs the socket contract on real Qt sockets over loopback, with waits bounded in real time.
 */
#include <QHostAddress>
#include <QTcpServer>

#include "platform/qt/QtSocket.h"
#include "tests/socket/QtTestLoop.h"
#include "tests/socket/SocketRig.h"

namespace morvane {

namespace {

class QtRig : public SocketRig {
 public:
  QtRig() { ensureCoreApplication(); }

  std::unique_ptr<Socket> make() override {
    auto socket = std::make_unique<QtSocket>();
    socket->setListenAddress("127.0.0.1");
    return socket;
  }
  int listen(Socket& socket) override {
    // Port 0 lets the system pick a free port, which is read back afterwards. The cast needs a
    // socket that came from make().
    socket.setLocalPort(0);
    socket.listen();
    return static_cast<QtSocket&>(socket).serverPort();
  }
  int closedPort() override {
    // Borrows a free port and gives it back, so that nobody listens there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
  }
  bool runUntil(const std::function<bool()>& cond) override { return pumpUntil(cond, 5000); }
  void settle() override {
    pumpUntil([] { return false; }, 200);
  }
};

}  // namespace

std::unique_ptr<SocketRig> makeQtRig() { return std::make_unique<QtRig>(); }

}  // namespace morvane
