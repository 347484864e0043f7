#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Socket.h"

namespace morvane {

// One socket implementation with the loop that drives it, so that the same
// cases run against each.
class SocketRig {
 public:
  virtual ~SocketRig() = default;
  virtual std::unique_ptr<Socket> make() = 0;
  // Starts the socket listening on a free port and returns the port.
  virtual int listen(Socket& socket) = 0;
  // A port on 127.0.0.1 that nobody listens on.
  virtual int closedPort() = 0;
  // Runs the loop until cond holds or a bound of some seconds has passed.
  virtual bool runUntil(const std::function<bool()>& cond) = 0;
  // Runs the loop long enough for stray events to show.
  virtual void settle() = 0;
};

std::unique_ptr<SocketRig> makeQtRig();
std::unique_ptr<SocketRig> makeFakeRig();

}  // namespace morvane
