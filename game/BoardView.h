#pragma once

#include <string>
#include <vector>

#include "game/Cells.h"

namespace morvane {

// The drawing and window steps that the rules run between their own steps.
// The board screen implements it; tests record the calls.
class BoardView {
 public:
  virtual ~BoardView() = default;

  // StartBoard: compose the board picture and play the opening animation.
  virtual void openBoard() = 0;
  // The disc counts of the status panel, as plain decimal text.
  virtual void setDiscCounts(int red, int blue) = 0;
  // StartBoard in a review: "Review..." on the board, auto-forward off.
  virtual void setUpReview() = 0;
  // StartBoard in a match: clocks, play time, start date, Timer1 on, chat box
  // emptied and enabled, Disconnect enabled.
  virtual void setUpMatch() = 0;

  // ApplyMove, in the order it runs them.
  virtual void eraseMarker(int p) = 0;
  virtual void drawNewDisc(int x, int y, int p) = 0;
  virtual void redrawEmptyCell(int x, int y) = 0;
  // The flip animation of the cells that FlipList named, in its order.
  virtual void playFlip(int p, const std::vector<CellPos>& cells) = 0;
  virtual void showPass(int p) = 0;
  // The game-set screen with its result text, up to and including disabling
  // the chat box, Timer1 and Disconnect; the rules then set the state.
  virtual void showGameSet(const std::string& result) = 0;

  // ReviewStep at the end of the record.
  virtual void showFinished() = 0;
  // Auto-forward of a review is Timer1's enabled flag.
  virtual bool autoForward() const = 0;
  virtual void stopAutoForward() = 0;
};

}  // namespace morvane
