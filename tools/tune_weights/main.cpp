// Fits the evaluation's weights, phase by phase, by least squares on the
// positions of self-play games, and writes them as engine/EvalWeights.bin.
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
// The fit: per phase, ridge regression (least squares plus --ridge on the
// diagonal) of the label on one weight per region state, a state and its
// mirror image sharing one, and the scalar features; solved by conjugate
// gradients with a diagonal preconditioner, a fixed number of steps.
//
//   tune_weights [--seed N] [--games N] [--rounds N] [--exact E] [--threads T]
//                [--ridge R] [--steps N] --out FILE     (--help: each option)
//
// It prints the held-out error per phase on stderr and the FNV-1a checksum
// of FILE on stdout.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Budget.h"
#include "engine/EvalWeights.h"
#include "engine/Evaluation.h"
#include "engine/Hash.h"
#include "engine/Position.h"
#include "engine/Solver.h"
#include "engine/TranspositionTable.h"
#include "tools/CommandLine.h"

namespace {

using namespace morvane::engine;
namespace Cells = morvane::Cells;

struct Options {
  std::uint64_t seed = 1;
  int games = 40000;
  int rounds = 2;
  int exact = 14;
  int threads = 6;
  double ridge = 30.0;
  int steps = 80;
  std::string out;
};

constexpr int kUnknowns = patterns::TableSize + Scalars::Count;

struct Sample {
  // The weight of each region's state (a state and its mirror share the
  // lesser index), then the scalar features.
  std::array<std::uint32_t, patterns::RegionCount> states;
  std::array<int, Scalars::Count> scalars;
  int empties;
  int label;  // final disc difference for the player to move
  bool heldOut;
  Position position;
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
int Negamax(const Position& p, int depth, int alpha, int beta, const EvalWeights& w) {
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
int PlayerMove(const Position& p, std::mt19937_64& rng, int ply, const EvalWeights* weights) {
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
std::vector<Sample> PlayGame(const Options& o, int round, int game, const EvalWeights* weights,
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
    for (int k = 0; k < patterns::RegionCount; ++k) {
      const patterns::Region& r = patterns::Regions[k];
      const int state = patterns::StateOf(r, q.own, q.other);
      s.states[k] = static_cast<std::uint32_t>(patterns::Classes[r.cls].offset +
                                               std::min(state, patterns::Mirror(r.cls, state)));
    }
    s.scalars = ScalarsOf(q);
    s.empties = q.emptyCount();
    s.label = label;
    s.heldOut = game % 10 == 9;
    s.position = q;
    out.push_back(s);
  }
  return out;
}

double Predict(const Sample& s, const std::vector<double>& x) {
  double v = 0;
  for (const std::uint32_t i : s.states) v += x[i];
  for (int i = 0; i < Scalars::Count; ++i) v += x[patterns::TableSize + i] * s.scalars[i];
  return v;
}

template <class F>
void AddRow(const Sample& s, double r, std::vector<double>& g, F&& weightOf) {
  for (const std::uint32_t i : s.states) g[i] += r * weightOf(i);
  for (int i = 0; i < Scalars::Count; ++i) g[patterns::TableSize + i] += r * s.scalars[i];
}

// (A^T A + ridge) x = A^T y for one phase's samples, in discs.
std::vector<double> Fit(const std::vector<const Sample*>& rows, const Options& o) {
  const auto n = static_cast<std::size_t>(kUnknowns);
  std::vector<double> diag(n, o.ridge), b(n, 0.0);
  for (const Sample* s : rows) {
    for (const std::uint32_t i : s->states) diag[i] += 1;
    for (int i = 0; i < Scalars::Count; ++i) diag[patterns::TableSize + i] += s->scalars[i] * s->scalars[i];
    AddRow(*s, s->label, b, [](std::uint32_t) { return 1.0; });
  }
  // Applies A^T A + ridge.
  const auto apply = [&](const std::vector<double>& v) {
    std::vector<double> out(n, 0.0);
    for (const Sample* s : rows) AddRow(*s, Predict(*s, v), out, [](std::uint32_t) { return 1.0; });
    for (std::size_t i = 0; i < n; ++i) out[i] += o.ridge * v[i];
    return out;
  };
  std::vector<double> x(n, 0.0), r = b, z(n), p(n);
  for (std::size_t i = 0; i < n; ++i) z[i] = r[i] / diag[i];
  p = z;
  double rz = 0;
  for (std::size_t i = 0; i < n; ++i) rz += r[i] * z[i];
  for (int step = 0; step < o.steps && rz > 0; ++step) {
    const std::vector<double> q = apply(p);
    double pq = 0;
    for (std::size_t i = 0; i < n; ++i) pq += p[i] * q[i];
    if (pq <= 0) break;
    const double alpha = rz / pq;
    for (std::size_t i = 0; i < n; ++i) {
      x[i] += alpha * p[i];
      r[i] -= alpha * q[i];
      z[i] = r[i] / diag[i];
    }
    double next = 0;
    for (std::size_t i = 0; i < n; ++i) next += r[i] * z[i];
    const double beta = next / rz;
    rz = next;
    for (std::size_t i = 0; i < n; ++i) p[i] = z[i] + beta * p[i];
  }
  return x;
}

std::int16_t Hundredths(double discs) {
  return static_cast<std::int16_t>(std::clamp<long>(std::lround(discs * DiscScore), -32000, 32000));
}

// The weights of each phase's solution, every state given its class's
// shared weight: per phase and class, the step is the least whole number of
// hundredths that takes the class's largest weight within a signed byte,
// and each weight the nearest number of steps.
void Store(const std::array<std::vector<double>, PhaseCount>& x, EvalWeights& w) {
  for (int ph = 0; ph < PhaseCount; ++ph) {
    for (int cls = 0; cls < patterns::ClassCount; ++cls) {
      const int offset = patterns::Classes[cls].offset;
      const int count = patterns::Pow3(patterns::Classes[cls].cells);
      double largest = 0;
      for (int s = 0; s < count; ++s) largest = std::max(largest, std::abs(x[ph][offset + s]));
      const long scale = std::clamp<long>(
          static_cast<long>(std::ceil(largest * DiscScore / 127.0 - 1e-9)), 1, 32000);
      w.scales[ph][cls] = static_cast<std::int16_t>(scale);
      for (int s = 0; s < count; ++s) {
        const double v = x[ph][offset + std::min(s, patterns::Mirror(cls, s))] * DiscScore;
        w.states[ph][offset + s] = static_cast<std::int8_t>(
            std::clamp<long>(std::lround(v / static_cast<double>(scale)), -127, 127));
      }
    }
    for (int i = 0; i < Scalars::Count; ++i) w.scalars[ph][i] = Hundredths(x[ph][patterns::TableSize + i]);
  }
}

// The options' table over the settings it fills.
std::vector<morvane::tools::OptionRow> Rows(Options& o) {
  using morvane::tools::StoreNumber;
  return {
      {"--seed", "N", "the seed of every game (1)", StoreNumber<std::uint64_t>(o.seed, 0, UINT64_MAX)},
      {"--games", "N", "self-play games a round (40000)", StoreNumber(o.games, 1, 10000000)},
      {"--rounds", "N", "rounds of play and fit (2)", StoreNumber(o.rounds, 1, 1000)},
      {"--exact", "E", "empty cells, 1..20, from which the solver plays (14)",
       StoreNumber(o.exact, 1, 20)},
      {"--threads", "T", "threads that play and fit (6)", StoreNumber(o.threads, 1, 256)},
      {"--ridge", "R", "the ridge added to the diagonal, above 0 (30)",
       [&o](std::string_view text) {
         double value = 0;
         const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
         if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
             value <= 0) {
           return false;
         }
         o.ridge = value;
         return true;
       }},
      {"--steps", "N", "conjugate-gradient steps of each fit (80)", StoreNumber(o.steps, 1, 1000000)},
      {"--out", "FILE", "where the weights are written (needed)", morvane::tools::StoreText(o.out)},
  };
}

// One round's self-play games, each game's samples in its own slot.
std::vector<std::vector<Sample>> PlayRound(const Options& o, int round, const EvalWeights* player) {
  std::vector<std::vector<Sample>> perGame(static_cast<std::size_t>(o.games));
  std::vector<std::thread> workers;
  for (int t = 0; t < o.threads; ++t) {
    workers.emplace_back([&, t] {
      TranspositionTable table(std::size_t{16} << 20);
      for (int g = t; g < o.games; g += o.threads) perGame[g] = PlayGame(o, round, g, player, table);
    });
  }
  for (std::thread& w : workers) w.join();
  return perGame;
}

using PhaseRows = std::array<std::vector<const Sample*>, PhaseCount>;
using PhaseFits = std::array<std::vector<double>, PhaseCount>;

// The samples fitted on (all but the held-out games'), by phase.
PhaseRows FittedRows(const std::vector<std::vector<Sample>>& perGame) {
  PhaseRows rows;
  for (const auto& game : perGame) {
    for (const Sample& s : game) {
      if (!s.heldOut) rows[PhaseOf(s.empties)].push_back(&s);
    }
  }
  return rows;
}

// Each phase's solution, the phases shared among the threads.
PhaseFits FitPhases(const PhaseRows& rows, const Options& o) {
  PhaseFits x;
  std::vector<std::thread> workers;
  for (int t = 0; t < o.threads; ++t) {
    workers.emplace_back([&, t] {
      for (int ph = t; ph < PhaseCount; ph += o.threads) x[ph] = Fit(rows[ph], o);
    });
  }
  for (std::thread& w : workers) w.join();
  return x;
}

// Prints, on stderr, the error on the held-out games in discs: of the fit,
// of its stored weights (whole steps), of the weights before, and of the
// disc difference alone.
void PrintRound(int round, const std::vector<std::vector<Sample>>& perGame, const PhaseRows& rows,
                const PhaseFits& x, const EvalWeights& stored, const EvalWeights& previous) {
  std::array<double, PhaseCount> errFit{}, errStored{}, errNow{}, errDiscs{};
  std::array<int, PhaseCount> held{};
  for (const auto& game : perGame) {
    for (const Sample& s : game) {
      if (!s.heldOut) continue;
      const int ph = PhaseOf(s.empties);
      const auto sq = [](double v) { return v * v; };
      errFit[ph] += sq(Predict(s, x[ph]) - s.label);
      errStored[ph] += sq(Evaluate(s.position, stored) / double{DiscScore} - s.label);
      errNow[ph] += sq(Evaluate(s.position, previous) / double{DiscScore} - s.label);
      errDiscs[ph] += sq(s.position.discDifference() - s.label);
      ++held[ph];
    }
  }
  // Each phase's empty cells, from the fewest to the most a position has.
  std::array<int, PhaseCount> lo{}, hi{};
  lo.fill(-1);
  for (int empties = 0; empties <= Position::Start().emptyCount(); ++empties) {
    const int ph = PhaseOf(empties);
    if (lo[ph] < 0) lo[ph] = empties;
    hi[ph] = empties;
  }
  std::fprintf(stderr, "round %d\n", round);
  std::fprintf(stderr, "phase empties  samples  held-out RMSE (discs): fitted  stored  %s  discs\n",
               round == 1 ? "committed" : " previous");
  for (int ph = 0; ph < PhaseCount; ++ph) {
    const double h = std::max(held[ph], 1);
    std::fprintf(stderr, "%5d  %2d-%2d  %8zu  %6d  %6.2f  %6.2f  %9.2f  %5.2f\n", ph, lo[ph], hi[ph],
                 rows[ph].size(), held[ph], std::sqrt(errFit[ph] / h), std::sqrt(errStored[ph] / h),
                 std::sqrt(errNow[ph] / h), std::sqrt(errDiscs[ph] / h));
  }
}

// Writes the weights to path; false when they could not be written.
bool WriteWeights(const EvalWeights& w, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&w), sizeof(EvalWeights));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  const std::vector<morvane::tools::OptionRow> rows = Rows(o);
  const morvane::tools::ParsedOptions parsed = morvane::tools::ParseOptions(argc, argv, rows);
  if (parsed.help) {
    std::fputs(morvane::tools::OptionUsage("tune_weights", rows).c_str(), stdout);
    return 0;
  }
  if (parsed.error || o.out.empty()) {
    std::fprintf(stderr, "tune_weights: %s\n%s", parsed.error ? parsed.error->c_str() : "--out is needed",
                 morvane::tools::OptionUsage("tune_weights", rows).c_str());
    return 2;
  }
  auto fitted = std::make_unique<EvalWeights>();
  auto previous = std::make_unique<EvalWeights>();
  for (int round = 1; round <= o.rounds; ++round) {
    const std::vector<std::vector<Sample>> perGame =
        PlayRound(o, round, round == 1 ? nullptr : fitted.get());
    *previous = round == 1 ? Weights() : *fitted;
    const PhaseRows phaseRows = FittedRows(perGame);
    const PhaseFits x = FitPhases(phaseRows, o);
    Store(x, *fitted);
    PrintRound(round, perGame, phaseRows, x, *fitted, *previous);
  }
  if (!WriteWeights(*fitted, o.out)) {
    std::fprintf(stderr, "tune_weights: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("0x%016llXull\n",
              static_cast<unsigned long long>(Fnv1a({reinterpret_cast<const unsigned char*>(fitted.get()),
                                                     sizeof(EvalWeights)})));
  return 0;
}
