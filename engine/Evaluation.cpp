#include "engine/Evaluation.h"

namespace morvane::engine {
namespace {

constexpr int NeighbourCount(int bit) {
  int n = 0;
  for (int offset : Offsets) {
    const int to = bit + offset;
    n += to >= 0 && to < BitCount && (BoardBits & One(to)) != 0;
  }
  return n;
}

constexpr Bits CellsWithNeighbours(int count) {
  Bits b = 0;
  for (const CellPos& c : Cells::All) {
    if (NeighbourCount(BitOf(c.x, c.y)) == count) b |= One(BitOf(c.x, c.y));
  }
  return b;
}

constexpr Bits kCorners = CellsWithNeighbours(3);
constexpr Bits kEdges = CellsWithNeighbours(4);

constexpr Bits Near(Bits b) {
  return (Shift<1>(b) | Shift<-1>(b) | Shift<11>(b) | Shift<-11>(b) | Shift<12>(b) |
          Shift<-12>(b)) &
         BoardBits;
}

// The three axes, each as its two opposite directions (indices into Rays).
constexpr int kAxes[3][2] = {{0, 5}, {1, 4}, {2, 3}};

// The board lines of each axis, and the cells with an end of their line
// next to them on one side.
struct AxisLines {
  std::array<Bits, 11> lines{};
  int count = 0;
  Bits edge = 0;
};

constexpr std::array<AxisLines, 3> kLines = [] {
  std::array<AxisLines, 3> out{};
  for (int a = 0; a < 3; ++a) {
    Bits seen = 0;
    for (const CellPos& c : Cells::All) {
      const int bit = BitOf(c.x, c.y);
      const Bits back = Rays[bit][kAxes[a][0]];
      const Bits ahead = Rays[bit][kAxes[a][1]];
      if (back == 0 || ahead == 0) out[a].edge |= One(bit);
      if (seen & One(bit)) continue;
      const Bits line = back | ahead | One(bit);
      seen |= line;
      out[a].lines[out[a].count++] = line;
    }
  }
  return out;
}();

template <int k>
Bits Beside(Bits b) {
  return Shift<k>(b) | Shift<-k>(b);
}

}  // namespace

namespace {

// Per axis, the cells that cannot be walked over along it: the ends of the
// lines and every cell of a full line.
struct SafeCells {
  Bits axis[3];
};

SafeCells SafeOf(Bits filled) {
  SafeCells safe;
  for (int a = 0; a < 3; ++a) {
    Bits s = kLines[a].edge;
    for (int i = 0; i < kLines[a].count; ++i) {
      const Bits line = kLines[a].lines[i];
      if ((line & filled) == line) s |= line;
    }
    safe.axis[a] = s;
  }
  return safe;
}

Bits StableOf(Bits mine, const SafeCells& safe) {
  // Offsets of the axes: 12 (-1,-1)/(+1,+1), 11 (-1,+1)/(+1,-1), 1 (0,-2)/(0,+2).
  Bits stable = mine & safe.axis[0] & safe.axis[1] & safe.axis[2];
  if (!stable) return 0;
  for (;;) {
    const Bits grown =
        stable | (mine & (safe.axis[0] | Beside<12>(stable)) & (safe.axis[1] | Beside<11>(stable)) &
                  (safe.axis[2] | Beside<1>(stable)));
    if (grown == stable) return stable;
    stable = grown;
  }
}

}  // namespace

Bits StableDiscs(Bits mine, Bits theirs) {
  return StableOf(mine, SafeOf(mine | theirs | NeutralBits));
}

Features Measure(const Position& p) {
  Features f;
  auto& v = f.values;
  const Bits empty = p.empty();
  v[Features::Mobility] = PopCount(p.legalMoves()) - PopCount(Position::MovesOf(p.other, p.own));
  v[Features::PotentialMobility] = PopCount(empty & Near(p.other)) - PopCount(empty & Near(p.own));
  v[Features::Corners] = PopCount(p.own & kCorners) - PopCount(p.other & kCorners);
  const Bits nearEmptyCorner = Near(kCorners & empty) & ~kCorners;
  v[Features::CornerNeighbours] =
      PopCount(p.own & nearEmptyCorner) - PopCount(p.other & nearEmptyCorner);
  const Bits edges = kEdges & ~nearEmptyCorner;
  v[Features::Edges] = PopCount(p.own & edges) - PopCount(p.other & edges);
  // Without a disc on a corner, hardly any disc is stable before the end.
  if ((p.own | p.other) & kCorners) {
    const SafeCells safe = SafeOf(p.own | p.other | NeutralBits);
    v[Features::Stable] = PopCount(StableOf(p.own, safe)) - PopCount(StableOf(p.other, safe));
  }
  v[Features::Discs] = p.discDifference();
  v[Features::Parity] = (PopCount(empty) & 1) ? 1 : -1;
  return f;
}

int Evaluate(const Position& p, const WeightTable& weights) {
  const Features f = Measure(p);
  const auto& w = weights[PhaseOf(p.emptyCount())];
  int score = 0;
  for (int i = 0; i < Features::Count; ++i) score += w[i] * f.values[i];
  return score;
}

int Evaluate(const Position& p) { return Evaluate(p, Weights); }

}  // namespace morvane::engine
