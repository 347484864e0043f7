#pragma once

#include <optional>

#include "game/Cells.h"
#include "game/MatchState.h"
#include "platform/Ports.h"
#include "screens/Drawing.h"

namespace morvane {

// Marks that this window draws over the board, on the window only (like the
// turn marker), so the board's pictures stay as the rules drew them: the
// last placed disc, the local player's legal cells on its turn, and a hint
// (the local player's disc shown for a moment on a cell). A copy of the
// board to the window removes them; Refresh draws them again.
class BoardMarks {
 public:
  // How long a hint stands, in clock ticks (80 ms each).
  static constexpr int HintTicks = 12;

  BoardMarks(MatchState& s, Ports& ports, Drawing& drawing);

  void setLastMove(bool on);
  void setLegalCells(bool on);
  bool lastMove() const { return lastMove_; }
  bool legalCells() const { return legalCells_; }

  // Draws the marks that stand now; nothing off the board screen.
  void Refresh();
  // The hint on cell for HintTicks ticks, in the colour of player p.
  void ShowHint(CellPos cell, int p);
  std::optional<CellPos> hint() const { return hint_; }
  // One clock tick: the hint's time runs down.
  void Tick();

  // The cell of the last placement in the record, if any.
  static std::optional<CellPos> LastPlaced(const std::string& record);

 private:
  bool onBoard() const;
  // The board picture back over the play area: every mark gone.
  void Clear();

  MatchState& s_;
  Ports& p_;
  Drawing& drawing_;
  bool lastMove_ = false;
  bool legalCells_ = false;
  std::optional<CellPos> hint_;
  // The record's length when the hint was given: a move ends the hint.
  std::size_t hintRecord_ = 0;
  int hintPlayer_ = 0;
  int hintLeft_ = 0;
};

}  // namespace morvane
