#pragma once

namespace morvane::tournament {

// A share with its 95% confidence interval, all as fractions 0..1.
struct Interval {
  double share = 0;
  double low = 0;
  double high = 1;
};

// The Wilson score interval for k successes in n trials at the normal
// quantile z (1.959964 for 95%). With no trials: share 0, interval 0..1.
Interval Wilson(int k, int n, double z = 1.959964);

}  // namespace morvane::tournament
