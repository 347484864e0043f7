#pragma once

#include <cstddef>
#include <optional>
#include <string>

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
  // Peer lines that break the protocol: the socket is closed, the rest of
  // the buffer dropped, and the next run treats the peer as gone.
  void Violation();
  // Applies a received "ST:" line; false when the line breaks the protocol.
  bool PeerMove(const std::string& line, bool& peerLeft);
  bool MatchRuns() const;
  // The next complete line, in arrival order, also across nested runs.
  std::optional<std::string> NextLine();
  // Returns the line just taken by NextLine to the front of what is left.
  void PutBack(const std::string& line);
  // True when the rules after the loop start a board for this "BG:" value
  // (-1: none came) in the current state.
  bool BoardStartsWith(int bgValue) const;
  void LeaveMatch();

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  // A close notification that came while an animation ran.
  bool closePending_ = false;
  // A violation that the next run has to act on.
  bool violation_ = false;
  // Complete lines moved out of RecvBuffer in one piece, and how far they
  // have been read: lines are taken in linear time however many arrive.
  std::string batch_;
  std::size_t batchPos_ = 0;
};

}  // namespace morvane
