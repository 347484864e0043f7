#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Position.h"
#include "engine/PositionText.h"
#include "game/MatchState.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"

namespace morvane::engine {

// A match state of game/Rules at the start, red or blue to move.
inline MatchState RulesStart(int starter) {
  NullBoardView view;
  MatchState s;
  s.Selected = Role::Server;
  s.Turn = static_cast<std::int16_t>(starter);
  Rules::StartBoard(s, view);
  return s;
}

inline bool RulesEnded(const MatchState& s) { return s.Mode != Mode::Board; }

// The engine's view of a Rules state with `turn` to move (Rules clears Turn
// when a match ends).
inline Position SeenBy(const MatchState& s, int turn) {
  MatchState t = s;
  t.Turn = static_cast<std::int16_t>(turn);
  return Position::FromMatch(t);
}

inline Bits CellsOfList(const std::string& list) {
  Bits b = 0;
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    const CellPos c = Cells::Decode(list[i], list[i + 1]);
    b |= One(BitOf(c.x, c.y));
  }
  return b;
}

// A Rules match state for p, the player to move as red.
inline MatchState RulesState(const Position& p) {
  MatchState s = RulesStart(0);
  for (const CellPos& c : Cells::All) {
    const Bits b = One(BitOf(c.x, c.y));
    s.Board[c.x][c.y] = (p.own & b)         ? Cell::Red
                        : (p.other & b)     ? Cell::Blue
                        : (NeutralBits & b) ? Cell::Neutral
                                            : Cell::Empty;
  }
  s.Discs = {static_cast<std::int16_t>(PopCount(p.own)),
             static_cast<std::int16_t>(PopCount(p.other))};
  s.LastWasPass = p.afterPass;
  return s;
}

// The child of s after player s.Turn plays (x, y), (0, 0) for a pass.
inline MatchState RulesChild(const MatchState& s, int x, int y) {
  NullBoardView view;
  MatchState t = s;
  const int p = t.Turn;
  Rules::ApplyMove(t, view, x, y, p);
  if (!RulesEnded(t)) t.Turn = static_cast<std::int16_t>(1 - p);
  return t;
}

// The final disc difference for the player to move under best play, by
// alpha-beta over the moves of game/Rules.
inline int RulesValue(const MatchState& s, int alpha, int beta) {
  const int turn = s.Turn;
  MatchState legal = s;
  Rules::FindLegalMoves(legal);
  const auto valueOf = [&](int x, int y) {
    const MatchState t = RulesChild(s, x, y);
    return RulesEnded(t) ? t.Discs[turn] - t.Discs[1 - turn] : -RulesValue(t, -beta, -alpha);
  };
  if (legal.NoMoves) return valueOf(0, 0);
  int best = -Cells::Count;
  for (const CellPos& c : Cells::All) {
    if (!legal.LegalMap[c.x][c.y]) continue;
    best = std::max(best, valueOf(c.x, c.y));
    alpha = std::max(alpha, best);
    if (alpha >= beta) break;
  }
  return best;
}

// Checks that the engine agrees with Rules on s and on every move from it:
// the legal cells, each move's turned cells and resulting position, the
// pass and the end. Builds the children of the moves numbered `only` (all
// when negative), in the order of the bits, and calls f(child state, engine
// child) for each.
template <class F>
void CheckAgreement(const MatchState& s, const Position& p, F&& f, int only = -1) {
  const int turn = s.Turn;
  ASSERT_EQ(SeenBy(s, turn).own, p.own) << s.GameRecord;
  ASSERT_EQ(SeenBy(s, turn).other, p.other) << s.GameRecord;
  ASSERT_EQ(s.LastWasPass, p.afterPass) << s.GameRecord;
  ASSERT_FALSE(p.ended) << s.GameRecord;
  MatchState legal = s;
  Rules::FindLegalMoves(legal);
  Bits rulesMoves = 0;
  for (const CellPos& c : Cells::All) {
    if (legal.LegalMap[c.x][c.y]) rulesMoves |= One(BitOf(c.x, c.y));
  }
  const Bits moves = p.legalMoves();
  ASSERT_EQ(moves, rulesMoves) << s.GameRecord;
  ASSERT_EQ(legal.NoMoves, moves == 0) << s.GameRecord;
  ASSERT_EQ(Rules::IsLegalMove(s, Cells::PassText), moves == 0) << s.GameRecord;

  const auto child = [&](int x, int y, const Position& q) {
    const MatchState t = RulesChild(s, x, y);
    ASSERT_EQ(RulesEnded(t), q.ended) << t.GameRecord;
    const Position seen = SeenBy(t, 1 - turn);
    ASSERT_EQ(seen.own, q.own) << t.GameRecord;
    ASSERT_EQ(seen.other, q.other) << t.GameRecord;
    ASSERT_EQ(t.Discs[turn], PopCount(q.other)) << t.GameRecord;
    ASSERT_EQ(t.Discs[1 - turn], PopCount(q.own)) << t.GameRecord;
    f(t, q);
  };
  if (!moves) {
    child(0, 0, p.pass());
    return;
  }
  int k = 0;
  ForEachBit(moves, [&](int bit) {
    if (::testing::Test::HasFatalFailure()) return;
    const CellPos c = CellOf(bit);
    ASSERT_EQ(p.flips(bit), CellsOfList(Rules::FlipList(s, c.x, c.y)) & ~NeutralBits)
        << s.GameRecord << " + " << Cells::Text(c);
    if (only < 0 || k == only) child(c.x, c.y, p.play(bit));
    ++k;
  });
}

}  // namespace morvane::engine
