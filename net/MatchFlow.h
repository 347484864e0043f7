#pragma once

#include <string>

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "net/Receiver.h"
#include "platform/Ports.h"

namespace morvane {

// The connection flow: the answers to every panel, the role choice, the
// server's accept, the local move, Disconnect and the end of a send.
class MatchFlow {
 public:
  // receiver's pending input is dropped when a new connection starts.
  MatchFlow(MatchState& s, Ports& ports, Procedures& procs, Receiver& receiver);

  void AnswerDialog(bool answer);
  void Mn_gam_Click(int index);
  void ConnectionRequest(int requestId);
  // The bound after an accept: a connection that has not sent both its
  // "ID:" and its "IP:" line by then is dropped, and the server listens
  // again as when such a connection closes.
  void tmrIdentity_Timer();
  void SendComplete();
  void PlayOwnMove();
  void Mn_dcn_Click();
  void ListeningSteps();
  // The client's connect to PeerAddress at the flow's port; DlgState is
  // ClientConnecting from here on. Throws SocketError when it fails at once.
  void StartConnect();
  void PeerGoneSteps();
  // A connect that failed after Connect had returned (refused, unreachable,
  // no answer in time). While an animation runs the failure is left to
  // Receiver::ResumeAfterAnimation, which finds the socket in its error state.
  void ConnectFailed();

  // Whether the server's question (ServerAsk) is up for the pending request:
  // until the client's name and address have both arrived, the listening
  // panel is still on the screen although DlgState already reads ServerAsk.
  static bool AskShown(const MatchState& s);

  // Where the flow listens (listenAddress, empty for every address) and the
  // port it listens on and connects to. A match over the network uses every
  // address and MatchPort; Restore puts that back.
  void SetPlace(const std::string& listenAddress, int port);
  void RestorePlace();
  // Whether the flow listens on every address (for the network, not for a
  // program of this machine), and its port.
  bool ServesTheNetwork() const { return listenAddress_.empty(); }
  int Port() const { return port_; }

 private:
  // The answer's own steps, by the state answered; false when no panel or
  // menu is to follow (a socket event or a board takes over).
  bool Act(bool answer);
  bool AnswerEntry(bool answer);
  bool AnswerListening();
  bool AnswerAsk(bool answer);
  bool AnswerWithdrawn();
  bool AnswerAddress(bool answer);
  bool AnswerConnecting();
  bool AnswerConnectFailed(bool answer);
  bool AnswerWaitingOrRefused();
  bool AnswerNoAddress(bool answer);
  bool AnswerPeerLeft();
  bool AnswerKeep(bool answer);
  bool AnswerSaveChat(bool answer);
  bool AnswerRematch(bool answer);
  bool AnswerRematchWaiting();
  bool AnswerEnding();
  bool AnswerGameSet();
  bool ChooseRole();
  void ShowNext();
  // A socket call that failed while an answer was handled.
  void Failed(const std::string& cause, bool tell);
  void Send(const std::string& text);
  void FinishDisconnect();
  void ClearChatLabels();
  bool PeerThere() const;

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  Receiver& receiver_;
  std::string listenAddress_;
  int port_;
};

}  // namespace morvane
