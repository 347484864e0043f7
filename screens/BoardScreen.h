#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "form/Procedures.h"
#include "game/BoardView.h"
#include "game/MatchState.h"
#include "platform/Ports.h"
#include "screens/Drawing.h"

namespace morvane {

// The board screen: the drawing steps of the rules, the clock tick, cell
// picking by pointer and keys, and the game-set screen with its peek.
class BoardScreen : public BoardView {
 public:
  BoardScreen(MatchState& s, Ports& ports, Procedures& procs, Drawing& drawing,
              std::string soundPath);

  void openBoard() override;
  void setDiscCounts(int red, int blue) override;
  void setUpReview() override;
  void setUpMatch() override;
  void eraseMarker(int p) override;
  void drawNewDisc(int x, int y, int p) override;
  void redrawEmptyCell(int x, int y) override;
  void playFlip(int p, const std::vector<CellPos>& cells) override;
  void showPass(int p) override;
  void showGameSet(const std::string& result) override;
  void showFinished() override;
  bool autoForward() const override;
  void stopAutoForward() override;

  void Timer1_Timer();
  void MouseMove(int x, int y);              // in Mode::Board
  void MouseDown(int button, int x, int y);  // in Modes 3 and 4, and the game-set peek
  void MouseUp(int button, int x, int y);    // the game-set peek
  void KeyDown(int keyCode, int shift);      // in Mode::Board
  void BlankMarker(int p);
  // The board picture of the position on the record's board, at rest, on
  // picBack and the window at once: a position set up without its moves'
  // animations.
  void DrawPosition();

  // A replay set straight to a position: the whole board as the record
  // stands, its disc counts and "Review...", at once.
  void ShowPosition();
  // Marks an empty cell with a tilted disc of player p, a move about to be
  // placed; ShowPosition takes the mark away.
  void MarkCell(int x, int y, int p);

  // h:mm:ss with the hours in two characters, " 0:00:00".
  static std::string FormatClock(std::int32_t seconds);

 private:
  // The play area in back colour with every cell of the board, empty.
  void drawEmptyBoard(Surface& onto);
  // "Review..." on picBack and on the screen.
  void showReviewNote();
  // The box of picBack copied onto the screen.
  void showBox(const ClientRect& box);
  // A click or Enter in a replay: one move, or stop the auto-forward.
  void stepOrStopReview();
  // Plays the cell under the pointer in a match when it is a legal one.
  void playChosenCell();

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  Drawing& drawing_;
  std::string soundPath_;
};

}  // namespace morvane
