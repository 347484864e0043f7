#pragma once

#include <cstdint>
#include <string>

#include "platform/Discovery.h"
#include "platform/Socket.h"

namespace morvane {

class FakeLan;

// One program's discovery on a FakeLan, or on none (a machine without
// discovery: the calls do nothing, as the real one's do then). It keeps what
// a test checks: whether an announcement stands, its name and port, how many
// were made and taken back.
class FakeDiscovery : public Discovery {
 public:
  FakeDiscovery();
  // An announcement carries the machine's address: machine's local IP at
  // the time.
  FakeDiscovery(FakeLan& lan, const Socket& machine);
  ~FakeDiscovery() override;
  FakeDiscovery(const FakeDiscovery&) = delete;
  FakeDiscovery& operator=(const FakeDiscovery&) = delete;

  void setEvents(DiscoveryEvents* events) override { events_ = events; }
  void announce(const std::string& name, int port) override;
  void withdraw() override;
  void startBrowsing() override;
  void stopBrowsing() override;

  bool announcing() const { return !key_.empty(); }
  // The name and port of the standing announcement (after a collision, the
  // network's alternative); empty and 0 while none stands.
  std::string announcedName() const;
  int announcedPort() const;
  int announcements() const { return announcements_; }
  int withdrawals() const { return withdrawals_; }
  bool browsing() const { return browsing_; }

 private:
  friend class FakeLan;

  FakeLan* lan_ = nullptr;
  const Socket* machine_ = nullptr;
  DiscoveryEvents* events_ = nullptr;
  std::string key_;
  int announcements_ = 0;
  int withdrawals_ = 0;
  bool browsing_ = false;
  // Bumped by stopBrowsing(): news on their way to an older browse are dropped.
  std::uint64_t generation_ = 0;
};

}  // namespace morvane
