#include "engine/Evaluation.h"

namespace morvane::engine {

int Evaluate(const Position& p) {
  const int mobility = PopCount(p.legalMoves()) - PopCount(Position::MovesOf(p.other, p.own));
  return 4 * DiscScore * mobility / 4 + 10 * p.discDifference();
}

}  // namespace morvane::engine
