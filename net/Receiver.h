#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "net/Wire.h"
#include "platform/Ports.h"

namespace morvane {

// The receiving side of the protocol: DataArrival and ProcessReceived.
//
// Received text waits in one place, the record's RecvBuffer. Lines are read
// there in place with Wire::NextLine, in linear time however many arrive in
// one piece; the text they covered is dropped from the front once no complete
// line is left, so between runs RecvBuffer holds exactly the text that has not
// been processed.
class Receiver {
 public:
  Receiver(MatchState& s, Ports& ports, Procedures& procs);

  void DataArrival();
  void ProcessReceived();
  // The peer has closed its end.
  void PeerClosed();
  // Runs what arrived while an animation held Mode::Busy, once it no longer
  // holds.
  void ResumeAfterAnimation();

  // True when a complete line waits to be processed.
  bool HasPending() const;
  // Drops every received byte not yet processed, read or not.
  void Reset();
  // Server: the connection that had not yet said who it is has gone; the
  // listening panel comes again and listens.
  void ListenAgain();

 private:
  // What one run of ProcessReceived has seen so far.
  struct Run {
    bool peerLeft = false;
    // The code of the run's last valid "BG:" line; nothing while none came.
    std::optional<Wire::BeginCode> begin;
    // An "ID:" or "IP:" line came.
    bool identity = false;
    // A move that came right behind the "BG:" line starting its match, taken
    // up again once the rules after the loop have started the board.
    bool heldMove = false;
    // The peer is gone or the connection broke: set after the loop.
    bool broken = false;
  };

  // The loop over the complete lines, and each line's rules in order; false
  // when the line ends the loop.
  void ReadLines(Run& run);
  bool ReadLine(Run& run, const std::string& line);
  // The rules after the loop, in order.
  void ServerHasIdentity(const Run& run);
  void ClientHasAnswer(const Run& run);
  void ClientHasServerName(const Run& run);
  void AfterMatch(const Run& run);
  void SetupBroken(const Run& run);

  // Peer lines that break the protocol: the socket is closed, the rest of
  // the buffer dropped, and the next run treats the peer as gone.
  void Violation();
  // A violation found by the running run, which acts on it itself.
  void CutOff(Run& run);
  // Applies a received "ST:" line; false when the line breaks the protocol.
  bool PeerMove(const std::string& line, bool& peerLeft);
  bool MatchRuns() const;
  // The next complete line, in arrival order, also across nested runs.
  std::optional<std::string> NextLine();
  // Returns the line just taken by NextLine to the front of what is left.
  void PutBack(const std::string& line);
  // The received bytes beyond the lines cut for reading: the unterminated
  // remainder and whatever arrived since the lines were cut.
  std::size_t Uncut() const;
  // True when the rules after the loop start a board for this "BG:" value
  // (-1: none came) in the current state.
  bool BoardStartsWith(std::optional<Wire::BeginCode> begin) const;
  void LeaveMatch();

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  // A close notification that came while an animation ran.
  bool closePending_ = false;
  // A violation that the next run has to act on.
  bool violation_ = false;
  // RecvBuffer before readPos_ has been read; lines are cut up to cutEnd_
  // (just past the last CR there was when they were cut).
  std::size_t readPos_ = 0;
  std::size_t cutEnd_ = 0;
};

}  // namespace morvane
