#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Discovery.h"
#include "platform/Socket.h"
#include "platform/fake/FakeLoop.h"

namespace morvane {

class FakeDiscovery;

// The service discovery of an in-memory local network on a fake loop: the
// announcements of its FakeDiscovery objects and of hosts a test lets
// appear, reported to every browse after the network's latency. A name
// already taken is announced as "name #2", "name #3", ... The network must
// outlive its discovery objects.
class FakeLan {
 public:
  static constexpr std::uint32_t kDefaultLatencyMs = 5;
  // The version every host announces unless told otherwise.
  static constexpr const char* kVersion = "1.0";

  explicit FakeLan(FakeLoop& loop);
  ~FakeLan();
  FakeLan(const FakeLan&) = delete;
  FakeLan& operator=(const FakeLan&) = delete;

  // Another machine announces a game; returns the entry's key.
  std::string appear(const std::string& name, const std::string& address, int port = MatchPort,
                     const std::string& version = kVersion);
  // That machine's entry changes its address.
  void move(const std::string& key, const std::string& address);
  void disappear(const std::string& key);
  // Everything announced now.
  std::vector<FoundHost> standing() const;
  void setLatency(std::uint32_t ms) { latency_ = ms; }
  FakeLoop& loop() { return loop_; }

 private:
  friend class FakeDiscovery;

  std::string add(const std::string& name, const std::string& address, int port,
                  const std::string& version);
  void remove(const std::string& key);
  // Tells every browse of the entry's news after the latency.
  void tellFound(const FoundHost& host);
  void tellLost(const std::string& key);
  void tellOne(FakeDiscovery& to, const FoundHost& host);
  void attach(FakeDiscovery* d) { members_.insert(d); }
  void detach(FakeDiscovery* d) { members_.erase(d); }
  std::string freeName(const std::string& name) const;

  FakeLoop& loop_;
  std::uint32_t latency_ = kDefaultLatencyMs;
  std::map<std::string, FoundHost> entries_;
  std::set<FakeDiscovery*> members_;
  int nextKey_ = 1;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace morvane
