/*
 * Runs one child process at a time, its input and output on the null device and its errors passed
 * through to this program's own. start() first stops a running child, and an exit reaches the
 * events only when stop() did not cause it.
 */
#include "platform/qt/QtProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <QStringList>
#include <functional>

namespace morvane {

QtProcess::QtProcess() {
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(&process_, &QProcess::finished, this, [this] { onFinished(); });
}

QtProcess::~QtProcess() {
  events_ = nullptr;
  stop();
}

bool QtProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                      int passed) {
  stop();
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  stopping_ = false;
  // Every descriptor of the program is closed on exec; the passed one is
  // opened up in the child alone, between its fork and its exec.
  process_.setChildProcessModifier(passed < 0 ? std::function<void()>() : [passed] {
    const int flags = ::fcntl(passed, F_GETFD);
    if (flags >= 0) ::fcntl(passed, F_SETFD, flags & ~FD_CLOEXEC);
  });
  process_.start(QString::fromStdString(program), list);
  const bool started = process_.waitForStarted(kStartWaitMs);
  // Closed here whether or not the start succeeded, so the caller must not use or close the
  // descriptor afterwards.
  if (passed >= 0) ::close(passed);
  return started;
}

bool QtProcess::running() const { return process_.state() != QProcess::NotRunning; }

void QtProcess::stop() {
  if (process_.state() == QProcess::NotRunning) return;
  // waitForFinished() can emit finished before it returns, so the flag must be set first for
  // onFinished() to keep quiet.
  stopping_ = true;
  process_.terminate();
  if (!process_.waitForFinished(kStopWaitMs)) {
    process_.kill();
    process_.waitForFinished(kStopWaitMs);
  }
  stopping_ = false;
}

void QtProcess::onFinished() {
  if (stopping_) return;
  if (events_ != nullptr) events_->process_Finished();
}

}  // namespace morvane
