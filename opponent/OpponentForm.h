#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Form1.h"

namespace morvane {

// Form1 as the opponent runs it: the time at which each of the peer's moves
// began to be applied is kept, and a take-back's record is played on.
class OpponentForm : public Form1 {
 public:
  OpponentForm(Ports& ports, std::string soundPath);

  // The clock's tick when the peer's last move or pass began to be applied;
  // nothing before the peer's first move.
  std::optional<std::uint32_t> peerMoveTick() const { return peerMoveTick_; }

  void ApplyMove(int x, int y, int p) override;
  // The first board started plays on from record (a take-back in the
  // window that started this program): its moves are applied at once.
  void setResume(std::string record) { resume_ = std::move(record); }
  void StartBoard() override;

 private:
  Ports& ports_;
  std::optional<std::uint32_t> peerMoveTick_;
  std::string resume_;
};

}  // namespace morvane
