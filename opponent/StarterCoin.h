#pragma once

#include "platform/Random.h"

namespace morvane {

// The random numbers of the opponent's window, with the coin that decides
// who moves first fixed when the command line says who does.
class StarterCoin : public Random {
 public:
  explicit StarterCoin(Random& fair) : fair_(fair) {}
  // 0 or 1 for every coin from now on; -1 for the fair coin.
  void fix(int coin) { fixed_ = coin; }
  void seedFromClock() override { fair_.seedFromClock(); }
  int coin() override { return fixed_ == 0 || fixed_ == 1 ? fixed_ : fair_.coin(); }

 private:
  Random& fair_;
  int fixed_ = -1;
};

}  // namespace morvane
