#pragma once

#include <string>

#include "platform/Discovery.h"

namespace morvane {

// The events of a browse, raised on the window thread (also inside the
// frame wait of an animation).
class DiscoveryEvents {
 public:
  virtual ~DiscoveryEvents() = default;
  // A new host, or a new address or version for one found before (the same
  // key).
  virtual void discovery_HostFound(const FoundHost& host) = 0;
  virtual void discovery_HostLost(const std::string& key) = 0;
};

}  // namespace morvane
