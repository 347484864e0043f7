#pragma once

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "platform/Ports.h"

namespace morvane {

// The receiving side of the protocol: DataArrival and ProcessReceived.
class Receiver {
 public:
  Receiver(MatchState& s, Ports& ports, Procedures& procs);

  void DataArrival();
  void ProcessReceived();
  // The peer has closed its end.
  void PeerClosed();
  // Runs what arrived while an animation held Mode 4, once Mode is no longer 4.
  void ResumeAfterAnimation();

 private:
  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
};

}  // namespace morvane
