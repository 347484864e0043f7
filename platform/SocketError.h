#pragma once

#include <stdexcept>
#include <string>

namespace morvane {

// Raised by a socket call that fails at once (a refused Listen, a Connect to
// a text that is no address, a send on a socket that cannot send).
class SocketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace morvane
