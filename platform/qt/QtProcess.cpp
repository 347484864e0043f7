#include "platform/qt/QtProcess.h"

#include <QStringList>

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

bool QtProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
  stop();
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  stopping_ = false;
  process_.start(QString::fromStdString(program), list);
  return process_.waitForStarted(kStartWaitMs);
}

bool QtProcess::running() const { return process_.state() != QProcess::NotRunning; }

void QtProcess::stop() {
  if (process_.state() == QProcess::NotRunning) return;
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
