/*
 * Plays the games of all pairings on a pool of threads, then sums the outcomes. Run lists the
 * games as tasks, costliest pairings first; workers take them through a shared counter and store
 * each result in its own slot. The totals are made after the threads have joined, in the order of
 * the configuration, so they do not depend on which game finished first.
 */
#include "tools/tournament/Tournament.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "tools/tournament/Seeds.h"

namespace morvane::tournament {
namespace {

struct Task {
  std::size_t pairing;
  int game;
};

// Games of the higher levels take longest; they go first so that no long
// game is left alone at the end of the run.
int Cost(const Pairing& p) {
  const auto level = [](const Entrant& s) {
    return s.kind == Entrant::Kind::Level || s.kind == Entrant::Kind::Program ? s.level : 0;
  };
  // The higher level weighs 8 times, so the lower one only breaks ties: L5 against L4 costs 44, L5
  // against random 40, L4 against L3 35.
  return std::max(level(p.a), level(p.b)) * 8 + std::min(level(p.a), level(p.b));
}

PlayedGame PlayOne(const Pairing& pairing, int game, std::uint64_t seed,
                   const PlayerFactory& players) {
  const std::uint64_t gameSeed = GameSeed(seed, pairing.name(), game);
  const Seat seat = Tournament::SeatOf(game);
  // The player seeds follow a and b, not the colours, and the two offsets keep them apart within a
  // game.
  std::unique_ptr<Player> a = players(pairing.a, Mix(gameSeed + 1));
  std::unique_ptr<Player> b = players(pairing.b, Mix(gameSeed + 2));
  Player& red = seat.aIsRed ? *a : *b;
  Player& blue = seat.aIsRed ? *b : *a;
  return {seat, Referee::play(red, blue, seat.starter)};
}

}  // namespace

// Four games in a row cover every seat: a is red in games 0 and 2, while red starts in 0 and 1 and
// blue in 2 and 3.
Seat Tournament::SeatOf(int game) { return {game % 2 == 0, (game / 2) % 2}; }

int PlayedGame::resultForA() const {
  const int winner = outcome.winner();
  if (winner < 0) return 0;
  return (winner == 0) == seat.aIsRed ? 1 : -1;
}

TournamentResult Tournament::Run(const TournamentConfig& config, const PlayerFactory& players,
                                 std::ostream* progress) {
  const std::size_t pairings = config.pairings.size();
  const int games = std::max(0, config.games);
  // Sized in full before the threads start, so each task writes to an element of its own and needs
  // no lock for it.
  std::vector<std::vector<PlayedGame>> played(pairings, std::vector<PlayedGame>(games));

  std::vector<std::size_t> order(pairings);
  for (std::size_t i = 0; i < pairings; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return Cost(config.pairings[x]) > Cost(config.pairings[y]);
  });
  std::vector<Task> tasks;
  for (const std::size_t p : order) {
    for (int g = 0; g < games; ++g) tasks.push_back({p, g});
  }

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::size_t done = 0;
  std::mutex lock;
  std::exception_ptr error;
  const auto work = [&] {
    while (!failed) {
      const std::size_t i = next++;
      if (i >= tasks.size()) return;
      const Task& t = tasks[i];
      try {
        played[t.pairing][t.game] =
            PlayOne(config.pairings[t.pairing], t.game, config.seed, players);
      } catch (...) {
        // An exception leaving a thread's function would terminate the process, so the first one
        // is kept and rethrown after the join. Other workers finish their current game and stop at
        // the loop test.
        const std::lock_guard<std::mutex> hold(lock);
        if (!error) error = std::current_exception();
        failed = true;
        return;
      }
      // Guards done and the progress stream, which the workers share.
      const std::lock_guard<std::mutex> hold(lock);
      ++done;
      if (progress && (done % 50 == 0 || done == tasks.size())) {
        *progress << "games " << done << "/" << tasks.size() << std::endl;
      }
    }
  };
  const int threads = std::clamp(config.threads, 1, 256);
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  // The calling thread works too, so the pool holds one thread fewer than asked for.
  work();
  for (std::thread& t : pool) t.join();
  if (error) std::rethrow_exception(error);

  TournamentResult result;
  for (std::size_t p = 0; p < pairings; ++p) {
    PairingResult r;
    r.pairing = config.pairings[p];
    r.games = std::move(played[p]);
    for (const PlayedGame& g : r.games) {
      const int forA = g.resultForA();
      r.wins += forA > 0;
      r.draws += forA == 0;
      r.losses += forA < 0;
      const int aSide = g.seat.aIsRed ? 0 : 1;
      r.illegalByA += g.outcome.illegalBy == aSide;
      r.illegalByB += g.outcome.illegalBy == 1 - aSide;
      for (int side = 0; side < 2; ++side) {
        const Entrant& who = (side == aSide) ? r.pairing.a : r.pairing.b;
        // Keyed by name, so an entrant's times from all its pairings end up in one list.
        auto& all = result.moveMicros[who.name()];
        const auto& mine = g.outcome.moveMicros[side];
        all.insert(all.end(), mine.begin(), mine.end());
      }
    }
    result.pairings.push_back(std::move(r));
  }
  return result;
}

}  // namespace morvane::tournament
