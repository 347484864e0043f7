/*
 * Runs the engine on a worker thread and posts progress and the result to the receiver's event
 * loop, each message tagged with its run's number. start() and cancel() raise that number, so
 * messages still queued from an earlier run do nothing when they arrive.
 */
#include "analysis/AnalysisRun.h"

#include <QMetaObject>

namespace morvane {

AnalysisRun::AnalysisRun(QObject* receiver, Progress progress, Done done)
    : receiver_(receiver), progress_(std::move(progress)), done_(std::move(done)) {}

AnalysisRun::~AnalysisRun() { cancel(); }

void AnalysisRun::start(const engine::Analysis::Record& record,
                        const engine::Analysis::Options& options) {
  // Joins the old thread first: assigning to a joinable std::thread would terminate the program.
  cancel();
  cancel_ = false;
  running_ = true;
  const int run = ++*current_;
  QObject* receiver = receiver_.data();
  thread_ = std::thread([this, record, options, run, receiver, current = current_] {
    const auto post = [&](std::function<void()> f) {
      QMetaObject::invokeMethod(
          receiver,
          [f = std::move(f), current, run] {
            // Checked before f touches this: the counter is shared, so it outlives an AnalysisRun
            // destroyed with messages still queued.
            if (current->load() == run) f();
          },
          Qt::QueuedConnection);
    };
    const auto moves = engine::Analysis::Run(record, options, cancel_, [&](int done, int total) {
      post([this, done, total] { progress_(done, total); });
    });
    if (moves) {
      post([this, moves = *moves] {
        running_ = false;
        done_(moves);
      });
    }
  });
}

void AnalysisRun::cancel() {
  ++*current_;
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
  running_ = false;
}

}  // namespace morvane
