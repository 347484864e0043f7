#pragma once

#include <cstdint>

#if defined(__BMI2__) || defined(__AVX2__)
#include <immintrin.h>
#endif

#include "engine/BitLanes.h"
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
  // The number of cells flips(bit) holds, and whether the run is not empty
  // (the cell is legal): count + 1 when legal, else 0.
  int flipCountPlusOne(int bit) const;

  // The position after a placement by the player to move at bit, which must
  // be a legal cell; the other player is to move next.
  Position play(int bit) const { return played(bit, flips(bit)); }
  Position played(int bit, Bits turned) const {
    Position p = playedBeforeFull(bit, turned);
    p.ended = p.ended || (p.own | p.other) == DiscCells;
    return p;
  }
  // The same for a placement that leaves an empty cell: the match then
  // ends only if the other player has no disc left.
  Position playedBeforeFull(int bit, Bits turned) const {
    Position p;
    p.own = other & ~turned;
    p.other = own | turned | One(bit);
    p.ended = p.own == 0;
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
  // The cells reached from `mine` over 0 to 9 passable cells, by doubling
  // (1, 2, 4, then 2 more); a line holds at most 9 passable cells in a row.
  Bits g = mine | (passable & Shift<k>(mine));
  Bits p = passable & Shift<k>(passable);
  g |= p & Shift<2 * k>(g);
  Bits p4 = p & Shift<2 * k>(p);
  g |= p4 & Shift<4 * k>(g);
  g |= p & Shift<2 * k>(g);
  return empty & Shift<k>(g & passable);
}

#if defined(__AVX2__)
namespace detail {
// The legal cells of four directions, one in each lane: the cells reached
// from `mine` over 0 to 9 passable cells by doubling (1, 2, 4, then 2 more;
// a line holds at most 9 passable cells in a row), then one step from a
// passable cell onto an empty one.
template <class Step, class Step2, class Step4>
inline BitLanes LaneMoves(BitLanes mine, BitLanes passable, BitLanes empty, Step step,
                          Step2 step2, Step4 step4) {
  BitLanes g = mine | (passable & step(mine));
  const BitLanes p = passable & step(passable);
  g = g | (p & step2(g));
  const BitLanes p4 = p & step2(p);
  g = g | (p4 & step4(g));
  g = g | (p & step2(g));
  return empty & step(g & passable);
}
}  // namespace detail

// The rising directions +1, +11, +12 in one register, the falling ones in
// another; the fourth lane of each repeats the first.
inline Bits Position::MovesOf(Bits mine, Bits theirs) {
  const BitLanes m = BitLanes::All(mine);
  const BitLanes pass = BitLanes::All(theirs | NeutralBits);
  const BitLanes e = BitLanes::All(DiscCells & ~(mine | theirs));
  const BitLanes up = detail::LaneMoves(
      m, pass, e, [](BitLanes x) { return x.up<1, 11, 12, 1>(); },
      [](BitLanes x) { return x.up<2, 22, 24, 2>(); },
      [](BitLanes x) { return x.up<4, 44, 48, 4>(); });
  const BitLanes down = detail::LaneMoves(
      m, pass, e, [](BitLanes x) { return x.down<1, 11, 12, 1>(); },
      [](BitLanes x) { return x.down<2, 22, 24, 2>(); },
      [](BitLanes x) { return x.down<4, 44, 48, 4>(); });
  return BitLanes::ToBits((up | down).unite());
}
#else
inline Bits Position::MovesOf(Bits mine, Bits theirs) {
  const Bits passable = theirs | NeutralBits;
  const Bits empty = DiscCells & ~(mine | theirs);
  return DirectionMoves<1>(mine, passable, empty) | DirectionMoves<-1>(mine, passable, empty) |
         DirectionMoves<11>(mine, passable, empty) | DirectionMoves<-11>(mine, passable, empty) |
         DirectionMoves<12>(mine, passable, empty) | DirectionMoves<-12>(mine, passable, empty);
}
#endif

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

