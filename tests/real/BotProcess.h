#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace morvane {

// A child process whose stdout lines are read with deadlines: the bot, or
// the bot behind a prefix such as "ip netns exec <name>". Killed and reaped
// when the object goes.
class BotProcess {
 public:
  using Clock = std::chrono::steady_clock;

  struct Line {
    std::string text;
    Clock::time_point time;  // when this side read it
  };

  explicit BotProcess(const std::vector<std::string>& argv);
  ~BotProcess();
  BotProcess(const BotProcess&) = delete;
  BotProcess& operator=(const BotProcess&) = delete;

  // The next line at or after the cursor that matches, read as it comes
  // until the timeout; the cursor moves past it. Nothing on timeout or end
  // of output.
  std::optional<Line> waitFor(const std::regex& pattern, std::chrono::milliseconds timeout);
  // Every line read so far.
  const std::vector<Line>& lines() const { return lines_; }
  // Moves the cursor to the end of what has been read.
  void skipRead() { cursor_ = lines_.size(); }

  void signal(int sig);
  pid_t pid() const { return pid_; }
  // The exit status (the signal number + 128 for a killed process), or
  // nothing when it is still running after the timeout.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  // Reads what is available without waiting.
  void poll() { readSome(0); }

 private:
  // Reads for up to timeoutMs; false at the end of output.
  bool readSome(int timeoutMs);

  pid_t pid_ = -1;
  int fd_ = -1;
  bool eof_ = false;
  std::optional<int> status_;
  std::string partial_;
  std::vector<Line> lines_;
  std::size_t cursor_ = 0;
};

}  // namespace morvane
