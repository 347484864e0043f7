// Leaves per second of perft from the start position (the last ply counted
// in bulk), one core, for each depth up to the first argument (default 11),
// by wall and by CPU time.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/CpuTime.h"
#include "bench/NumberArgument.h"
#include "engine/Perft.h"

int main(int argc, char** argv) {
  using namespace morvane::engine;
  // At most one ply for each empty cell of the start.
  const int maxDepth = morvane::NumberArgument(argc, argv, 1, 1, 84, 11);
  for (int depth = 1; depth <= maxDepth; ++depth) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = morvane::cpuSeconds();
    const std::uint64_t leaves = Perft(Position::Start(), depth);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = morvane::cpuSeconds() - cpuStart;
    std::printf("perft %2d %14llu leaves %9.3f s %8.1f M leaves/s  CPU %9.3f s %8.1f M leaves/CPU s\n",
                depth, static_cast<unsigned long long>(leaves), seconds,
                seconds > 0 ? leaves / seconds / 1e6 : 0.0, cpu, cpu > 0 ? leaves / cpu / 1e6 : 0.0);
  }
}
