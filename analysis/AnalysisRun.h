#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Analysis.h"

namespace morvane {

// One analysis of a record on threads of its own. Progress and the result
// come back on the thread of the receiver object, through its event loop;
// cancel() (and the destructor) stop the threads and wait for them, and
// nothing arrives from a run cancelled so.
class AnalysisRun {
 public:
  using Progress = std::function<void(int done, int total)>;
  using Done = std::function<void(const std::vector<engine::Analysis::Move>& moves)>;

  AnalysisRun(QObject* receiver, Progress progress, Done done);
  ~AnalysisRun();
  AnalysisRun(const AnalysisRun&) = delete;
  AnalysisRun& operator=(const AnalysisRun&) = delete;

  void start(const engine::Analysis::Record& record, const engine::Analysis::Options& options);
  void cancel();
  bool running() const { return running_; }

 private:
  QPointer<QObject> receiver_;
  Progress progress_;
  Done done_;
  std::thread thread_;
  std::atomic<bool> cancel_{false};
  // Which start a message belongs to: one of an earlier start is dropped.
  std::shared_ptr<std::atomic<int>> current_ = std::make_shared<std::atomic<int>>(0);
  bool running_ = false;
};

}  // namespace morvane
