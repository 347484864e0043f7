// The engine as a program of its own, for tools/tournament's outside
// players (a build of another version of the engine plays this one). One
// request a line on stdin, one answer a line on stdout:
//
//   game TABLE_MIB          a new game: a new table of that size; answers "ok"
//   move LEVEL MS SEED STATE
//                           the move of the level with MS ms a move (0: the
//                           level's own budget) and that seed; STATE is the
//                           player to move (0 red, 1 blue), whether the last
//                           move was a pass (0 or 1), then one character per
//                           cell in the order of Cells::All: r, b, n (the
//                           neutral stone) or . ; answers the cell's text
//                           ("@@" for a pass)
//
// Anything else, or a line it cannot read, ends the program with status 2.
// It uses only the engine's entry Engine::choose, so that the same source
// builds against older versions of the engine.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"

namespace {

using namespace morvane;

class SteadyTime : public engine::TimeSource {
 public:
  std::int64_t nowMicroseconds() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

bool ReadState(const std::string& text, MatchState& s) {
  if (text.size() != 2 + Cells::Count || (text[0] != '0' && text[0] != '1') ||
      (text[1] != '0' && text[1] != '1')) {
    return false;
  }
  for (auto& column : s.Board) column.fill(Cell::Off);
  s.Turn = static_cast<std::int16_t>(text[0] - '0');
  s.LastWasPass = text[1] == '1';
  for (int i = 0; i < Cells::Count; ++i) {
    const CellPos c = Cells::All[static_cast<std::size_t>(i)];
    const char ch = text[static_cast<std::size_t>(2 + i)];
    if (ch == 'r') {
      s.Board[c.x][c.y] = Cell::Red;
    } else if (ch == 'b') {
      s.Board[c.x][c.y] = Cell::Blue;
    } else if (ch == 'n') {
      s.Board[c.x][c.y] = Cell::Neutral;
    } else if (ch == '.') {
      s.Board[c.x][c.y] = Cell::Empty;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main() {
  std::unique_ptr<engine::Engine> player;
  SteadyTime time;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "game") {
      std::size_t mib = 0;
      if (!(in >> mib) || mib < 1 || mib > 4096) return 2;
      player = std::make_unique<engine::Engine>(engine::Engine::Options{mib << 20});
      std::cout << "ok" << std::endl;
      continue;
    }
    int level = 0, ms = 0;
    std::uint64_t seed = 0;
    std::string state;
    MatchState s;
    if (verb != "move" || !player || !(in >> level >> ms >> seed >> state) || ms < 0 ||
        !ReadState(state, s)) {
      return 2;
    }
    const auto recipe = engine::Recipe(level);
    if (!recipe) return 2;
    engine::SearchLimits limits;
    limits.recipe = *recipe;
    if (ms > 0) limits.recipe.moveMs = ms;
    limits.seed = seed;
    std::cout << Cells::Text(player->choose(s, limits, time).cell) << std::endl;
  }
  return 0;
}
