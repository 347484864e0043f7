#pragma once

#include <string>

#include "game/MatchState.h"
#include "net/MatchFlow.h"
#include "platform/Ports.h"

namespace morvane {

// The window on the local network's service discovery. While it waits as
// server for the network (not for its own computer opponent) its game is
// announced under the registered name at the flow's port; while the
// client's address panel is up, the games that others announce are browsed.
// Sync brings both in line with the record and the socket; Form1 runs it
// after every event, so an announcement goes the moment the waiting ends
// (a client accepted, Cancel, the program ending).
class LanPresence {
 public:
  LanPresence(MatchState& s, Ports& ports, const MatchFlow& flow);
  ~LanPresence();
  LanPresence(const LanPresence&) = delete;
  LanPresence& operator=(const LanPresence&) = delete;

  void Sync();
  bool Announcing() const { return announcing_; }
  bool Browsing() const { return browsing_; }

 private:
  MatchState& s_;
  Ports& p_;
  const MatchFlow& flow_;
  bool announcing_ = false;
  std::string announcedName_;
  bool browsing_ = false;
};

}  // namespace morvane
