/*
 * Runs the socket contract on the simulated network, where waits of 60000 ms pass in loop time.
 */
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "tests/socket/SocketRig.h"

namespace morvane {

namespace {

class FakeRig : public SocketRig {
 public:
  std::unique_ptr<Socket> make() override { return network_.socket(); }
  int listen(Socket& socket) override {
    const int port = nextPort_++;
    socket.setLocalPort(port);
    socket.listen();
    return port;
  }
  // listen hands out ports from 5000 upwards, a new one each time, so it never takes this one.
  int closedPort() override { return 4999; }
  bool runUntil(const std::function<bool()>& cond) override { return loop_.runUntil(cond, 60000); }
  void settle() override { loop_.runFor(60000); }

 private:
  FakeLoop loop_;
  FakeNetwork network_{loop_};
  int nextPort_ = 5000;
};

}  // namespace

std::unique_ptr<SocketRig> makeFakeRig() { return std::make_unique<FakeRig>(); }

}  // namespace morvane
