/*
 * Paints marks on the window surface alone and takes them off by copying picBack over the play
 * area. The setters and Tick call Clear before Refresh when a mark goes, because Refresh just
 * paints on top of what is there. The onBoard test keeps both from painting over another screen.
 */
#include "screens/BoardMarks.h"

#include "platform/WindowLayout.h"
#include "screens/BoardPixels.h"
#include "screens/Sprites.h"

namespace morvane {

namespace {
constexpr int AreaWidth = WindowLayout::PlayArea.width;
constexpr int AreaHeight = WindowLayout::PlayArea.height;
constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
}  // namespace

BoardMarks::BoardMarks(MatchState& s, Ports& ports, Drawing& drawing)
    : s_(s), p_(ports), drawing_(drawing) {}

// Reads backwards in pairs and skips those that decode to no board cell. A record of 7 characters
// is tried at indexes 5-6, 3-4 and 1-2; one of even length gives nothing.
std::optional<CellPos> BoardMarks::LastPlaced(const std::string& record) {
  // A starter digit, then two characters a move.
  for (std::size_t at = record.size(); at >= 3 && (at - 1) % 2 == 0; at -= 2) {
    const CellPos cell = Cells::Decode(record[at - 2], record[at - 1]);
    if (Cells::IsBoardCell(cell.x, cell.y)) return cell;
  }
  return std::nullopt;
}

bool BoardMarks::onBoard() const {
  return s_.Mode == Mode::Board && s_.DlgState == Dlg::Playing;
}

void BoardMarks::setLastMove(bool on) {
  if (on == lastMove_) return;
  lastMove_ = on;
  // Clear takes off all the marks; Refresh then puts back those still on.
  if (!on) Clear();
  Refresh();
}

void BoardMarks::setLegalCells(bool on) {
  if (on == legalCells_) return;
  legalCells_ = on;
  if (!on) Clear();
  Refresh();
}

void BoardMarks::Clear() {
  if (!onBoard()) return;
  p_.screen->blit(0, 0, AreaWidth, AreaHeight, *p_.picBack, 0, 0, RasterOp::Copy);
}

void BoardMarks::Refresh() {
  if (!onBoard()) return;
  Surface& screen = *p_.screen;
  const bool inMatch = s_.Selected == Role::Server || s_.Selected == Role::Client;
  if (legalCells_ && inMatch && s_.Turn == OwnPlayer(s_.Selected)) {
    const Color own = s_.Palette[static_cast<std::size_t>(s_.Selected)];
    for (const CellPos c : Cells::All) {
      if (!s_.LegalMap[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)]) continue;
      const int x = BoardPixels::CentreX(c.x);
      const int y = BoardPixels::CentreY(c.y);
      screen.outlineRect(x - 2, y - 2, x + 1, y + 1, own);
    }
  }
  if (lastMove_) {
    if (const std::optional<CellPos> last = LastPlaced(s_.GameRecord)) {
      const int x = BoardPixels::CentreX(last->x);
      const int y = BoardPixels::CentreY(last->y);
      screen.outlineRect(x - 3, y - 3, x + 2, y + 2, Black);
      screen.fillRect(x - 2, y - 2, x + 1, y + 1, White);
    }
  }
  // A longer or shorter record means that the position has changed, so the hint is dropped before
  // it can be drawn over it.
  if (hint_ && s_.GameRecord.size() != hintRecord_) hint_.reset();
  if (hint_ && inMatch) {
    // The player's resting disc, as a placement would draw it.
    drawing_.MaskedDraw(screen, BoardPixels::DiscLeft(hint_->x), BoardPixels::DiscTop(hint_->y),
                        Sprites::FrameX(18 * hintPlayer_), Sprites::DiscRow, Sprites::FrameX(0),
                        Sprites::MaskRow, Sprites::FrameWidth, Sprites::FrameHeight);
  }
}

void BoardMarks::ShowHint(CellPos cell, int p) {
  if (!Cells::IsBoardCell(cell.x, cell.y) || p < 0 || p > 1) return;
  hint_ = cell;
  hintPlayer_ = p;
  hintRecord_ = s_.GameRecord.size();
  hintLeft_ = HintTicks;
  Refresh();
}

void BoardMarks::Tick() {
  // ShowHint sets 12 ticks, so the twelfth call brings the count to 0. The hint is reset before
  // Clear and Refresh, or Refresh would paint it again.
  if (hint_ && (--hintLeft_ <= 0 || s_.GameRecord.size() != hintRecord_)) {
    hint_.reset();
    Clear();
  }
  Refresh();
}

}  // namespace morvane
