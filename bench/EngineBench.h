#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/Position.h"

namespace morvane {

// The engine's time from the monotonic clock.
class SteadyTime : public engine::TimeSource {
 public:
  std::int64_t nowMicroseconds() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A match state for a position, the player to move as red.
inline MatchState StateOf(const engine::Position& p) {
  MatchState s;
  for (auto& column : s.Board) column.fill(Cell::Off);
  for (const CellPos& c : Cells::All) {
    const engine::Bits b = engine::One(engine::BitOf(c.x, c.y));
    s.Board[c.x][c.y] = (p.own & b)                 ? Cell::Red
                        : (p.other & b)             ? Cell::Blue
                        : (engine::NeutralBits & b) ? Cell::Neutral
                                                    : Cell::Empty;
  }
  s.Turn = 0;
  s.LastWasPass = p.afterPass;
  return s;
}

// Positions of random games (seeded) with the given number of empty cells
// and a legal cell for the player to move.
inline std::vector<engine::Position> RandomPositions(int count, int empties, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<engine::Position> out;
  while (static_cast<int>(out.size()) < count) {
    engine::Position p = engine::Position::Start();
    while (!p.ended && p.emptyCount() > empties) {
      const engine::Bits moves = p.legalMoves();
      if (!moves) {
        p = p.pass();
        continue;
      }
      std::vector<int> bits;
      engine::ForEachBit(moves, [&](int b) { bits.push_back(b); });
      p = p.play(bits[rng() % bits.size()]);
    }
    if (!p.ended && p.emptyCount() == empties && p.legalMoves()) out.push_back(p);
  }
  return out;
}

}  // namespace morvane
