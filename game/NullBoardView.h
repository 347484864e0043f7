/*
 * Gives the move rules a view whose calls change nothing, so that ReviewGoTo and TakeBack::SetUp
 * can run the same ApplyMove as a drawn game and end up with the match state alone altered.
 */
#pragma once

#include <string>

#include "game/BoardView.h"

namespace morvane {

// A board view that draws nothing: for replaying records off screen.
class NullBoardView : public BoardView {
 public:
  void openBoard() override {}
  void setDiscCounts(int, int) override {}
  void setUpReview() override {}
  void setUpMatch() override {}
  void eraseMarker(int) override {}
  void drawNewDisc(int, int, int) override {}
  void redrawEmptyCell(int, int) override {}
  void playFlip(int, const std::vector<CellPos>&) override {}
  void showPass(int) override {}
  void showGameSet(const std::string&) override {}
  void showFinished() override {}
  bool autoForward() const override { return false; }
  void stopAutoForward() override {}
};

}  // namespace morvane
