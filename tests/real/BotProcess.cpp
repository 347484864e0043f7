/*
 * Starts a program with its stdout on a pipe and turns what it prints into timestamped lines.
 * Reading happens in readSome on the caller's own thread, so output is taken in only while
 * waitFor, wait or poll runs. waitFor searches from a cursor kept between calls, and wait records
 * the exit status that tells signal and the destructor the process is already reaped.
 */
#include "tests/real/BotProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace morvane {

BotProcess::BotProcess(const std::vector<std::string>& argv) {
  int fds[2];
  // Close-on-exec shuts both pipe ends in the child at exec; the copy dup2 makes on stdout stays
  // open.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    // Its own process group, so that a kill reaches nothing else.
    ::setpgid(0, 0);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  fd_ = fds[0];
  ::fcntl(fd_, F_SETFL, O_NONBLOCK);
}

BotProcess::~BotProcess() {
  // Once reaped, the process number may belong to another process, so the kill needs an unset
  // status_.
  if (!status_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (fd_ >= 0) ::close(fd_);
}

bool BotProcess::readSome(int timeoutMs) {
  if (eof_) return false;
  pollfd p{fd_, POLLIN, 0};
  // True does not promise new lines, only that the end of output has not been met.
  if (::poll(&p, 1, timeoutMs) <= 0) return true;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n == 0) {
      eof_ = true;
      return false;
    }
    if (n < 0) return true;
    const auto now = Clock::now();
    partial_.append(buffer, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos;
         start = end + 1) {
      lines_.push_back({partial_.substr(start, end - start), now});
    }
    // Text after the last newline stays in partial_ for a later read to complete.
    partial_.erase(0, start);
  }
}

std::optional<BotProcess::Line> BotProcess::waitFor(const std::regex& pattern,
                                                    std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    for (; cursor_ < lines_.size(); ++cursor_) {
      if (std::regex_search(lines_[cursor_].text, pattern)) return lines_[cursor_++];
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    if (!readSome(static_cast<int>(left.count()))) {
      // The read that met the end may have added lines first.
      for (; cursor_ < lines_.size(); ++cursor_) {
        if (std::regex_search(lines_[cursor_].text, pattern)) return lines_[cursor_++];
      }
      return std::nullopt;
    }
  }
}

void BotProcess::signal(int sig) {
  if (!status_) ::kill(pid_, sig);
}

std::optional<int> BotProcess::wait(std::chrono::milliseconds timeout) {
  if (status_) return status_;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // A process ended by signal 9 gives 128 + 9 = 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      // The rest of its output, up to the end of the pipe.
      for (int i = 0; i < 100 && readSome(10);) ++i;
      return status_;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    // Draining while waiting keeps a full pipe from blocking the child.
    readSome(10);
  }
}

}  // namespace morvane
