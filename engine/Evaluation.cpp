#include "engine/Evaluation.h"

#if defined(__BMI2__)
#include <immintrin.h>
#endif
#if defined(__AVX2__) || defined(__BMI2__)
#include <errno.h>
#include <string.h>
#include <unistd.h>
#endif

namespace morvane::engine {
namespace {

#if defined(__AVX2__) || defined(__BMI2__)
// Built for AVX2 and BMI2, a program that links the engine would die of an
// illegal instruction on an older processor. It says why, before any other
// initialiser of the program runs; this function itself uses neither.
__attribute__((constructor(101), target("no-avx2,no-bmi2"))) void RequireInstructions() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")) return;
  // Only calls into the C library, which picks its own instructions at run time.
  const char* name = program_invocation_short_name;
  static const char text[] =
      ": this processor lacks AVX2 or BMI2, which this build of the program needs "
      "(configure with -DMORVANE_ENGINE_AVX2=OFF)\n";
  (void)!write(STDERR_FILENO, name, strlen(name));
  (void)!write(STDERR_FILENO, text, sizeof text - 1);
  _exit(70);
}
#endif

using patterns::Regions;
using patterns::RegionCount;

std::uint64_t Gather(std::uint64_t x, std::uint64_t mask) {
#if defined(__BMI2__)
  return _pext_u64(x, mask);
#else
  std::uint64_t out = 0;
  for (std::uint64_t bit = 1; mask; bit <<= 1, mask &= mask - 1) {
    if (x & mask & (~mask + 1)) out |= bit;
  }
  return out;
#endif
}

// Per region, its cells in bit order as base-3 digits (each bit a digit 1)
// in class order.
struct Gathering {
  std::uint64_t lo = 0, hi = 0;
  int loCells = 0;
  std::array<std::uint16_t, 1 << patterns::MaxCells> ternary{};
};

constexpr auto kGathering = [] {
  std::array<Gathering, RegionCount> g{};
  for (int k = 0; k < RegionCount; ++k) {
    const patterns::Region& r = Regions[k];
    g[k].lo = static_cast<std::uint64_t>(r.mask);
    g[k].hi = static_cast<std::uint64_t>(r.mask >> 64);
    g[k].loCells = std::popcount(g[k].lo);
    // The class digit of each cell in bit order.
    std::array<int, patterns::MaxCells> digitOf{};
    int n = 0;
    for (int bit = 0; bit < BitCount; ++bit) {
      for (int i = 0; i < r.cells; ++i) {
        if (r.bits[i] == bit) digitOf[n++] = i;
      }
    }
    for (int b = 0; b < (1 << r.cells); ++b) {
      int s = 0;
      for (int j = 0; j < r.cells; ++j) {
        if ((b >> j) & 1) s += patterns::Pow3(digitOf[j]);
      }
      g[k].ternary[b] = static_cast<std::uint16_t>(s);
    }
  }
  return g;
}();

inline int TernaryOf(const Gathering& g, Bits b) {
  const auto lo = static_cast<std::uint64_t>(b);
  const auto hi = static_cast<std::uint64_t>(b >> 64);
  return g.ternary[Gather(lo, g.lo) | (Gather(hi, g.hi) << g.loCells)];
}

// The regions of each cell with the cell's digit value in each.
struct CellRegions {
  int count = 0;
  std::array<std::uint8_t, 4> region{};
  std::array<std::uint16_t, 4> unit{};
};

constexpr auto kCellRegions = [] {
  std::array<CellRegions, BitCount> c{};
  for (int k = 0; k < RegionCount; ++k) {
    for (int i = 0; i < Regions[k].cells; ++i) {
      CellRegions& cr = c[Regions[k].bits[i]];
      cr.region[cr.count] = static_cast<std::uint8_t>(k);
      cr.unit[cr.count] = static_cast<std::uint16_t>(patterns::Pow3(i));
      ++cr.count;
    }
  }
  return c;
}();

constexpr auto kOffsets = [] {
  std::array<int, RegionCount> o{};
  for (int k = 0; k < RegionCount; ++k) o[k] = patterns::Classes[Regions[k].cls].offset;
  return o;
}();

int ScalarSum(const Position& p, const EvalWeights& w, int phase) {
  const auto s = ScalarsOf(p);
  int sum = 0;
  for (int i = 0; i < Scalars::Count; ++i) sum += w.scalars[phase][i] * s[i];
  return sum;
}

}  // namespace

