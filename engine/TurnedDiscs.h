#pragma once

#include <array>
#include <cstdint>

#include "engine/BitLanes.h"
#include "engine/Bits.h"
#include "engine/Position.h"

namespace morvane::engine {

// The discs that a placement turns, for the cells of one position: the
// work that depends on the position alone is done once, at construction,
// so that a loop over a position's moves pays only for each cell's own.
// turned(bit) equals p.flips(bit) for every cell.
#if defined(__AVX2__)
namespace detail {
// Three rays of a cell, one in each of the first three lanes.
struct Rays3 {
  alignas(32) std::uint64_t lo[4];
  alignas(32) std::uint64_t hi[4];
};

constexpr Bits ReversedBits(Bits b) {
  Bits r = 0;
  for (int i = 0; i < 128; ++i) {
    if ((b >> i) & 1) r |= Bits{1} << (127 - i);
  }
  return r;
}
// The rays of the directions +1, +11, +12 (walking up the bits), and
// those of -1, -11, -12 with bit i moved to 127 - i, so that their walks
// go up the bits too.
constexpr std::array<Rays3, 128> RaysOf(bool falling) {
  std::array<Rays3, 128> t{};
  for (int b = 0; b < BitCount; ++b) {
    for (int d = 0; d < 3; ++d) {
      const Bits r = falling ? ReversedBits(Rays[b][d]) : Rays[b][3 + d];
      t[b].lo[d] = static_cast<std::uint64_t>(r);
      t[b].hi[d] = static_cast<std::uint64_t>(r >> 64);
    }
  }
  return t;
}
inline constexpr std::array<Rays3, 128> kRising = RaysOf(false);
inline constexpr std::array<Rays3, 128> kFalling = RaysOf(true);

}  // namespace detail

class TurnedDiscs {
 public:
  explicit TurnedDiscs(const Position& p) {
    const __m128i mine = BitLanes::FromBits(p.own);
    const __m128i passable = BitLanes::FromBits(p.other | NeutralBits);
    mine_ = BitLanes::All(mine);
    passable_ = BitLanes::All(passable);
    mineReversed_ = BitLanes::All(Reversed(mine));
    passableReversed_ = BitLanes::All(Reversed(passable));
  }

  Bits operator()(int bit) const {
    const detail::Rays3& up = detail::kRising[bit];
    const detail::Rays3& down = detail::kFalling[bit];
    const __m128i rising = Runs(BitLanes::Load(up.lo, up.hi), passable_, mine_).unite();
    const __m128i falling =
        Runs(BitLanes::Load(down.lo, down.hi), passableReversed_, mineReversed_).unite();
    return BitLanes::ToBits(_mm_or_si128(rising, Reversed(falling))) & ~NeutralBits;
  }

 private:
  // Bit i moved to 127 - i: the bytes in reverse order, and the bits of
  // each byte by two lookups of a nibble.
  static __m128i Reversed(__m128i x) {
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i lowToHigh = _mm_setr_epi8(0x00, char(0x80), 0x40, char(0xC0), 0x20, char(0xA0),
                                            0x60, char(0xE0), 0x10, char(0x90), 0x50, char(0xD0),
                                            0x30, char(0xB0), 0x70, char(0xF0));
    const __m128i highToLow = _mm_setr_epi8(0x00, 0x08, 0x04, 0x0C, 0x02, 0x0A, 0x06, 0x0E, 0x01,
                                            0x09, 0x05, 0x0D, 0x03, 0x0B, 0x07, 0x0F);
    const __m128i bytes = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m128i low = _mm_and_si128(x, nibble);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(x, 4), nibble);
    const __m128i r =
        _mm_or_si128(_mm_shuffle_epi8(lowToHigh, low), _mm_shuffle_epi8(highToLow, high));
    return _mm_shuffle_epi8(r, bytes);
  }

  // In each lane, the cells of the ray below its lowest cell that cannot be
  // passed over, when that cell is one's own; else nothing.
  static BitLanes Runs(BitLanes ray, BitLanes passable, BitLanes mine) {
    const BitLanes stop = AndNot(ray, passable);
    // stop - 1 as a 128-bit number: the low word borrows from the high one
    // when it is 0.
    const __m256i lowEmpty = _mm256_cmpeq_epi64(stop.lo, _mm256_setzero_si256());
    const BitLanes less = {_mm256_add_epi64(stop.lo, _mm256_set1_epi64x(-1)),
                           _mm256_add_epi64(stop.hi, lowEmpty)};
    const BitLanes first = AndNot(stop, less);
    return (ray & AndNot(less, stop)).where(first & mine);
  }

  BitLanes mine_, passable_, mineReversed_, passableReversed_;
};
#else
class TurnedDiscs {
 public:
  explicit TurnedDiscs(const Position& p) : p_(p) {}
  Bits operator()(int bit) const { return p_.flips(bit); }

 private:
  Position p_;
};
#endif

}  // namespace morvane::engine
