#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "engine/Engine.h"

namespace morvane::engine {

// The nodes a search has spent and whether it must stop: at the node limit,
// or, in a search without one, at the deadline read from the time source.
class Budget {
 public:
  // deadline 0: none; with a node limit the deadline is ignored. With
  // `halt`, the search also stops once another thread sets it (read every
  // 1024 nodes).
  Budget(std::int64_t nodeLimit, std::int64_t deadline, TimeSource& time,
         const std::atomic<bool>* halt = nullptr)
      : nodeLimit_(nodeLimit), deadline_(nodeLimit > 0 ? 0 : deadline), time_(time), halt_(halt) {
    if (deadline_ > 0) start_ = time_.nowMicroseconds();
    nextCheck_ = nextCheckAfter(0);
  }

  // Counts one node; true when the search must unwind.
  bool spend() {
    if (++nodes_ < nextCheck_) return false;
    return check();
  }
  bool stopped() const { return stopped_; }
  std::int64_t nodes() const { return nodes_; }
  // The share of the budget spent so far, 0 to 1; 0 without a budget.
  double used() const {
    if (nodeLimit_ > 0) return static_cast<double>(nodes_) / static_cast<double>(nodeLimit_);
    if (deadline_ > start_) {
      return static_cast<double>(time_.nowMicroseconds() - start_) /
             static_cast<double>(deadline_ - start_);
    }
    return 0;
  }

 private:
  // The node limit, the deadline every 4096 nodes, the halt flag every 1024.
  bool check() {
    if (nodeLimit_ > 0 && nodes_ >= nodeLimit_) stopped_ = true;
    if (deadline_ > 0 && (nodes_ & 4095) == 0 && time_.nowMicroseconds() >= deadline_) {
      stopped_ = true;
    }
    if (halt_ && (nodes_ & 1023) == 0 && halt_->load(std::memory_order_relaxed)) stopped_ = true;
    // Once stopped, every node comes here.
    nextCheck_ = stopped_ ? 0 : nextCheckAfter(nodes_);
    return stopped_;
  }
  // The first count after `nodes` at which check() has something to do.
  std::int64_t nextCheckAfter(std::int64_t nodes) const {
    std::int64_t next = INT64_MAX;
    if (nodeLimit_ > 0) next = std::max(nodeLimit_, nodes + 1);
    if (deadline_ > 0) next = std::min(next, (nodes | 4095) + 1);
    if (halt_) next = std::min(next, (nodes | 1023) + 1);
    return next;
  }

  std::int64_t nodeLimit_;
  std::int64_t deadline_;
  TimeSource& time_;
  const std::atomic<bool>* halt_;
  std::int64_t start_ = 0;
  std::int64_t nodes_ = 0;
  std::int64_t nextCheck_ = 0;
  bool stopped_ = false;
};

}  // namespace morvane::engine
