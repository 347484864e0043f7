#pragma once

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "platform/Ports.h"

namespace morvane {

// The connection flow: the answers to every panel, the role choice, the
// server's accept, the local move, Disconnect and the end of a send.
class MatchFlow {
 public:
  MatchFlow(MatchState& s, Ports& ports, Procedures& procs);

  void AnswerDialog(bool answer);
  void Mn_gam_Click(int index);
  void ConnectionRequest(int requestId);
  void SendComplete();
  void PlayOwnMove();
  void Mn_dcn_Click();
  void ListeningSteps();
  void PeerGoneSteps();

 private:
  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
};

}  // namespace morvane
