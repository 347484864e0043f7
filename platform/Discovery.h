#pragma once

#include <string>

namespace morvane {

class DiscoveryEvents;

// A game that waits as server somewhere on the local network, as a browse
// finds it.
struct FoundHost {
  // Tells the entries of one browse apart; the same for every report of one
  // entry (its address may change while it stands).
  std::string key;
  // The name it is announced under: its player's registered name, or the
  // alternative the network gave it when that name was taken.
  std::string name;
  // A numeric address the connection can be made to (an IPv6 link-local one
  // with its zone, "fe80::1%eth0").
  std::string address;
  int port = 0;
  // The program version the host announced; empty when it told none.
  std::string version;
  bool operator==(const FoundHost&) const = default;
};

// Service discovery on the local network (DNS-SD): the server's window
// announces that it waits, the client's browses for the windows that wait.
// Every event is raised from the event loop, never inside a call on this
// object. Where the network has no discovery the calls do nothing and no
// event comes.
class Discovery {
 public:
  virtual ~Discovery() = default;

  virtual void setEvents(DiscoveryEvents* events) = 0;

  // Announces a game waiting on port under name (replacing an announcement
  // standing now). A name already taken is announced under the network's
  // alternative ("Ann #2").
  virtual void announce(const std::string& name, int port) = 0;
  // Takes the announcement back; nothing happens when none stands.
  virtual void withdraw() = 0;

  // Starts browsing: every host standing now and every one that comes is
  // reported found, and lost when it goes. Stopping forgets them all; no
  // lost event follows for them.
  virtual void startBrowsing() = 0;
  virtual void stopBrowsing() = 0;
};

}  // namespace morvane
