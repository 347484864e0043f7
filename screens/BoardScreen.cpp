/*
 * Draws the board and its animations, and turns timer ticks, pointer and keys into clock time and
 * moves. picBack holds the board at rest, picAction is the work surface for frames, and screen is
 * the window; drawNewDisc and redrawEmptyCell change picBack alone, so their work shows when a
 * later step copies it. MouseMove stores the legal cell under the pointer in HoverX and HoverY,
 * which playChosenCell relies on. Timer1 drives the clocks in a match and the auto-forward in a
 * replay. showGameSet must come before the peek, whose rows it stores in picAction.
 */
#include "screens/BoardScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/FormEvents.h"
#include "platform/WindowLayout.h"
#include "screens/BoardPixels.h"
#include "screens/ScreenTexts.h"
#include "screens/Sprites.h"

namespace morvane {

namespace {

constexpr int AreaWidth = WindowLayout::PlayArea.width;
constexpr int AreaHeight = WindowLayout::PlayArea.height;

constexpr int OpeningFrames = 41;
constexpr int OpeningFrameMs = 30;
constexpr int FlipFrames = 18;
constexpr int FlipFrameMs = 30;
constexpr int PassMs = 500;

constexpr Color OutlineGreen = 0x00FF00;

// The rows of the board that the game-set peek shows again, and where
// picAction keeps them (its last rows) meanwhile.
constexpr ClientRect Peek = ScreenTexts::PeekRows;
// DialogPanel copies its button bars out of picAction from the top down, 24 rows each, so the peek
// is kept at the other end.
constexpr int PeekKeptTop = AreaHeight - Peek.height;

// The turn marker of player p sits at (MarkerLeft, MarkerTop + MarkerStep * p).
constexpr int MarkerLeft = 248;
constexpr int MarkerTop = 40;
constexpr int MarkerStep = 64;

// The last two characters of a non-negative number written with its leading
// blank: " 7" for 7, "05" for 105, "00" for 100.
std::string lastTwo(std::int32_t n) {
  std::string text = std::to_string(n);
  text.insert(text.begin(), ' ');
  return text.substr(text.size() - 2);
}

}  // namespace

BoardScreen::BoardScreen(MatchState& s, Ports& ports, Procedures& procs, Drawing& drawing,
                         std::string soundPath)
    : s_(s), p_(ports), procs_(procs), drawing_(drawing), soundPath_(std::move(soundPath)) {}

void BoardScreen::drawEmptyBoard(Surface& onto) {
  onto.fillRect(0, 0, AreaWidth - 1, AreaHeight - 1, BackColor);
  for (const CellPos c : Cells::All) {
    drawing_.MaskedDraw(onto, BoardPixels::CellLeft(c.x), BoardPixels::CellTop(c.y),
                        Sprites::CellImageX, Sprites::CellImageY, Sprites::CellMaskX,
                        Sprites::CellMaskY, Sprites::CellWidth, Sprites::CellHeight);
  }
}

// Builds the position in picAction, uncovers it on the window from the middle outwards, and lastly
// makes it the resting board in picBack.
void BoardScreen::openBoard() {
  Surface& action = *p_.picAction;
  drawEmptyBoard(action);
  for (int x = 5; x <= 7; ++x) {
    for (int y = 2; y <= 22; ++y) {
      const int code = s_.Board[x][y];
      int imageX = 0;
      int imageY = Sprites::DiscRow;
      if (code == Cell::Red) {
        imageX = Sprites::FrameX(0);
      } else if (code == Cell::Blue) {
        imageX = Sprites::FrameX(18);
      } else if (code == Cell::Neutral) {
        imageX = Sprites::FrameX(0);
        imageY = Sprites::StoneRow;
      } else {
        continue;
      }
      drawing_.MaskedDraw(action, BoardPixels::DiscLeft(x), BoardPixels::DiscTop(y), imageX, imageY,
                          Sprites::FrameX(0), Sprites::MaskRow, Sprites::FrameWidth,
                          Sprites::FrameHeight);
    }
  }

  p_.shell->setPointer(Pointer::Arrow);
  s_.LastTick = static_cast<std::int32_t>(p_.clock->tickCount());
  // The uncovered part starts at (120, 80) with no width and 24 rows, and grows by 6 columns and 4
  // rows a frame: at c = 40 it is 240 x 184 from (0, 0).
  for (int c = 0; c < OpeningFrames; ++c) {
    const int left = 120 - 3 * c;
    const int top = 80 - 2 * c;
    p_.screen->blit(left, top, 6 * c, 4 * c + 24, action, left, top, RasterOp::Copy);
    // The outline lies one pixel outside the copied part, and the next, larger copy covers it. The
    // last frame has no successor to do so, hence no outline.
    if (c < OpeningFrames - 1) {
      p_.screen->outlineRect(119 - 3 * c, 79 - 2 * c, 120 + 3 * c, 104 + 2 * c, OutlineGreen);
    }
    drawing_.WaitFrame(OpeningFrameMs);
  }
  p_.picBack->blit(0, 0, AreaWidth, AreaHeight, action, 0, 0, RasterOp::Copy);
}

void BoardScreen::DrawPosition() {
  Surface& back = *p_.picBack;
  drawEmptyBoard(back);
  for (const CellPos c : Cells::All) {
    const int code = s_.Board[c.x][c.y];
    if (code != Cell::Red && code != Cell::Blue && code != Cell::Neutral) continue;
    const int imageX = code == Cell::Blue ? Sprites::FrameX(18) : Sprites::FrameX(0);
    const int imageY = code == Cell::Neutral ? Sprites::StoneRow : Sprites::DiscRow;
    drawing_.MaskedDraw(back, BoardPixels::DiscLeft(c.x), BoardPixels::DiscTop(c.y), imageX,
                        imageY, Sprites::FrameX(0), Sprites::MaskRow, Sprites::FrameWidth,
                        Sprites::FrameHeight);
  }
  setDiscCounts(s_.Discs[RedPlayer], s_.Discs[BluePlayer]);
  p_.screen->blit(0, 0, AreaWidth, AreaHeight, back, 0, 0, RasterOp::Copy);
}

void BoardScreen::ShowPosition() {
  DrawPosition();
  // The note goes on after DrawPosition, which fills picBack anew and would wipe it.
  showReviewNote();
}

// The tilted disc goes into picBack and not into s_.Board, so it survives copies to the window
// until the picture is drawn again. Its mask is the same tilted frame; discs at rest use the mask
// of frame 0.
void BoardScreen::MarkCell(int x, int y, int p) {
  if (p < 0 || p > 1 || !Cells::IsBoardCell(x, y) || s_.Board[x][y] != Cell::Empty) return;
  // A frame of the flip, six steps short of the player's face.
  const int frame = p == 0 ? 6 : 12;
  const int left = BoardPixels::DiscLeft(x);
  const int top = BoardPixels::DiscTop(y);
  drawing_.MaskedDraw(*p_.picBack, left, top, Sprites::FrameX(frame), Sprites::DiscRow,
                      Sprites::FrameX(frame), Sprites::MaskRow, Sprites::FrameWidth,
                      Sprites::FrameHeight);
  p_.screen->blit(left, top, Sprites::FrameWidth, Sprites::FrameHeight, *p_.picBack, left, top,
                  RasterOp::Copy);
}

void BoardScreen::setDiscCounts(int red, int blue) {
  p_.lblState[StateLabel::Count(RedPlayer)]->setCaption(std::to_string(red));
  p_.lblState[StateLabel::Count(BluePlayer)]->setCaption(std::to_string(blue));
}

void BoardScreen::setUpReview() {
  p_.Timer1->setEnabled(false);
  showReviewNote();
}

void BoardScreen::showReviewNote() {
  drawing_.Print(ScreenTexts::ReviewNote, s_.Palette[3]);
  showBox(ScreenTexts::ReviewNote.box);
}

void BoardScreen::showBox(const ClientRect& box) {
  p_.screen->blit(box.x, box.y, box.width, box.height, *p_.picBack, box.x, box.y, RasterOp::Copy);
}

// Sets the clock captions as plain text; s_.Ticks is not reset here, and Timer1_Timer counts on
// from whatever it holds.
void BoardScreen::setUpMatch() {
  p_.lblState[StateLabel::Clock(RedPlayer)]->setCaption(" 0:00:00");
  p_.lblState[StateLabel::Clock(BluePlayer)]->setCaption(" 0:00:00");
  p_.lblState[StateLabel::PlayTime]->setCaption("Play Time :  0:00:00");
  std::string started = "(";
  started.append(p_.calendar->dateText()).append(" ").append(p_.calendar->timeText()).append(")");
  p_.lblState[StateLabel::Date]->setCaption(started);
  p_.Timer1->setEnabled(true);
  p_.txtSpeak->setText("");
  p_.txtSpeak->setEnabled(true);
  p_.Mn_dcn->setEnabled(true);
}

void BoardScreen::eraseMarker(int p) { BlankMarker(p); }

// The marker is drawn on the window alone, so it is covered with the blank marker picture rather
// than restored from picBack.
void BoardScreen::BlankMarker(int p) {
  if (p < 0 || p > 1) return;
  p_.screen->blit(MarkerLeft, MarkerTop + MarkerStep * p, Sprites::MarkerWidth,
                  Sprites::MarkerHeight, *p_.picChara, Sprites::MarkerBlankX, Sprites::MarkerBlankY,
                  RasterOp::Copy);
}

void BoardScreen::drawNewDisc(int x, int y, int p) {
  if (p < 0 || p > 1) return;
  drawing_.MaskedDraw(*p_.picBack, BoardPixels::DiscLeft(x), BoardPixels::DiscTop(y),
                      Sprites::FrameX(18 * p), Sprites::DiscRow, Sprites::FrameX(0),
                      Sprites::MaskRow, Sprites::FrameWidth, Sprites::FrameHeight);
}

// Cell (x, 4) covers rows 24 to 40 and cell (x, 6) begins at row 40, so the two share that row.
void BoardScreen::redrawEmptyCell(int x, int y) {
  // The top 16 rows only: the cell's last row stays as the cell below drew it.
  drawing_.MaskedDraw(*p_.picBack, BoardPixels::CellLeft(x), BoardPixels::CellTop(y),
                      Sprites::CellImageX, Sprites::CellImageY, Sprites::CellMaskX,
                      Sprites::CellMaskY, Sprites::CellWidth, Sprites::CellHeight - 1);
}

void BoardScreen::playFlip(int p, const std::vector<CellPos>& cells) {
  if (p < 0 || p > 1) return;
  Surface& action = *p_.picAction;

  s_.LastTick = static_cast<std::int32_t>(p_.clock->tickCount());
  p_.sound->playAsync(soundPath_);
  // Red runs the frames from 17 down to 0, blue from 1 up to 18.
  int sheetX = 340 - 320 * p;
  // One frame is 20 pixels wide: red goes from 340 by -20 to 0, blue from 20 by +20 to 360. These
  // ends are the resting faces that drawNewDisc draws.
  const int step = 40 * p - 20;
  for (int i = 0; i < FlipFrames; ++i) {
    action.blit(0, 0, AreaWidth, AreaHeight, *p_.picBack, 0, 0, RasterOp::Copy);
    for (const CellPos c : cells) {
      // Only board cells turn.
      if (!Cells::IsBoardCell(c.x, c.y)) continue;
      const int imageY = s_.Board[c.x][c.y] == Cell::Neutral ? Sprites::StoneRow : Sprites::DiscRow;
      drawing_.MaskedDraw(action, BoardPixels::DiscLeft(c.x), BoardPixels::DiscTop(c.y), sheetX,
                          imageY, sheetX, Sprites::MaskRow, Sprites::FrameWidth,
                          Sprites::FrameHeight);
    }
    p_.screen->blit(0, 0, AreaWidth, AreaHeight, action, 0, 0, RasterOp::Copy);
    drawing_.WaitFrame(FlipFrameMs);
    sheetX += step;
  }
  // The last frame becomes the resting board, so the turned discs need no drawing of their own.
  p_.picBack->blit(0, 0, AreaWidth, AreaHeight, action, 0, 0, RasterOp::Copy);
}

void BoardScreen::showPass(int p) {
  if (p < 0 || p > 1) return;
  Surface& screen = *p_.screen;
  constexpr ScreenText Notice = ScreenTexts::PassNotice;
  screen.setFontSize(Notice.points);
  screen.setTextColor(s_.Palette[p + 1] + PaletteFlag);
  screen.printText(Notice.x, Notice.y, Notice.text);
  s_.LastTick = static_cast<std::int32_t>(p_.clock->tickCount());
  drawing_.WaitFrame(PassMs);
  // The notice was printed on the window alone, so copying picBack takes it away.
  screen.blit(0, 0, AreaWidth, AreaHeight, *p_.picBack, 0, 0, RasterOp::Copy);
}

void BoardScreen::showGameSet(const std::string& result) {
  // The board under the texts, kept for the peek.
  p_.picAction->blit(Peek.x, PeekKeptTop, Peek.width, Peek.height, *p_.picBack, Peek.x, Peek.y,
                     RasterOp::Copy);
  // Ring i of the result's halo covers every offset up to halo - i; the
  // heading's rings are the result's last ones.
  constexpr ScreenText Heading = ScreenTexts::GameSet;
  constexpr ScreenText Result = ScreenTexts::GameResult;
  // Ring 0 is the widest, and i = Result.halo prints the text once at its own place, on top of the
  // rest. With halos of 3 and 1, say, headingRing is -2 and -1 for the first two rings, which
  // print the result alone.
  for (int i = 0; i <= Result.halo; ++i) {
    const int headingRing = i - (Result.halo - Heading.halo);
    for (int dx = i - Result.halo; dx <= Result.halo - i; ++dx) {
      for (int dy = i - Result.halo; dy <= Result.halo - i; ++dy) {
        if (headingRing >= 0) drawing_.Print(Heading, (headingRing + 1) * 0x505050, dx, dy);
        drawing_.Print(Result, i * 0x181818 + s_.Selected * PlayerShade - 0x26E77A, result, dx, dy);
      }
    }
  }
  drawing_.ShowButtons(1);
  p_.screen->blit(0, 0, AreaWidth, AreaHeight, *p_.picBack, 0, 0, RasterOp::Copy);
  p_.txtSpeak->setText("(Disable)");
  p_.txtSpeak->setEnabled(false);
  p_.Timer1->setEnabled(false);
  p_.Mn_dcn->setEnabled(false);
}

void BoardScreen::showFinished() {
  drawing_.Print(ScreenTexts::FinishedNote, 0xFFFFFF);
  showBox(ScreenTexts::FinishedNote.box);
}

bool BoardScreen::autoForward() const { return p_.Timer1->enabled(); }

void BoardScreen::stopAutoForward() { p_.Timer1->setEnabled(false); }

void BoardScreen::Timer1_Timer() {
  if (s_.Mode != Mode::Board) return;
  if (s_.Selected == Role::Review) {
    procs_.ReviewStep();
    return;
  }
  s_.MarkerFrame = (s_.MarkerFrame >= 11 || s_.MarkerFrame < 0) ? 0 : s_.MarkerFrame + 1;
  const int turn = s_.Turn;
  if (!IsPlayer(turn)) return;

  p_.screen->blit(MarkerLeft, MarkerTop + MarkerStep * turn, Sprites::MarkerWidth,
                  Sprites::MarkerHeight, *p_.picChara, Sprites::MarkerX(s_.MarkerFrame),
                  Sprites::MarkerY, RasterOp::Copy);
  // Shown during the peer's turn, a shade darker with each marker frame: at frame 11 it has lost
  // 0xB0B0B0, which for turn 0 still fits in the 0xC0 of the lowest channels.
  if (turn == PeerPlayer(s_.Selected)) {
    Surface& screen = *p_.screen;
    constexpr ScreenText Notice = ScreenTexts::WaitNotice;
    screen.setFontSize(Notice.points);
    screen.setTextColor(0x02FFC0C0 - turn * PlayerShade - s_.MarkerFrame * 0x101010);
    screen.printText(Notice.x, Notice.y, Notice.text);
  }

  // Ticks[2] counts the turns of both players together. Ten ticks make a second on the display: at
  // 600 the caption shows " 0:01:00".
  s_.Ticks[turn] += 1;
  s_.Ticks[2] += 1;
  if (s_.Ticks[turn] % 10 == 0) {
    p_.lblState[StateLabel::Clock(turn)]->setCaption(FormatClock(s_.Ticks[turn] / 10));
  }
  if (s_.Ticks[2] % 10 == 0) {
    p_.lblState[StateLabel::PlayTime]->setCaption("Play Time : " + FormatClock(s_.Ticks[2] / 10));
  }
}

std::string BoardScreen::FormatClock(std::int32_t seconds) {
  const std::int32_t s = seconds < 0 ? 0 : seconds;
  // Adding 100 gives minutes and seconds their leading zero: 3725 becomes " 1:02:05". A negative
  // time counts as 0, and from 100 hours on just the last two digits of the hours are left.
  return lastTwo(s / 3600) + ":" + lastTwo((s / 60) % 60 + 100) + ":" + lastTwo(s % 60 + 100);
}

void BoardScreen::MouseMove(int x, int y) {
  if (s_.Mode != Mode::Board) return;
  const CellPos at = BoardPixels::CellAt(x, y);
  int hx = at.x;
  const int hy = at.y;
  // The range tests stand first because CellAt also gives positions off the board, which must not
  // index LegalMap.
  if (hx < Cells::FirstColumn || hx > Cells::LastColumn || hy < Cells::FirstRow ||
      hy > Cells::LastRow || s_.Turn != OwnPlayer(s_.Selected) || !s_.LegalMap[hx][hy]) {
    hx = Hover::None;
  }
  // HoverY is stored even when no cell can be played; HoverX alone says whether the pair is valid.
  s_.HoverX = static_cast<std::int16_t>(hx);
  s_.HoverY = static_cast<std::int16_t>(hy);
  p_.shell->setPointer(hx != Hover::None ? Pointer::Crosshair : Pointer::Arrow);
}

void BoardScreen::MouseDown(int button, int x, int y) {
  if (s_.Mode == Mode::Board) {
    if (s_.Selected == Role::Review) {
      if (button == MouseButton::Right) {
        p_.Timer1->setEnabled(false);
        p_.shell->popupReviewMenu();
      } else {
        stepOrStopReview();
      }
    } else {
      playChosenCell();
    }
  } else if (s_.Mode == Mode::Busy) {
    if (s_.Selected == Role::Review && p_.Timer1->enabled()) p_.Timer1->setEnabled(false);
  } else if (s_.Mode == Mode::Dialog && s_.DlgState == Dlg::GameSet) {
    // The peek copies the stored rows to the window and leaves picBack alone, so that MouseUp can
    // bring the texts back from there.
    if (s_.HoverButton == Hover::None && x < AreaWidth && y < AreaHeight) {
      p_.screen->blit(Peek.x, Peek.y, Peek.width, Peek.height, *p_.picAction, Peek.x, PeekKeptTop,
                      RasterOp::Copy);
    }
  }
}

void BoardScreen::MouseUp(int /*button*/, int /*x*/, int /*y*/) {
  if (s_.Mode == Mode::Dialog && s_.DlgState == Dlg::GameSet) {
    showBox(Peek);
  }
}

void BoardScreen::KeyDown(int keyCode, int shift) {
  if (s_.Mode != Mode::Board) return;
  if (s_.Selected == Role::Review && keyCode == KeyCode::Enter) {
    stepOrStopReview();
    return;
  }
  // Enter in a replay needs no Alt, but all other keys do, Enter in a match included.
  if ((shift & ShiftState::Alt) == 0) return;
  ScreenPoint pos = p_.shell->cursorPos();
  switch (keyCode) {
    case KeyCode::Right:
      // A step of 20 reaches the next column. From the centre of cell (4, 6), pixel (80, 48), it
      // lands on (100, 48), which CellAt gives to cell (5, 7).
      pos.x += 20;
      break;
    case KeyCode::Left:
      pos.x -= 20;
      break;
    case KeyCode::Down:
      pos.y += 16;
      break;
    case KeyCode::Up:
      pos.y -= 16;
      break;
    default:
      break;
  }
  p_.shell->setCursorPos(pos);
  if (keyCode == KeyCode::Enter) playChosenCell();
}

// While the auto-forward runs, the first click or Enter just stops it; the next one plays a move.
void BoardScreen::stepOrStopReview() {
  if (p_.Timer1->enabled()) {
    p_.Timer1->setEnabled(false);
  } else {
    procs_.ReviewStep();
  }
}

void BoardScreen::playChosenCell() {
  if (s_.Selected != Role::Server && s_.Selected != Role::Client) return;
  // MouseMove has already checked turn and legality, so a set HoverX is enough here.
  if (s_.HoverX != Hover::None) procs_.PlayOwnMove();
}

}  // namespace morvane
