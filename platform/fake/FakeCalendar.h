/*
 * Hands out a date and a time of day as plain strings that stay fixed until a setter replaces
 * them, unchecked.
 */
#pragma once

#include <string>

#include "platform/Calendar.h"

namespace morvane {

class FakeCalendar : public Calendar {
 public:
  std::string dateText() override { return date_; }
  std::string timeText() override { return time_; }
  void setDateText(std::string date) { date_ = std::move(date); }
  void setTimeText(std::string time) { time_ = std::move(time); }

 private:
  std::string date_ = "2026/12/18";
  std::string time_ = "09:05:00";
};

}  // namespace morvane
