// The cost of one leaf of the search, one core: for positions of seeded
// random games (500 at each count of empty cells from 10 to 70 in steps of
// 10), every legal cell is played and the position after it evaluated,
// 100 times over; nanoseconds per leaf, the placement included. Two ways:
// from the discs of the position after the move, and as the search does,
// from the region states of the position before it. It prints a checksum
// of the scores so that the work cannot be left out. The times are CPU
// seconds of the process, which a busy machine stretches less than the
// wall time.

#include <cstdio>

#include "bench/CpuTime.h"
#include "bench/EngineBench.h"
#include "engine/Evaluation.h"

int main() {
  using namespace morvane;
  std::vector<engine::Position> positions;
  for (int empties = 10; empties <= 70; empties += 10) {
    const auto some = RandomPositions(500, empties, 77 + empties);
    positions.insert(positions.end(), some.begin(), some.end());
  }
  std::vector<engine::RegionStates> states;
  double leaves = 0;
  for (const engine::Position& p : positions) {
    states.push_back(engine::RegionStates::Of(p));
    leaves += engine::PopCount(p.legalMoves());
  }
  constexpr int kRounds = 100;
  for (int way = 0; way < 2; ++way) {
    long long sum = 0;
    const double start = cpuSeconds();
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t i = 0; i < positions.size(); ++i) {
        const engine::Position& p = positions[i];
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
    std::printf("leaf %s: %.0f leaves, %.3f CPU s, %.1f ns each (checksum %lld)\n",
                way == 0 ? "from the discs" : "along the search", leaves * kRounds, seconds,
                seconds / (leaves * kRounds) * 1e9, sum);
  }
}
