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

// Each cell's digit value in each region it lies on, in the lanes of a row:
// a disc placed or turned there changes every region's state by a multiple
// of its row.
constexpr auto kCellUnits = [] {
  std::array<StateRow, BitCount> c{};
  for (int k = 0; k < RegionCount; ++k) {
    for (int i = 0; i < Regions[k].cells; ++i) {
      c[Regions[k].bits[i]].lanes[k] = static_cast<std::uint16_t>(patterns::Pow3(i));
    }
  }
  return c;
}();

// A row as whole registers (256 bits each with AVX2, else what the compiler
// makes of them); the sums wrap as the 16-bit lanes do.
typedef std::uint16_t Lanes __attribute__((vector_size(32), may_alias));
constexpr int kRegisters = StateLanes / 16;
static_assert(sizeof(StateRow) == kRegisters * sizeof(Lanes));

inline const Lanes* LanesOf(const StateRow& s) {
  return reinterpret_cast<const Lanes*>(s.lanes.data());
}
inline Lanes* LanesOf(StateRow& s) { return reinterpret_cast<Lanes*>(s.lanes.data()); }

// The sum of the rows of the cells of b, into the registers of sum.
inline void AddUnits(Bits b, Lanes (&sum)[kRegisters]) {
  ForEachBit(b, [&](int t) {
    const Lanes* u = LanesOf(kCellUnits[t]);
#pragma GCC unroll 4
    for (int i = 0; i < kRegisters; ++i) sum[i] += u[i];
  });
}

constexpr auto kOffsets = [] {
  std::array<int, RegionCount> o{};
  for (int k = 0; k < RegionCount; ++k) o[k] = patterns::Classes[Regions[k].cls].offset;
  return o;
}();

// The regions of a class follow each other in patterns::Regions.
constexpr bool kClassesInRuns = [] {
  for (int k = 1; k < RegionCount; ++k) {
    if (Regions[k].cls != Regions[k - 1].cls) {
      for (int j = k + 1; j < RegionCount; ++j) {
        if (Regions[j].cls == Regions[k - 1].cls) return false;
      }
    }
  }
  return true;
}();
static_assert(kClassesInRuns);

// The sum of the phase's weights of the states in r. The row goes to
// memory and each state comes back with one 16-bit load, which the table
// read takes with its class's offset as a constant displacement: three
// instructions a region. Taking the lanes out of the registers one by one
// (two instructions each, and an add and a sign extension for the index)
// cost a leaf about a quarter more. (AVX2 gathers of eight weights at a time
// were no faster.) Each class's steps are summed, then scaled.
inline int StateSum(const Lanes (&r)[kRegisters], const std::int8_t* table,
                    const std::int16_t* scales) {
  alignas(32) std::uint16_t lanes[StateLanes];
  static_assert(sizeof lanes == sizeof r);
  __builtin_memcpy(lanes, r, sizeof lanes);
  // Keeps the compiler from reading the lanes out of the registers.
  asm("" : "+m"(lanes));
  int total = 0;
  int steps = 0;
#pragma GCC unroll 64
  for (int k = 0; k < RegionCount; ++k) {
    steps += table[static_cast<std::size_t>(kOffsets[k]) + std::size_t{lanes[k]}];
    if (k + 1 == RegionCount || Regions[k + 1].cls != Regions[k].cls) {
      total += steps * scales[Regions[k].cls];
      steps = 0;
    }
  }
  return total;
}

// The mover's states after a placement at bit turning `turned`.
inline void NextInto(const StateRow& waiting, int bit, Bits turned, Lanes (&sum)[kRegisters]) {
  const Lanes* placed = LanesOf(kCellUnits[bit]);
  const Lanes* w = LanesOf(waiting);
#pragma GCC unroll 4
  for (int i = 0; i < kRegisters; ++i) sum[i] = w[i] + 2 * placed[i];
  AddUnits(turned, sum);
}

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
    r.mover.lanes[k] = static_cast<std::uint16_t>(own + 2 * other);
    r.waiting.lanes[k] = static_cast<std::uint16_t>(other + 2 * own);
  }
  return r;
}

RegionStates RegionStates::played(int bit, Bits turned) const {
  // The next player's own discs are the waiting ones now; the placed disc
  // is digit 2 to them, 1 to the player placing it; a turned disc goes
  // from 1 to 2 for them and from 2 to 1 for the other.
  Lanes flipped[kRegisters] = {};
  AddUnits(turned, flipped);
  const Lanes* placed = LanesOf(kCellUnits[bit]);
  const Lanes* m = LanesOf(mover);
  const Lanes* w = LanesOf(waiting);
  RegionStates r;
  Lanes* nm = LanesOf(r.mover);
  Lanes* nw = LanesOf(r.waiting);
#pragma GCC unroll 4
  for (int i = 0; i < kRegisters; ++i) {
    nm[i] = w[i] + 2 * placed[i] + flipped[i];
    nw[i] = m[i] + placed[i] - flipped[i];
  }
  return r;
}

StateRow RegionStates::next(int bit, Bits turned) const {
  Lanes sum[kRegisters];
  NextInto(waiting, bit, turned, sum);
  StateRow out;
  Lanes* o = LanesOf(out);
#pragma GCC unroll 4
  for (int i = 0; i < kRegisters; ++i) o[i] = sum[i];
  return out;
}

int Evaluate(const StateRow& mover, const Position& p, const EvalWeights& w) {
  const int phase = PhaseOf(p.emptyCount());
  const Lanes* m = LanesOf(mover);
  const Lanes r[kRegisters] = {m[0], m[1], m[2]};
  return StateSum(r, w.states[phase], w.scales[phase]) + ScalarSum(p, w, phase);
}

int EvaluateNext(const RegionStates& states, int bit, Bits turned, const Position& child,
                 const EvalWeights& w) {
  const int phase = PhaseOf(child.emptyCount());
  Lanes r[kRegisters];
  NextInto(states.waiting, bit, turned, r);
  return StateSum(r, w.states[phase], w.scales[phase]) + ScalarSum(child, w, phase);
}

int Evaluate(const Position& p, const EvalWeights& w) {
  const int phase = PhaseOf(p.emptyCount());
  alignas(32) std::uint16_t lanes[StateLanes];
  for (int k = RegionCount; k < StateLanes; ++k) lanes[k] = 0;
  for (int k = 0; k < RegionCount; ++k) {
    lanes[k] = static_cast<std::uint16_t>(TernaryOf(kGathering[k], p.own) +
                                          2 * TernaryOf(kGathering[k], p.other));
  }
  Lanes r[kRegisters];
  __builtin_memcpy(r, lanes, sizeof r);
  return StateSum(r, w.states[phase], w.scales[phase]) + ScalarSum(p, w, phase);
}

int EvaluateSlowly(const Position& p, const EvalWeights& w) {
  const int empties = p.emptyCount();
  const int phase = PhaseOf(empties);
  int sum = 0;
  for (const patterns::Region& r : Regions) {
    sum += w.scales[phase][r.cls] *
           w.states[phase][patterns::Classes[r.cls].offset + patterns::StateOf(r, p.own, p.other)];
  }
  return sum + ScalarSum(p, w, phase);
}

int Evaluate(const Position& p) { return Evaluate(p, Weights()); }

}  // namespace morvane::engine
