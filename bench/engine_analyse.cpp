// The analysis of a whole match, exact from 20 empty cells: the match of
// level-3 self-play after six random plies (the first seed whose record has
// 80 to 90 moves), analysed on one thread and on every core, with the wall
// time of each, the number of proven moves and the peak memory (VmHWM).
//
//   engine_analyse [RECORD]   analyses RECORD instead

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "bench/EngineBench.h"
#include "engine/Analysis.h"
#include "engine/AnalysisText.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"

namespace {

using namespace morvane;

// Plays one match of the engine against itself through the game's own rules and returns its
// record. The seed picks the side to start by its parity (seed 1 gives Turn 1), the random opening
// plies and the search's seed.
std::string SelfPlayRecord(unsigned seed) {
  engine::Engine player({std::size_t{16} << 20});
  SteadyTime time;
  NullBoardView view;
  MatchState s;
  s.Selected = Role::Server;
  s.Turn = static_cast<std::int16_t>(seed % 2);
  Rules::StartBoard(s, view);
  std::mt19937 rng(seed);
  for (int ply = 0; s.Mode == Mode::Board; ++ply) {
    Rules::FindLegalMoves(s);
    CellPos c{0, 0};
    // A side without a legal move goes to the engine even in the first six plies: cells would be
    // empty and the modulo below would divide by zero.
    if (ply < 6 && !s.NoMoves) {
      std::vector<CellPos> cells;
      for (const CellPos& cell : Cells::All) {
        if (s.LegalMap[cell.x][cell.y]) cells.push_back(cell);
      }
      c = cells[rng() % cells.size()];
    } else {
      engine::SearchLimits limits;
      limits.recipe = *engine::Recipe(3);
      limits.seed = seed;
      c = player.choose(s, limits, time).cell;
    }
    const int turn = s.Turn;
    Rules::ApplyMove(s, view, c.x, c.y, turn);
    // The turn passes on only while the match still runs; 1 - turn swaps 0 and 1.
    if (s.Mode == Mode::Board) s.Turn = static_cast<std::int16_t>(1 - turn);
  }
  return s.GameRecord;
}

// Peak resident memory of the process in KiB, or -1 if the line can't be found. The peak never
// falls, so a later run's figure includes the earlier ones.
long PeakKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void Measure(const engine::Analysis::Record& record, int threads, std::string* lines) {
  engine::Analysis::Options options;
  options.threads = threads;
  const std::atomic<bool> cancel{false};
  const auto start = std::chrono::steady_clock::now();
  const auto moves = engine::Analysis::Run(record, options, cancel);
  // Taken before the counting and the text conversion, so neither is timed.
  const double seconds = SecondsSince(start);
  int exact = 0;
  for (const auto& m : *moves) exact += m.exact;
  std::printf("%2d thread(s): %zu moves (%d proven) in %.2f s; peak memory so far %ld MiB\n",
              threads, moves->size(), exact, seconds, PeakKib() / 1024);
  // An empty string marks the first run, whose lines become the reference for later calls.
  if (lines->empty()) {
    *lines = engine::AnalysisLines(*moves);
  } else if (*lines != engine::AnalysisLines(*moves)) {
    std::printf("the lines differ from the first run's\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string text;
  if (argc > 1) {
    text = argv[1];
  } else {
    // A move takes two characters, so 160 characters make 80 moves and are accepted, while 182
    // make 91 and try the next seed.
    for (unsigned seed = 1; text.empty() || text.size() / 2 < 80 || text.size() / 2 > 90; ++seed) {
      text = SelfPlayRecord(seed);
    }
  }
  const engine::Analysis::Record record = engine::Analysis::Read(text);
  if (!record.error.empty()) {
    std::printf("%s\n", record.error.c_str());
    return 2;
  }
  std::printf("record (%zu moves): %s\n", record.moves.size(), text.c_str());
  std::printf("exact from 20 empties, estimates of 200000 nodes, a 64 MiB table\n");
  std::string lines;
  Measure(record, 1, &lines);
  // hardware_concurrency may return 0 when the count is unknown.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Measure(record, cores, &lines);
  return 0;
}
