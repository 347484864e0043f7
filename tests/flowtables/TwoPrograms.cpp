/*
 * Drives two programs on one fake table from a fresh start to a match, its end and the questions
 * after it. Steps that depend on the other side wait in runUntil and return false when the wait
 * runs out, so a test can stop there. The end of a match is reached by writing one position
 * straight into both states and playing a single move from it.
 */
#include "tests/flowtables/TwoPrograms.h"

#include "game/Rules.h"

namespace morvane {

namespace {
constexpr Color FrameGreen = 0x00FF00;
}  // namespace

TwoPrograms::TwoPrograms()
    : server_(table_.server()),
      client_(table_.client()),
      serverWire_(table_.server()),
      clientWire_(table_.client()) {}

void TwoPrograms::at(std::uint32_t ms, std::function<void()> fn) {
  FakeLoop& loop = table_.loop();
  loop.postAt(loop.tickCount() + ms, std::move(fn));
}

bool TwoPrograms::toMatch(int starter) {
  // The draw must be queued before the match starts, since it is taken on the way there.
  server_.desk().random().pushCoin(starter);
  if (!table_.toMatch()) return false;
  return server_.state().Turn == starter && client_.state().Turn == starter;
}

void TwoPrograms::emptyBoard(MatchState& s) {
  for (int x = 1; x <= 11; ++x) {
    for (int y = 2; y <= 22; ++y) {
      if (Cells::IsBoardCell(x, y)) s.Board[x][y] = Cell::Empty;
    }
  }
}

void TwoPrograms::setUpLastMove() {
  for (Player* p : {&server_, &client_}) {
    MatchState& s = p->state();
    emptyBoard(s);
    // Down column 6 stand neutral at 12, red at 14 and blue at 16, so red at 18 encloses the only
    // blue disc and leaves blue with none.
    s.Board[6][12] = Cell::Neutral;
    s.Board[6][14] = Cell::Red;
    s.Board[6][16] = Cell::Blue;
    s.Discs = {1, 1};
    s.Turn = 0;
    // The board was written by hand, so the legal moves kept in the state must be worked out
    // again.
    Rules::FindLegalMoves(s);
  }
}

bool TwoPrograms::toGameSet(bool chat) {
  if (!toMatch(0)) return false;
  if (chat) {
    server_.say("hello: there");
    // Waits for the line to reach the client, so both sides hold chat text before the position is
    // replaced.
    if (!runUntil([&] { return !client_.state().ChatText.empty(); })) return false;
  }
  setUpLastMove();
  playLastMove();
  return runUntil([&] { return table_.bothAtGameSet(); });
}

bool TwoPrograms::toRematchQuestion(Player& p, bool keep, bool saveChat) {
  if (!p.onPanel(Dlg::GameSet)) return false;
  answer(p, true);
  if (!runUntil([&] { return p.onPanel(Dlg::AskKeep); })) return false;
  answer(p, keep);
  // Question 12 is expected only when this player has chat text; otherwise saveChat goes unused.
  if (!p.state().ChatText.empty()) {
    if (!runUntil([&] { return p.onPanel(Dlg::AskSaveChat); })) return false;
    answer(p, saveChat);
  }
  return runUntil([&] { return p.onPanel(Dlg::AskRematch); });
}

void TwoPrograms::closeWindow(Player& p) {
  if (p.socket().state() != SocketState::Closed) p.answerNextQuestion(true);
  if (p.form().Form_QueryUnload()) p.desk().shell().endProgram();
}

bool TwoPrograms::panelStands(Player& p) {
  QtSurface& screen = p.screen();
  QtSurface& back = p.desk().picBack();
  if (screen.pixel(8, 8) != FrameGreen || screen.pixel(231, 8) != FrameGreen ||
      screen.pixel(8, 150) != FrameGreen || screen.pixel(231, 150) != FrameGreen) {
    return false;
  }
  // Compares every third pixel each way, 80 by 54 points.
  for (int y = 0; y < 160; y += 3) {
    for (int x = 0; x < 240; x += 3) {
      if (screen.pixel(x, y) != back.pixel(x, y)) return false;
    }
  }
  return true;
}

bool TwoPrograms::menuRolesOffered(Player& p) {
  FakeDesk& d = p.desk();
  for (int i = 0; i < 4; ++i) {
    if (!d.mnGam(i).visible() || d.mnGam(i).checked()) return false;
  }
  return p.onMenu() && d.mnGam(0).enabled() && d.mnGam(1).enabled() && d.mnGam(2).enabled() &&
         !d.mnDcn().enabled();
}

}  // namespace morvane
