#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/real/BotProcess.h"

namespace morvane {

// A system bus (dbus-daemon) and an Avahi daemon of the test's own inside a
// network namespace: their sockets, configuration and runtime files in a
// fresh folder, the daemon's /run a folder of its own in a private mount
// namespace, so that a bus or daemon the machine runs is never touched.
// Both are started by the constructor (which waits until the daemon has
// started up) and ended by their ids with the object.
class NamespaceAvahi {
 public:
  // Why it cannot run here (a program missing), or nothing.
  static std::optional<std::string> unavailable();

  // hostName: the daemon's host name on the network; interface: the only
  // one it uses. Throws std::runtime_error when a daemon does not start.
  NamespaceAvahi(const std::string& ns, const std::string& hostName, const std::string& interface);
  ~NamespaceAvahi();
  NamespaceAvahi(const NamespaceAvahi&) = delete;
  NamespaceAvahi& operator=(const NamespaceAvahi&) = delete;

  // Ends the Avahi daemon and starts a new one on the same bus; throws
  // std::runtime_error when it does not start up.
  void restartDaemon();

  // argv run inside the namespace with this bus as its system bus.
  std::vector<std::string> inside(std::vector<std::string> argv) const;

 private:
  void startDaemon();

  std::string ns_;
  std::filesystem::path folder_;
  std::string busAddress_;
  std::unique_ptr<BotProcess> bus_;
  std::unique_ptr<BotProcess> avahi_;
};

}  // namespace morvane
