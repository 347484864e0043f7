#pragma once

#include <string>
#include <vector>

namespace morvane {

class ProcessEvents;

// A helper program that the window starts and ends: one at a time.
class Process {
 public:
  virtual ~Process() = default;

  virtual void setEvents(ProcessEvents* events) = 0;
  // Starts program with the arguments, after stopping one that still runs.
  // False when it cannot be started. Its output is discarded, its errors go
  // to the window's own error output. A passed descriptor (not -1) is
  // inherited by the program under the same number, by no other, and closed
  // here once the start has succeeded or failed.
  virtual bool start(const std::string& program, const std::vector<std::string>& arguments,
                     int passed) = 0;
  virtual bool running() const = 0;
  // Asks the program to end and, if it has not ended shortly after, kills it.
  // No ProcessEvents call follows for a program stopped so.
  virtual void stop() = 0;
};

// What the window hears of the program it started.
class ProcessEvents {
 public:
  virtual ~ProcessEvents() = default;
  // The program ended by itself (not by stop()).
  virtual void process_Finished() = 0;
};

}  // namespace morvane
