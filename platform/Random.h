#pragma once

namespace morvane {

class Random {
 public:
  virtual ~Random() = default;
  virtual void seedFromClock() = 0;
  // 0 or 1 with equal chance.
  virtual int coin() = 0;
};

}  // namespace morvane
