// The cost of one leaf of the search, one core: for positions of seeded
// random games (500 at each count of empty cells from 10 to 70 in steps of
// 10), every legal cell is played and the position after it evaluated,
// 100 times over; nanoseconds per leaf. Five figures:
// - from the discs: the placement (legal cells, turned discs, the child)
//   and the evaluation gathering every region from the child's bit sets;
// - along the search: the same placement, then the evaluation from the
//   region states of the position before the move, as the search's last
//   ply does;
// - evaluation along the search: that evaluation alone, given what the
//   search has at hand when it reaches a leaf (the parent's region states,
//   the placed cell, the turned discs and the child), over the same leaves
//   in the same order: the placements are made once beforehand and the
//   leaves read back from an array;
// - evaluation from the discs: the same stored leaves, each evaluated from
//   the child's bit sets alone;
// - reading the stored leaves: the loop of the two before with a trivial
//   sum in place of the evaluation, the part of their figures that is not
//   the evaluation.
// It prints a checksum of the scores so that the work cannot be left out
// (the same for all but the last). The times are CPU seconds of the
// process, which a busy machine stretches less than the wall time.

#include <cstdio>

#include "bench/CpuTime.h"
#include "bench/EngineBench.h"
#include "engine/Evaluation.h"

namespace {

using namespace morvane;

struct Leaf {
  engine::Bits turned;
  engine::Position child;
  int bit;
};

}  // namespace

int main() {
  std::vector<engine::Position> positions;
  for (int empties = 10; empties <= 70; empties += 10) {
    const auto some = RandomPositions(500, empties, 77 + empties);
    positions.insert(positions.end(), some.begin(), some.end());
  }
  std::vector<engine::RegionStates> states;
  // The leaves of positions[i] are leaves[first[i]] to leaves[first[i + 1]].
  std::vector<Leaf> leaves;
  std::vector<std::size_t> first;
  for (const engine::Position& p : positions) {
    states.push_back(engine::RegionStates::Of(p));
    first.push_back(leaves.size());
    engine::ForEachBit(p.legalMoves(), [&](int bit) {
      const engine::Bits turned = p.flips(bit);
      leaves.push_back({turned, p.played(bit, turned), bit});
    });
  }
  first.push_back(leaves.size());
  const double count = static_cast<double>(leaves.size());
  constexpr int kRounds = 100;
  const char* const names[] = {"from the discs", "along the search", "evaluation along the search",
                               "evaluation from the discs", "reading the stored leaves"};
  for (int way = 0; way < 5; ++way) {
    long long sum = 0;
    const double start = cpuSeconds();
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t i = 0; i < positions.size(); ++i) {
        const engine::Position& p = positions[i];
        if (way == 2) {
          const engine::RegionStates& s = states[i];
          for (std::size_t n = first[i]; n < first[i + 1]; ++n) {
            const Leaf& leaf = leaves[n];
            sum += engine::EvaluateNext(s, leaf.bit, leaf.turned, leaf.child);
          }
          continue;
        }
        if (way == 3) {
          for (std::size_t n = first[i]; n < first[i + 1]; ++n) {
            sum += engine::Evaluate(leaves[n].child);
          }
          continue;
        }
        if (way == 4) {
          const engine::RegionStates& s = states[i];
          for (std::size_t n = first[i]; n < first[i + 1]; ++n) {
            const Leaf& leaf = leaves[n];
            // What the evaluation reads first, kept from being folded away.
            int v = s.waiting[leaf.bit % engine::patterns::RegionCount] ^ leaf.child.emptyCount() ^
                    static_cast<int>(leaf.turned);
            asm volatile("" : "+r"(v));
            sum += v;
          }
          continue;
        }
        engine::ForEachBit(p.legalMoves(), [&](int bit) {
          const engine::Bits turned = p.flips(bit);
          if (way == 0) {
            sum += engine::Evaluate(p.played(bit, turned));
          } else {
            sum += engine::EvaluateNext(states[i], bit, turned, p.played(bit, turned));
          }
        });
      }
    }
    const double seconds = cpuSeconds() - start;
    std::printf("leaf %s: %.0f leaves, %.3f CPU s, %.1f ns each (checksum %lld)\n", names[way],
                count * kRounds, seconds, seconds / (count * kRounds) * 1e9, sum);
  }
}
