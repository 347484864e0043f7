#pragma once

#include <cstdint>

#include "engine/Engine.h"

namespace morvane::engine {

// The nodes a search has spent and whether it must stop: at the node limit,
// or, in a search without one, at the deadline read from the time source.
class Budget {
 public:
  Budget(std::int64_t nodeLimit, std::int64_t deadline, TimeSource& time)
      : nodeLimit_(nodeLimit), deadline_(nodeLimit > 0 ? 0 : deadline), time_(time) {}

  // Counts one node; true when the search must unwind.
  bool spend() {
    ++nodes_;
    if (nodeLimit_ > 0 && nodes_ >= nodeLimit_) stopped_ = true;
    if (deadline_ > 0 && (nodes_ & 4095) == 0 && time_.nowMicroseconds() >= deadline_) {
      stopped_ = true;
    }
    return stopped_;
  }
  bool stopped() const { return stopped_; }
  std::int64_t nodes() const { return nodes_; }
  // Microseconds left before the deadline; a large figure when none.
  std::int64_t remaining() const {
    return deadline_ > 0 ? deadline_ - time_.nowMicroseconds() : std::int64_t{1} << 50;
  }

 private:
  std::int64_t nodeLimit_;
  std::int64_t deadline_;
  TimeSource& time_;
  std::int64_t nodes_ = 0;
  bool stopped_ = false;
};

}  // namespace morvane::engine
