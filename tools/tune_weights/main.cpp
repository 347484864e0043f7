// Fits the evaluation's weights, phase by phase, by least squares on the
// positions of self-play games, and prints them as engine/Weights.cpp.
//
// The games: eight random plies, then a player that picks a cell at random
// one time in 25 and otherwise, in the first round, the cell leaving the
// opponent fewest legal cells, in each later round, the best cell of a
// two-ply search on the weights of the round before; from --exact empty
// cells on the solver plays perfectly. Each position is labelled with the
// final disc difference for its player to move: the proven one from --exact
// empties on, and for earlier positions the result of the game under that
// perfect endgame. Everything follows from --seed; the thread count changes
// only the time taken.
//
//   tune_weights [--seed N] [--games N] [--rounds N] [--exact E] [--threads T]
//                [--ridge R]

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Budget.h"
#include "engine/Evaluation.h"
#include "engine/Hash.h"
#include "engine/Position.h"
#include "engine/Solver.h"
#include "engine/TranspositionTable.h"

namespace {

using namespace morvane::engine;
namespace Cells = morvane::Cells;

struct Options {
  std::uint64_t seed = 1;
  int games = 40000;
  int rounds = 2;
  int exact = 14;
  int threads = 6;
  double ridge = 100.0;
};

struct Sample {
  std::array<int, Features::Count> features;
  int empties;
  int label;  // final disc difference for the player to move
  bool heldOut;
};

class NoTime : public TimeSource {
 public:
  std::int64_t nowMicroseconds() override { return 0; }
};

// The table holds proven results of full-window solves only, which stay
// true for the whole game.
int Solve(const Position& p, TranspositionTable& table) {
  NoTime time;
  Budget budget(0, 0, time);
  Solver solver(table, budget);
  return solver.solve(p, -Cells::Count, Cells::Count);
}

// Negamax with alpha-beta on the given weights, hundredths of a disc.
int Negamax(const Position& p, int depth, int alpha, int beta, const WeightTable& w) {
  if (p.ended) return DiscScore * p.discDifference();
  if (depth == 0) return Evaluate(p, w);
  const Bits moves = p.legalMoves();
  if (!moves) {
    if (p.afterPass) return DiscScore * p.discDifference();
    return -Negamax(p.pass(), depth, -beta, -alpha, w);
  }
  int best = -(1 << 20);
  ForEachBit(moves, [&](int b) {
    if (best >= beta) return;
    best = std::max(best, -Negamax(p.play(b), depth - 1, -beta, -std::max(alpha, best), w));
  });
  return best;
}

// The move of the self-play player, or -1 for a pass; `weights` null for
// the first round's mobility player.
int PlayerMove(const Position& p, std::mt19937_64& rng, int ply, const WeightTable* weights) {
  const Bits moves = p.legalMoves();
  if (!moves) return -1;
  std::vector<int> bits;
  ForEachBit(moves, [&](int b) { bits.push_back(b); });
  if (ply < 8 || rng() % 100 < 4) return bits[rng() % bits.size()];
  int best = bits[0];
  int bestScore = -(1 << 30);
  for (int b : bits) {
    const Position c = p.play(b);
    int score;
    if (weights) {
      score = -Negamax(c, 1, -(1 << 20), 1 << 20, *weights);
    } else {
      score = c.ended ? 100 : -PopCount(c.legalMoves());
    }
    if (score > bestScore || (score == bestScore && rng() % 2)) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

// One game's positions and labels; depends on the game's number alone.
std::vector<Sample> PlayGame(const Options& o, int round, int game, const WeightTable* weights,
                             TranspositionTable& table) {
  std::mt19937_64 rng(Mix(Mix(o.seed * 0x100000001B3ull + static_cast<std::uint64_t>(game)) +
                          static_cast<std::uint64_t>(round)));
  table.newSearch();
  std::vector<Position> line;
  Position p = Position::Start();
  for (int ply = 0; !p.ended && p.emptyCount() > o.exact; ++ply) {
    line.push_back(p);
    const int m = PlayerMove(p, rng, ply, weights);
    p = m < 0 ? p.pass() : p.play(m);
  }
  std::vector<std::pair<Position, int>> labelled;
  // The perfect endgame: each position from here on with its proven result.
  int result = 0;  // for the player to move at p
  if (p.ended) {
    result = p.discDifference();
  } else {
    result = Solve(p, table);
    Position q = p;
    int sign = 1;
    while (!q.ended) {
      const int v = sign * Solve(q, table);
      labelled.push_back({q, v * sign});
      const Bits moves = q.legalMoves();
      if (!moves) {
        q = q.pass();
        sign = -sign;
        continue;
      }
      int chosen = -1;
      ForEachBit(moves, [&](int b) {
        if (chosen >= 0) return;
        const Position c = q.play(b);
        const int cv = c.ended ? -c.discDifference() : -Solve(c, table);
        if (cv * sign == v) chosen = b;
      });
      q = q.play(chosen);
      sign = -sign;
    }
  }
  // Earlier positions: the result seen from their player to move.
  int sign = 1;
  for (auto it = line.rbegin(); it != line.rend(); ++it) {
    // line[i + 1] follows line[i] by one move, placement or pass.
    sign = -sign;
    labelled.push_back({*it, sign * result});
  }
  std::vector<Sample> out;
  for (const auto& [q, label] : labelled) {
    if (q.ended) continue;
    Sample s;
    s.features = Measure(q).values;
    s.empties = q.emptyCount();
    s.label = label;
    s.heldOut = game % 10 == 9;
    out.push_back(s);
  }
  return out;
}

// Solves A x = b (n x n, symmetric positive definite) by Gaussian elimination.
std::vector<double> SolveLinear(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t pivot = i;
    for (std::size_t r = i + 1; r < n; ++r) {
      if (std::fabs(a[r][i]) > std::fabs(a[pivot][i])) pivot = r;
    }
    std::swap(a[i], a[pivot]);
    std::swap(b[i], b[pivot]);
    for (std::size_t r = i + 1; r < n; ++r) {
      const double f = a[r][i] / a[i][i];
      for (std::size_t c = i; c < n; ++c) a[r][c] -= f * a[i][c];
      b[r] -= f * b[i];
    }
  }
  std::vector<double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    double s = b[i];
    for (std::size_t c = i + 1; c < n; ++c) s -= a[i][c] * x[c];
    x[i] = s / a[i][i];
  }
  return x;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (!std::strcmp(argv[i], "--seed") && (v = next())) {
      o.seed = std::strtoull(v, nullptr, 10);
    } else if (!std::strcmp(argv[i], "--games") && (v = next())) {
      o.games = std::atoi(v);
    } else if (!std::strcmp(argv[i], "--rounds") && (v = next())) {
      o.rounds = std::atoi(v);
    } else if (!std::strcmp(argv[i], "--exact") && (v = next())) {
      o.exact = std::atoi(v);
    } else if (!std::strcmp(argv[i], "--threads") && (v = next())) {
      o.threads = std::atoi(v);
    } else if (!std::strcmp(argv[i], "--ridge") && (v = next())) {
      o.ridge = std::atof(v);
    } else {
      return false;
    }
  }
  return o.games > 0 && o.rounds > 0 && o.threads > 0 && o.exact >= 1 && o.exact <= 20 &&
         o.ridge >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: tune_weights [--seed N] [--games N] [--rounds N] [--exact 1..20] "
                 "[--threads T] "
                 "[--ridge R]\n");
    return 2;
  }
  constexpr int n = Features::Count;
  WeightTable fitted{};
  for (int round = 1; round <= o.rounds; ++round) {
    std::vector<std::vector<Sample>> perGame(static_cast<std::size_t>(o.games));
    std::vector<std::thread> workers;
    const WeightTable* player = round == 1 ? nullptr : &fitted;
    for (int t = 0; t < o.threads; ++t) {
      workers.emplace_back([&, t] {
        TranspositionTable table(std::size_t{16} << 20);
        for (int g = t; g < o.games; g += o.threads)
          perGame[g] = PlayGame(o, round, g, player, table);
      });
    }
    for (std::thread& w : workers) w.join();
    const WeightTable previous = fitted;

    std::array<std::vector<std::vector<double>>, PhaseCount> ata;
    std::array<std::vector<double>, PhaseCount> atb;
    std::array<int, PhaseCount> count{};
    for (int ph = 0; ph < PhaseCount; ++ph) {
      ata[ph].assign(n, std::vector<double>(n, 0.0));
      atb[ph].assign(n, 0.0);
    }
    for (const auto& game : perGame) {
      for (const Sample& s : game) {
        if (s.heldOut) continue;
        const int ph = PhaseOf(s.empties);
        ++count[ph];
        for (int i = 0; i < n; ++i) {
          atb[ph][i] += s.features[i] * static_cast<double>(s.label);
          for (int j = 0; j < n; ++j) ata[ph][i][j] += s.features[i] * s.features[j];
        }
      }
    }
    for (int ph = 0; ph < PhaseCount; ++ph) {
      // A ridge keeps features that never vary in a phase at zero.
      for (int i = 0; i < n; ++i) ata[ph][i][i] += o.ridge;
      const std::vector<double> w = SolveLinear(ata[ph], atb[ph]);
      for (int i = 0; i < n; ++i) fitted[ph][i] = static_cast<int>(std::lround(w[i] * DiscScore));
    }

    // Error on the held-out games, in discs: the fit, the committed weights,
    // and the disc difference alone.
    std::array<double, PhaseCount> errFit{}, errNow{}, errDiscs{};
    std::array<int, PhaseCount> held{};
    for (const auto& game : perGame) {
      for (const Sample& s : game) {
        if (!s.heldOut) continue;
        const int ph = PhaseOf(s.empties);
        double fit = 0, now = 0;
        for (int i = 0; i < n; ++i) {
          fit += fitted[ph][i] * s.features[i];
          now += (round == 1 ? Weights : previous)[ph][i] * s.features[i];
        }
        const auto sq = [](double x) { return x * x; };
        errFit[ph] += sq(fit / DiscScore - s.label);
        errNow[ph] += sq(now / DiscScore - s.label);
        errDiscs[ph] += sq(s.features[Features::Discs] - s.label);
        ++held[ph];
      }
    }
    std::fprintf(stderr, "round %d\n", round);
    std::fprintf(stderr, "phase empties  samples  held-out RMSE (discs): fitted  %s  discs\n",
                 round == 1 ? "committed" : " previous");
    for (int ph = 0; ph < PhaseCount; ++ph) {
      const int hi = 84 - 7 * ph;
      const int lo = ph == PhaseCount - 1 ? 0 : hi - 6;
      const double h = std::max(held[ph], 1);
      std::fprintf(stderr, "%5d  %2d-%2d  %8d  %6d  %6.2f  %9.2f  %5.2f\n", ph, lo, hi, count[ph],
                   held[ph], std::sqrt(errFit[ph] / h), std::sqrt(errNow[ph] / h),
                   std::sqrt(errDiscs[ph] / h));
    }
  }

  std::printf(
      "// Written by tools/tune_weights --seed %llu --games %d --rounds %d --exact %d --ridge "
      "%g;\n",
      static_cast<unsigned long long>(o.seed), o.games, o.rounds, o.exact, o.ridge);
  std::printf("// see docs/engine.md. Hundredths of a disc per unit of each feature:\n");
  std::printf("// mobility, potential mobility, corners, corner neighbours, edges, stable,\n");
  std::printf("// discs, parity; one row per phase, the fewest discs first.\n");
  std::printf("#include \"engine/Evaluation.h\"\n\nnamespace morvane::engine {\n\n");
  std::printf("const WeightTable Weights = {{\n");
  for (int ph = 0; ph < PhaseCount; ++ph) {
    std::printf("    {{");
    for (int i = 0; i < n; ++i) std::printf("%s%d", i ? ", " : "", fitted[ph][i]);
    std::printf("}},\n");
  }
  std::printf("}};\n\n}  // namespace morvane::engine\n");
  return 0;
}
