/*
 * Keeps the announced hosts of a pretend network in entries_ and reports changes to the members
 * that browse. News is not delivered at once: it is posted to loop_ for latency_ later, and the
 * posted call checks again that the network, the member and its browse still stand. add() and
 * move() report a host as found, remove() as lost.
 */
#include "platform/fake/FakeLan.h"

#include "platform/DiscoveryEvents.h"
#include "platform/fake/FakeDiscovery.h"

namespace morvane {

FakeLan::FakeLan(FakeLoop& loop) : loop_(loop) {}

FakeLan::~FakeLan() {
  // Members may outlive the network; a null lan_ keeps their destructors from calling back into
  // it.
  for (FakeDiscovery* d : members_) d->lan_ = nullptr;
}

std::string FakeLan::appear(const std::string& name, const std::string& address, int port,
                            const std::string& version) {
  return add(name, address, port, version);
}

std::string FakeLan::freeName(const std::string& name) const {
  const auto taken = [this](const std::string& candidate) {
    for (const auto& [key, host] : entries_) {
      if (host.name == candidate) return true;
    }
    return false;
  };
  std::string candidate = name;
  // With "A" and "A #2" taken, a third "A" becomes "A #3".
  for (int n = 2; taken(candidate); ++n) candidate = name + " #" + std::to_string(n);
  return candidate;
}

std::string FakeLan::add(const std::string& name, const std::string& address, int port,
                         const std::string& version) {
  FoundHost host;
  host.key = "fake:" + std::to_string(nextKey_++);
  host.name = freeName(name);
  host.address = address;
  host.port = port;
  host.version = version;
  entries_[host.key] = host;
  tellFound(host);
  return host.key;
}

void FakeLan::move(const std::string& key, const std::string& address) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  it->second.address = address;
  tellFound(it->second);
}

void FakeLan::disappear(const std::string& key) { remove(key); }

void FakeLan::remove(const std::string& key) {
  if (entries_.erase(key) == 0) return;
  tellLost(key);
}

std::vector<FoundHost> FakeLan::standing() const {
  std::vector<FoundHost> all;
  for (const auto& [key, host] : entries_) all.push_back(host);
  return all;
}

void FakeLan::tellOne(FakeDiscovery& to, const FoundHost& host) {
  std::weak_ptr<int> alive = alive_;
  FakeDiscovery* target = &to;
  const auto gen = to.generation_;
  loop_.postAt(loop_.tickCount() + latency_, [this, alive, target, gen, host] {
    // alive is tested first, because this may be gone by now; target is only compared, not
    // followed, until members_ shows it is still there.
    if (alive.expired() || members_.count(target) == 0) return;
    if (!target->browsing_ || target->generation_ != gen || target->events_ == nullptr) return;
    // An entry gone meanwhile is no longer news.
    if (entries_.count(host.key) == 0) return;
    // Reads the entry as it stands now, so a move made during the wait is delivered with the new
    // address.
    target->events_->discovery_HostFound(entries_.at(host.key));
  });
}

void FakeLan::tellFound(const FoundHost& host) {
  for (FakeDiscovery* d : members_) {
    if (d->browsing_) tellOne(*d, host);
  }
}

void FakeLan::tellLost(const std::string& key) {
  std::weak_ptr<int> alive = alive_;
  for (FakeDiscovery* d : members_) {
    if (!d->browsing_) continue;
    const auto gen = d->generation_;
    loop_.postAt(loop_.tickCount() + latency_, [this, alive, d, gen, key] {
      if (alive.expired() || members_.count(d) == 0) return;
      if (!d->browsing_ || d->generation_ != gen || d->events_ == nullptr) return;
      // A host that came and went within the latency is reported lost here although its found news
      // was dropped, so a handler can meet a key it has not seen.
      d->events_->discovery_HostLost(key);
    });
  }
}

}  // namespace morvane
