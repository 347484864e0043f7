// Nodes per second of the mid-game search, one core: a fixed node budget on
// positions of seeded random games at 60, 45 and 30 empty cells. Each count
// and the whole run in wall time and in CPU seconds of the process (which a
// busy machine stretches less).

#include <cstdio>

#include "bench/CpuTime.h"
#include "bench/EngineBench.h"

int main() {
  using namespace morvane;
  engine::Engine engine({std::size_t{64} << 20});
  SteadyTime time;
  std::int64_t allNodes = 0;
  double allCpu = 0;
  for (int empties : {60, 45, 30}) {
    std::int64_t nodes = 0;
    double seconds = 0;
    double cpu = 0;
    int depth = 0;
    const auto positions = RandomPositions(20, empties, 1000 + empties);
    for (const engine::Position& p : positions) {
      engine::SearchLimits limits{*engine::Recipe(5), 2'000'000, 1};
      limits.recipe.exactEmpties = 0;
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = cpuSeconds();
      const engine::MoveChoice m = engine.choose(StateOf(p), limits, time);
      seconds += SecondsSince(start);
      cpu += cpuSeconds() - cpuStart;
      nodes += m.nodes;
      depth += m.depth;
    }
    std::printf(
        "search %2d empties: %zu positions, %lld nodes, %.3f s, %.2f M nodes/s, "
        "%.2f M nodes per CPU s, mean depth %.1f\n",
        empties, positions.size(), static_cast<long long>(nodes), seconds, nodes / seconds / 1e6,
        nodes / cpu / 1e6, static_cast<double>(depth) / positions.size());
    allNodes += nodes;
    allCpu += cpu;
  }
  std::printf("search, whole run: %lld nodes, %.3f CPU s, %.2f M nodes per CPU s\n",
              static_cast<long long>(allNodes), allCpu, allNodes / allCpu / 1e6);
}
