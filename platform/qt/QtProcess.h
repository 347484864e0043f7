#pragma once

#include <QObject>
#include <QProcess>

#include "platform/Process.h"

namespace morvane {

// The helper program over QProcess.
class QtProcess : public QObject, public Process {
  Q_OBJECT

 public:
  // How long stop() waits for the program to end before it kills it.
  static constexpr int kStopWaitMs = 2000;
  static constexpr int kStartWaitMs = 5000;

  QtProcess();
  ~QtProcess() override;

  void setEvents(ProcessEvents* events) override { events_ = events; }
  bool start(const std::string& program, const std::vector<std::string>& arguments,
             int passed) override;
  bool running() const override;
  void stop() override;

 private:
  void onFinished();

  ProcessEvents* events_ = nullptr;
  QProcess process_;
  bool stopping_ = false;
};

}  // namespace morvane