#if defined(__BMI2__)
namespace detail {
// The line of each axis through each cell: its cells in each half of the
// bits, the cells in the lower half, and the cell's place in bit order.
struct LineOf {
  std::uint64_t lo = 0, hi = 0;
  int loCells = 0;
  int place = 0;
  std::uint64_t neutral = 0;  // the neutral stone's place on the line, if it is on it
};
inline constexpr auto kLinesOf = [] {
  std::array<std::array<LineOf, 3>, BitCount> t{};
  for (const CellPos& c : Cells::All) {
    const int bit = BitOf(c.x, c.y);
    for (int axis = 0; axis < 3; ++axis) {
      // Directions axis and 5 - axis of Offsets are opposite.
      const Bits line = Rays[bit][axis] | Rays[bit][5 - axis] | One(bit);
      LineOf& l = t[bit][axis];
      l.lo = static_cast<std::uint64_t>(line);
      l.hi = static_cast<std::uint64_t>(line >> 64);
      l.loCells = std::popcount(l.lo);
      l.place = PopCount(line & (One(bit) - 1));
      if (line & NeutralBits) l.neutral = std::uint64_t{1} << PopCount(line & (NeutralBits - 1));
    }
  }
  return t;
}();

// The mover's discs and the cells its run may pass over (the other's discs
// and the neutral stone), each as the two 64-bit words of the layout.
struct RunWords {
  std::uint64_t mineLo;
  std::uint64_t mineHi;
  std::uint64_t passLo;
  std::uint64_t passHi;
};

inline RunWords RunWordsOf(Bits own, Bits other) {
  const Bits passable = other | NeutralBits;
  return {static_cast<std::uint64_t>(own), static_cast<std::uint64_t>(own >> 64),
          static_cast<std::uint64_t>(passable), static_cast<std::uint64_t>(passable >> 64)};
}

// The run of one line: the cells between the placement and the nearest
// own disc beyond a gap-free stretch of passable cells, either way, as the
// line's own small number.
inline std::uint64_t LineRunBits(const LineOf& l, const RunWords& w) {
  const std::uint64_t mine = _pext_u64(w.mineLo, l.lo) | (_pext_u64(w.mineHi, l.hi) << l.loCells);
  const std::uint64_t pass = _pext_u64(w.passLo, l.lo) | (_pext_u64(w.passHi, l.hi) << l.loCells);
  const int i = l.place;
  // Upwards: the passable cells right above i, and the cell after them.
  const std::uint64_t above = pass >> (i + 1);
  const std::uint64_t upRun = above & ~(above + 1);
  std::uint64_t run = (((mine >> (i + 1)) & (upRun + 1)) ? upRun : 0) << (i + 1);
  // Downwards: the highest cell j below i that cannot be passed over,
  // without a branch (their outcome is as good as random). With no such
  // cell, j = 0 is passable or i itself, never one's own disc.
  const std::uint64_t below = (std::uint64_t{1} << i) - 1;
  const int j = 63 - std::countl_zero((~pass & below) | 1);
  const std::uint64_t ends = std::uint64_t{0} - ((mine >> j) & 1);
  return run | (below & ~((std::uint64_t{2} << j) - 1) & ends);
}

inline Bits LineRun(const LineOf& l, const RunWords& w) {
  const std::uint64_t run = LineRunBits(l, w);
  return static_cast<Bits>(_pdep_u64(run, l.lo)) |
         (static_cast<Bits>(_pdep_u64(run >> l.loCells, l.hi)) << 64);
}
}  // namespace detail

inline Bits Position::run(int bit) const {
  const detail::RunWords w = detail::RunWordsOf(own, other);
  const auto& lines = detail::kLinesOf[bit];
  return detail::LineRun(lines[0], w) | detail::LineRun(lines[1], w) | detail::LineRun(lines[2], w);
}

inline int Position::flipCountPlusOne(int bit) const {
  const detail::RunWords w = detail::RunWordsOf(own, other);
  const auto& lines = detail::kLinesOf[bit];
  int count = 0;
  bool legal = false;
  for (const detail::LineOf& l : lines) {
    const std::uint64_t r = detail::LineRunBits(l, w);
    legal |= r != 0;
    count += std::popcount(r & ~l.neutral);
  }
  return legal ? count + 1 : 0;
}
#else
inline int Position::flipCountPlusOne(int bit) const {
  const Bits r = run(bit);
  return r ? PopCount(r & ~NeutralBits) + 1 : 0;
}

inline Bits Position::run(int bit) const {
  const Bits passable = other | NeutralBits;
  const auto& r = Rays[bit];
  return detail::RunDown(r[0], passable, own) | detail::RunDown(r[1], passable, own) |
         detail::RunDown(r[2], passable, own) | detail::RunUp(r[3], passable, own) |
         detail::RunUp(r[4], passable, own) | detail::RunUp(r[5], passable, own);
}
#endif

}  // namespace morvane::engine
