#pragma once

#include <string>

#include "platform/Control.h"

namespace morvane {

// A single-line text box.
class TextBox : public Control {
 public:
  virtual void setText(const std::string& text) = 0;
  virtual std::string text() const = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
  // In characters; 0 for no limit.
  virtual void setMaxLength(int length) = 0;
  virtual int maxLength() const = 0;
  virtual void selectAll() = 0;
  virtual void setFocus() = 0;
};

}  // namespace morvane
