/*
 * Supplies the current local date and time as text through the Calendar interface.
 */
#pragma once

#include "platform/Calendar.h"

namespace morvane {

class QtCalendar : public Calendar {
 public:
  std::string dateText() override;
  std::string timeText() override;
};

}  // namespace morvane
