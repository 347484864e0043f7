#pragma once

#include <string>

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
  // A connect that failed after Connect had returned (refused, unreachable,
  // no answer in time). While an animation runs the failure is left to
  // Receiver::ResumeAfterAnimation, which finds the socket in its error state.
  void ConnectFailed();

  // Whether the server's question (panel 3) is up for the pending request:
  // until the client's name and address have both arrived, panel 2 is still
  // on the screen although DlgState already reads 3.
  static bool AskShown(const MatchState& s);

  // Where the flow listens (listenAddress, empty for every address) and the
  // port it listens on and connects to. A match over the network uses every
  // address and port 1113; Restore puts that back.
  void SetPlace(const std::string& listenAddress, int port);
  void RestorePlace();

 private:
  // The answer's own steps; false when no panel or menu is to follow.
  bool Act(bool answer);
  bool ChooseRole();
  void ShowNext();
  // A socket call that failed while an answer was handled.
  void Failed(const std::string& cause, bool tell);
  void Send(const std::string& text);
  void StartConnect();
  void FinishDisconnect();
  void ClearChatLabels();
  bool PeerThere() const;

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  std::string listenAddress_;
  int port_;
};

}  // namespace morvane
