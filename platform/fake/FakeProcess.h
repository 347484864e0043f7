#pragma once

#include <string>
#include <vector>

#include "platform/Process.h"

namespace morvane {

// The helper program for tests: records what was started and stopped; a
// test makes the start fail or the program end by itself.
class FakeProcess : public Process {
 public:
  void setEvents(ProcessEvents* events) override { events_ = events; }
  bool start(const std::string& program, const std::vector<std::string>& arguments,
             int passed) override {
    if (running_) stop();
    passed_ = passed;
    if (failStart_) return false;
    program_ = program;
    arguments_ = arguments;
    running_ = true;
    ++starts_;
    return true;
  }
  bool running() const override { return running_; }
  void stop() override {
    if (running_) ++stops_;
    running_ = false;
  }

  void setFailStart(bool fail) { failStart_ = fail; }
  // The program ends by itself: the window hears of it.
  void finish() {
    running_ = false;
    if (events_ != nullptr) events_->process_Finished();
  }

  const std::string& program() const { return program_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  // The value that follows option in the last start's arguments; empty when
  // it is not there.
  std::string argument(const std::string& option) const {
    for (std::size_t i = 0; i + 1 < arguments_.size(); ++i) {
      if (arguments_[i] == option) return arguments_[i + 1];
    }
    return {};
  }
  // The descriptor handed to the last start, -1 for none.
  int passed() const { return passed_; }
  int starts() const { return starts_; }
  int stops() const { return stops_; }

 private:
  ProcessEvents* events_ = nullptr;
  bool failStart_ = false;
  bool running_ = false;
  std::string program_;
  std::vector<std::string> arguments_;
  int passed_ = -1;
  int starts_ = 0;
  int stops_ = 0;
};

}  // namespace morvane