std::array<int, Scalars::Count> ScalarsOf(const Position& p) {
  std::array<int, Scalars::Count> s{};
  s[Scalars::Parity] = (p.emptyCount() & 1) ? 1 : -1;
  return s;
}

RegionStates RegionStates::Of(const Position& p) {
  RegionStates r;
  for (int k = 0; k < RegionCount; ++k) {
    const int own = TernaryOf(kGathering[k], p.own);
    const int other = TernaryOf(kGathering[k], p.other);
    r.mover[k] = static_cast<std::uint16_t>(own + 2 * other);
    r.waiting[k] = static_cast<std::uint16_t>(other + 2 * own);
  }
  return r;
}

RegionStates RegionStates::played(int bit, Bits turned) const {
  // The next player's own discs are the waiting ones now; the placed disc
  // is digit 2 to them, 1 to the player placing it; a turned disc goes
  // from 1 to 2 for them and from 2 to 1 for the other.
  RegionStates r{waiting, mover};
  const CellRegions& placed = kCellRegions[bit];
  for (int i = 0; i < placed.count; ++i) {
    r.mover[placed.region[i]] += 2 * placed.unit[i];
    r.waiting[placed.region[i]] += placed.unit[i];
  }
  ForEachBit(turned, [&](int t) {
    const CellRegions& c = kCellRegions[t];
    for (int i = 0; i < c.count; ++i) {
      r.mover[c.region[i]] += c.unit[i];
      r.waiting[c.region[i]] -= c.unit[i];
    }
  });
  return r;
}

std::array<std::uint16_t, patterns::RegionCount> RegionStates::next(int bit, Bits turned) const {
  std::array<std::uint16_t, RegionCount> m = waiting;
  const CellRegions& placed = kCellRegions[bit];
  for (int i = 0; i < placed.count; ++i) m[placed.region[i]] += 2 * placed.unit[i];
  ForEachBit(turned, [&](int t) {
    const CellRegions& c = kCellRegions[t];
    for (int i = 0; i < c.count; ++i) m[c.region[i]] += c.unit[i];
  });
  return m;
}

int Evaluate(const std::array<std::uint16_t, patterns::RegionCount>& mover, const Position& p,
             const EvalWeights& w) {
  const int phase = PhaseOf(p.emptyCount());
  const std::int16_t* table = w.states[phase];
  int sum = 0;
#pragma GCC unroll 64
  for (int k = 0; k < RegionCount; ++k) sum += table[kOffsets[k] + mover[k]];
  return sum + ScalarSum(p, w, phase);
}

int Evaluate(const Position& p, const EvalWeights& w) {
  const int empties = p.emptyCount();
  const int phase = PhaseOf(empties);
  const std::int16_t* table = w.states[phase];
  int sum = 0;
  for (int k = 0; k < RegionCount; ++k) {
    sum += table[kOffsets[k] + TernaryOf(kGathering[k], p.own) +
                 2 * TernaryOf(kGathering[k], p.other)];
  }
  return sum + ScalarSum(p, w, phase);
}

int EvaluateSlowly(const Position& p, const EvalWeights& w) {
  const int empties = p.emptyCount();
  const int phase = PhaseOf(empties);
  int sum = 0;
  for (const patterns::Region& r : Regions) {
    sum += w.states[phase][patterns::Classes[r.cls].offset + patterns::StateOf(r, p.own, p.other)];
  }
  return sum + ScalarSum(p, w, phase);
}

int Evaluate(const Position& p) { return Evaluate(p, Weights()); }

}  // namespace morvane::engine
