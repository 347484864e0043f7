#pragma once

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstdint>

#include "engine/Bits.h"

namespace morvane::engine {

// Four sets of cells side by side, one in each 64-bit lane: `lo` holds
// bits 0..63 of each set, `hi` bits 64..127. Each lane is one direction of
// the same board, so a shift by a count per lane advances four directions
// at once and no bit crosses from one direction into another.
struct BitLanes {
  __m256i lo;
  __m256i hi;

  // b in every lane.
  static BitLanes All(Bits b) {
    return {_mm256_set1_epi64x(static_cast<long long>(static_cast<std::uint64_t>(b))),
            _mm256_set1_epi64x(static_cast<long long>(static_cast<std::uint64_t>(b >> 64)))};
  }
  static BitLanes Load(const std::uint64_t* lo, const std::uint64_t* hi) {
    return {_mm256_load_si256(reinterpret_cast<const __m256i*>(lo)),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(hi))};
  }

  friend BitLanes operator&(BitLanes a, BitLanes b) {
    return {_mm256_and_si256(a.lo, b.lo), _mm256_and_si256(a.hi, b.hi)};
  }
  friend BitLanes operator|(BitLanes a, BitLanes b) {
    return {_mm256_or_si256(a.lo, b.lo), _mm256_or_si256(a.hi, b.hi)};
  }
  // a & ~b
  friend BitLanes AndNot(BitLanes a, BitLanes b) {
    return {_mm256_andnot_si256(b.lo, a.lo), _mm256_andnot_si256(b.hi, a.hi)};
  }
  // Each lane shifted towards the higher bits by its count of 1..63.
  template <int a, int b, int c, int d>
  BitLanes up() const {
    const __m256i k = _mm256_setr_epi64x(a, b, c, d);
    const __m256i back = _mm256_setr_epi64x(64 - a, 64 - b, 64 - c, 64 - d);
    return {_mm256_sllv_epi64(lo, k),
            _mm256_or_si256(_mm256_sllv_epi64(hi, k), _mm256_srlv_epi64(lo, back))};
  }
  // Each lane shifted towards the lower bits by its count of 1..63.
  template <int a, int b, int c, int d>
  BitLanes down() const {
    const __m256i k = _mm256_setr_epi64x(a, b, c, d);
    const __m256i back = _mm256_setr_epi64x(64 - a, 64 - b, 64 - c, 64 - d);
    return {_mm256_or_si256(_mm256_srlv_epi64(lo, k), _mm256_sllv_epi64(hi, back)),
            _mm256_srlv_epi64(hi, k)};
  }
  // Each lane as it is where `test` has a cell in that lane, else empty.
  BitLanes where(BitLanes test) const {
    const __m256i none =
        _mm256_cmpeq_epi64(_mm256_or_si256(test.lo, test.hi), _mm256_setzero_si256());
    return {_mm256_andnot_si256(none, lo), _mm256_andnot_si256(none, hi)};
  }
  // The union of the four lanes, as two 64-bit words in one register.
  __m128i unite() const {
    const __m256i v =
        _mm256_or_si256(_mm256_unpacklo_epi64(lo, hi), _mm256_unpackhi_epi64(lo, hi));
    return _mm_or_si128(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  }
  static Bits ToBits(__m128i w) {
    return static_cast<Bits>(static_cast<std::uint64_t>(_mm_cvtsi128_si64(w))) |
           static_cast<Bits>(static_cast<std::uint64_t>(_mm_extract_epi64(w, 1))) << 64;
  }
  static __m128i FromBits(Bits b) {
    return _mm_set_epi64x(static_cast<long long>(static_cast<std::uint64_t>(b >> 64)),
                          static_cast<long long>(static_cast<std::uint64_t>(b)));
  }
  // The words of w in every lane.
  static BitLanes All(__m128i w) {
    return {_mm256_broadcastq_epi64(w), _mm256_broadcastq_epi64(_mm_unpackhi_epi64(w, w))};
  }
};

}  // namespace morvane::engine
#endif
