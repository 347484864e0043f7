/*
 * Puts one program's announcement and browsing onto a shared FakeLan. key_ names the standing
 * entry and is empty while none stands; the lan holds the entry itself, so name and port are
 * looked up there. lan_ is null without a network and becomes null when the network is destroyed
 * first.
 */
#include "platform/fake/FakeDiscovery.h"

#include "platform/fake/FakeLan.h"

namespace morvane {

FakeDiscovery::FakeDiscovery() = default;

FakeDiscovery::FakeDiscovery(FakeLan& lan, const Socket& machine) : lan_(&lan), machine_(&machine) {
  lan_->attach(this);
}

FakeDiscovery::~FakeDiscovery() {
  // The entries of a program that goes go with it, as the daemon drops a
  // dead client's.
  withdraw();
  if (lan_ != nullptr) lan_->detach(this);
}

void FakeDiscovery::announce(const std::string& name, int port) {
  if (lan_ == nullptr) return;
  // Removing the old entry first frees its name, so announcing the same name again does not earn a
  // " #2". This replacement does not count as a withdrawal.
  if (!key_.empty()) lan_->remove(key_);
  key_ = lan_->add(name, machine_->localIP(), port, FakeLan::kVersion);
  ++announcements_;
}

void FakeDiscovery::withdraw() {
  if (key_.empty()) return;
  if (lan_ != nullptr) lan_->remove(key_);
  key_.clear();
  ++withdrawals_;
}

void FakeDiscovery::startBrowsing() {
  if (lan_ == nullptr || browsing_) return;
  browsing_ = true;
  for (const FoundHost& host : lan_->standing()) lan_->tellOne(*this, host);
}

void FakeDiscovery::stopBrowsing() {
  if (!browsing_) return;
  browsing_ = false;
  ++generation_;
}

std::string FakeDiscovery::announcedName() const {
  if (lan_ == nullptr || key_.empty()) return {};
  const auto all = lan_->standing();
  for (const FoundHost& h : all) {
    if (h.key == key_) return h.name;
  }
  return {};
}

int FakeDiscovery::announcedPort() const {
  if (lan_ == nullptr || key_.empty()) return 0;
  for (const FoundHost& h : lan_->standing()) {
    if (h.key == key_) return h.port;
  }
  return 0;
}

}  // namespace morvane
