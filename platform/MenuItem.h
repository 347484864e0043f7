#pragma once

#include <string>

#include "platform/Control.h"

namespace morvane {

class MenuItem : public Control {
 public:
  virtual void setEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
  virtual void setChecked(bool checked) = 0;
  virtual bool checked() const = 0;
  // The item's text, with "&" before its access key.
  virtual void setCaption(const std::string& caption) = 0;
  virtual std::string caption() const = 0;
};

}  // namespace morvane
