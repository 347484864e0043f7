// Exact solve time of the endgames in bench/endgames.txt (positions of
// self-play games at 14, 16, 18 and 20 empty cells), one core, a 64 MiB table:
// per position the final disc difference, nodes and seconds (wall and
// CPU), then the mean and worst time per number of empties.
//
//   engine_solve [FILE]     solves the positions of FILE
//   engine_solve --write N [E ...]
//                           prints N positions of self-play for each count E
//                           of empty cells (default 14 16 18)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "bench/CpuTime.h"
#include "bench/EngineBench.h"
#include "bench/NumberArgument.h"
#include "engine/Budget.h"
#include "engine/PositionText.h"
#include "engine/Solver.h"
#include "engine/TranspositionTable.h"

namespace {

using namespace morvane;

// Self-play of level 3 (node-limited, so repeatable) from six random plies.
void Write(int perCount, const std::vector<int>& counts) {
  engine::Engine player({std::size_t{16} << 20});
  SteadyTime time;
  for (int empties : counts) {
    for (int game = 0, found = 0; found < perCount; ++game) {
      std::mt19937 rng(static_cast<unsigned>(1000 * empties + game));
      engine::Position p = engine::Position::Start();
      for (int ply = 0; !p.ended && p.emptyCount() > empties; ++ply) {
        const engine::Bits moves = p.legalMoves();
        if (!moves) {
          p = p.pass();
          continue;
        }
        int bit;
        if (ply < 6) {
          std::vector<int> bits;
          engine::ForEachBit(moves, [&](int b) { bits.push_back(b); });
          bit = bits[rng() % bits.size()];
        } else {
          const engine::MoveChoice m =
              player.choose(StateOf(p), {*engine::Recipe(3), 50000, 1}, time);
          bit = engine::BitOf(m.cell.x, m.cell.y);
        }
        p = p.play(bit);
      }
      if (p.ended || p.emptyCount() != empties || !p.legalMoves()) continue;
      std::printf("%s\n", engine::ToText(p).c_str());
      ++found;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && !std::strcmp(argv[1], "--write")) {
    std::vector<int> counts;
    for (int i = 3; i < argc; ++i) counts.push_back(NumberArgument(argc, argv, i, 1, 84, 0));
    if (counts.empty()) counts = {14, 16, 18};
    Write(NumberArgument(argc, argv, 2, 1, 1000000, 0), counts);
    return 0;
  }
  const std::string path = argc > 1 ? argv[1] : MORVANE_SOURCE_DIR "/bench/endgames.txt";
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "engine_solve: cannot read %s\n", path.c_str());
    return 2;
  }
  engine::TranspositionTable table(std::size_t{64} << 20);
  SteadyTime time;
  std::map<int, std::pair<double, double>> perEmpties;  // total, worst
  std::map<int, double> cpuPerEmpties;
  std::map<int, int> count;
  std::string line;
  while (std::getline(in, line)) {
    const std::optional<engine::Position> p = engine::FromText(line);
    if (!p) continue;
    table.newSearch();
    engine::Budget budget(0, 0, time);
    engine::Solver solver(table, budget);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    const int score = solver.solve(*p, -Cells::Count, Cells::Count);
    const double seconds = SecondsSince(start);
    const double cpu = cpuSeconds() - cpuStart;
    const int empties = p->emptyCount();
    std::printf("%2d empties  score %+3d  %11lld nodes  %8.3f s  CPU %8.3f s  %6.2f M nodes/CPU s\n",
                empties, score, static_cast<long long>(budget.nodes()), seconds, cpu,
                cpu > 0 ? budget.nodes() / cpu / 1e6 : 0.0);
    auto& [total, worst] = perEmpties[empties];
    total += seconds;
    worst = std::max(worst, seconds);
    cpuPerEmpties[empties] += cpu;
    ++count[empties];
  }
  for (const auto& [empties, t] : perEmpties) {
    std::printf("solve %2d empties: %d positions, mean %.3f s, worst %.3f s, mean CPU %.3f s\n",
                empties, count[empties], t.first / count[empties], t.second,
                cpuPerEmpties[empties] / count[empties]);
  }
}
