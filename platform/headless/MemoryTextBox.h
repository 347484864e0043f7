#pragma once

#include <string>

#include "platform/TextBox.h"

namespace morvane {

// A text box of a window nobody sees: its text is what setText() gave it.
class MemoryTextBox : public TextBox {
 public:
  void setVisible(bool visible) override { visible_ = visible; }
  bool visible() const override { return visible_; }
  void setText(const std::string& text) override { text_ = text; }
  std::string text() const override { return text_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }
  void setMaxLength(int length) override { maxLength_ = length; }
  int maxLength() const override { return maxLength_; }
  void selectAll() override {}
  void setFocus() override {}

 private:
  bool visible_ = false;
  bool enabled_ = true;
  std::string text_;
  int maxLength_ = 0;
};

}  // namespace morvane
