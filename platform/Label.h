#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Control.h"

namespace morvane {

// A transparent label of the main window.
class Label : public Control {
 public:
  virtual void setCaption(const std::string& caption) = 0;
  virtual std::string caption() const = 0;
  virtual void setTextColor(Color c) = 0;
  virtual Color textColor() const = 0;
};

}  // namespace morvane
