#pragma once

#include <string>

namespace morvane {

class Calendar {
 public:
  virtual ~Calendar() = default;
  // The local date as YYYY/MM/DD.
  virtual std::string dateText() = 0;
  // The local time as HH:MM:SS, 24-hour.
  virtual std::string timeText() = 0;
};

}  // namespace morvane
