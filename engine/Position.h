#pragma once

#include <cstdint>

#include "engine/Bits.h"
#include "game/MatchState.h"

namespace morvane::engine {

// A position as the player to move sees it: the discs of that player
// (`own`), those of the other (`other`), and whether the move that led here
// was a pass. The neutral stone stands on the centre cell in every position
// and is in neither set; for both players it is passed over like an
// opponent's disc and never turns.
struct Position {
  Bits own = 0;
  Bits other = 0;
  bool afterPass = false;
  bool ended = false;  // two passes in a row, a full board or a side without discs

  static Position Start();  // red to move
  // s.Turn (0 or 1) to move on s.Board; s.LastWasPass says whether the
  // previous move was a pass.
  static Position FromMatch(const MatchState& s);

  Bits empty() const { return DiscCells & ~(own | other); }
  int emptyCount() const { return PopCount(empty()); }
  // Final disc difference for the player to move.
  int discDifference() const { return PopCount(own) - PopCount(other); }

  Bits legalMoves() const { return MovesOf(own, other); }
  // The cells that a placement at bit walks over and that lie between it and
  // a disc of the player to move: not empty exactly when the cell is legal.
  // The neutral stone may be among them.
  Bits run(int bit) const;
  // The cells of the other player that a placement at bit turns; the
  // neutral stone is never among them.
  Bits flips(int bit) const { return run(bit) & ~NeutralBits; }

  // The position after a placement by the player to move at bit, which must
  // be a legal cell; the other player is to move next.
  Position play(int bit) const { return played(bit, flips(bit)); }
  Position played(int bit, Bits turned) const {
    Position p;
    p.own = other & ~turned;
    p.other = own | turned | One(bit);
    p.afterPass = false;
    p.ended = p.own == 0 || (p.own | p.other) == DiscCells;
    return p;
  }
  Position pass() const {
    Position p;
    p.own = other;
    p.other = own;
    p.afterPass = true;
    p.ended = afterPass;
    return p;
  }

  bool operator==(const Position&) const = default;

  // The empty cells where a player with discs `mine` facing `theirs` can
  // place: a walk from the cell over one or more of `theirs` or the neutral
  // stone that ends on one of `mine`.
  static Bits MovesOf(Bits mine, Bits theirs);
};

template <int k>
inline Bits DirectionMoves(Bits mine, Bits passable, Bits empty) {
  // Runs of up to 12 passable cells, by doubling; a line holds at most 9.
  Bits g = passable & Shift<k>(mine);
  g |= passable & Shift<k>(g);
  Bits p = passable & Shift<k>(passable);
  g |= p & Shift<2 * k>(g);
  p &= Shift<2 * k>(p);
  g |= p & Shift<4 * k>(g);
  g |= p & Shift<4 * k>(g);
  return empty & Shift<k>(g);
}

inline Bits Position::MovesOf(Bits mine, Bits theirs) {
  const Bits passable = theirs | NeutralBits;
  const Bits empty = DiscCells & ~(mine | theirs);
  return DirectionMoves<1>(mine, passable, empty) | DirectionMoves<-1>(mine, passable, empty) |
         DirectionMoves<11>(mine, passable, empty) | DirectionMoves<-11>(mine, passable, empty) |
         DirectionMoves<12>(mine, passable, empty) | DirectionMoves<-12>(mine, passable, empty);
}

namespace detail {
// All ones when b is not empty, else nothing; without a branch.
inline Bits AnyMask(Bits b) {
  const auto w = static_cast<std::uint64_t>(b) | static_cast<std::uint64_t>(b >> 64);
  return Bits{0} - static_cast<Bits>(w != 0);
}
// Directions whose walk goes up the bits: the stop cell is the lowest bit
// of the ray that cannot be passed over.
inline Bits RunUp(Bits ray, Bits passable, Bits mine) {
  const Bits stop = ray & ~passable;
  const Bits first = stop & (~stop + 1);
  return ray & (first - 1) & AnyMask(first & mine);
}
inline Bits RunDown(Bits ray, Bits passable, Bits mine) {
  const Bits stop = ray & ~passable;
  const auto hi = static_cast<std::uint64_t>(stop >> 64);
  const auto lo = static_cast<std::uint64_t>(stop) | 1;
  const int last = hi ? 127 - std::countl_zero(hi) : 63 - std::countl_zero(lo);
  return ray & BitsAbove[last] & AnyMask(SingleBits[last] & mine & stop);
}
}  // namespace detail

inline Bits Position::run(int bit) const {
  const Bits passable = other | NeutralBits;
  const auto& r = Rays[bit];
  return detail::RunDown(r[0], passable, own) | detail::RunDown(r[1], passable, own) |
         detail::RunDown(r[2], passable, own) | detail::RunUp(r[3], passable, own) |
         detail::RunUp(r[4], passable, own) | detail::RunUp(r[5], passable, own);
}

}  // namespace morvane::engine
