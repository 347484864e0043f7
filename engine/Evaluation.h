#pragma once

#include <array>
#include <cstdint>

#include "engine/Patterns.h"
#include "engine/Position.h"

namespace morvane::engine {

// Scores are in hundredths of a disc, for the player to move.
inline constexpr int DiscScore = 100;

// The evaluation's weights fall into phases by the number of empty cells.
inline constexpr int PhaseCount = 12;
constexpr int PhaseOf(int empties) {
  const int phase = (84 - empties) / 7;
  return phase < 0 ? 0 : (phase >= PhaseCount ? PhaseCount - 1 : phase);
}

// The evaluation is a sum, by phase, of one weight for the state of each
// region of engine/Patterns.h and a weight for each scalar below. A state's
// weight is a signed byte in steps of its class's scale, so that a phase's
// table (163 KiB) stays in the core's second-level cache; the scales and
// the scalars' weights are in hundredths of a disc. tools/tune_weights
// gives a state and its mirror image one weight.
struct Scalars {
  enum Index {
    Parity,  // +1 when the player to move would place last, else -1
    Count
  };
};

struct EvalWeights {
  std::int8_t states[PhaseCount][patterns::TableSize];
  std::int16_t scales[PhaseCount][patterns::ClassCount];
  std::int16_t scalars[PhaseCount][Scalars::Count];
};

// The states of the regions, one 16-bit lane each in the order of
// patterns::Regions; the lanes past the regions are always 0. The row
// fills whole 256-bit registers, so that a move adds to it register by
// register.
inline constexpr int StateLanes = (patterns::RegionCount + 15) / 16 * 16;
struct alignas(32) StateRow {
  std::array<std::uint16_t, StateLanes> lanes{};
  std::uint16_t operator[](int region) const { return lanes[static_cast<std::size_t>(region)]; }
  bool operator==(const StateRow&) const = default;
};

// The state of every region of a position, as each player sees it: `mover`
// for the player to move (own discs digit 1), `waiting` for the other.
// A search keeps them along its line and updates them move by move.
struct RegionStates {
  StateRow mover{};
  StateRow waiting{};

  // From the discs, gathering each region's cells at once.
  static RegionStates Of(const Position& p);
  // After a placement at bit turning `turned`, as Position::played.
  RegionStates played(int bit, Bits turned) const;
  // The mover's states after that placement, seen by the next player: the
  // part of played() that an evaluation of the child reads.
  StateRow next(int bit, Bits turned) const;
  RegionStates passed() const { return {waiting, mover}; }
  bool operator==(const RegionStates&) const = default;
};

// The committed weights, linked in by engine/EvalWeights.cpp; inline, so
// that a leaf's evaluation makes no call for them.
extern "C" const unsigned char morvane_eval_weights_begin[];
inline const EvalWeights& Weights() {
  return *reinterpret_cast<const EvalWeights*>(morvane_eval_weights_begin);
}

// The scalar features of a position, for the player to move.
std::array<int, Scalars::Count> ScalarsOf(const Position& p);

// The static estimate of a position's final disc difference.
int Evaluate(const Position& p);
int Evaluate(const Position& p, const EvalWeights& weights);
// The same from the region states of p's player to move.
int Evaluate(const StateRow& mover, const Position& p, const EvalWeights& weights = Weights());
// Evaluate(states.next(bit, turned), child): the child after that
// placement from the states of its parent.
int EvaluateNext(const RegionStates& states, int bit, Bits turned, const Position& child,
                 const EvalWeights& weights = Weights());
// The same sum, reading each region cell by cell: the reference for the
// fast form above.
int EvaluateSlowly(const Position& p, const EvalWeights& weights);

}  // namespace morvane::engine
