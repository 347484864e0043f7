/*
 * Computes a share and its interval in closed form, with both ends held within 0..1.
 */
#include "tools/tournament/Interval.h"

#include <algorithm>
#include <cmath>

namespace morvane::tournament {

Interval Wilson(int k, int n, double z) {
  if (n <= 0) return {};
  const double nn = n;
  const double p = static_cast<double>(k) / nn;
  const double z2 = z * z;
  const double denominator = 1 + z2 / nn;
  const double centre = (p + z2 / (2 * nn)) / denominator;
  // For 5 of 10, centre is 0.5 and half about 0.263: roughly 0.237..0.763.
  const double half = z / denominator * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn));
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace morvane::tournament
