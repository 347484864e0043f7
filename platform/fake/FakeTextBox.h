#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/TextBox.h"

namespace morvane {

// A text box that tests type into. The maximum length limits typing only, as
// in the real box; setText() takes any text.
class FakeTextBox : public TextBox {
 public:
  void setVisible(bool visible) override {
    const bool changed = visible != visible_;
    visible_ = visible;
    if (changed && onVisibilityChange_) onVisibilityChange_();
  }
  bool visible() const override { return visible_; }
  // Called when the box appears or goes, as the window exposes the place it
  // covers.
  void setOnVisibilityChange(std::function<void()> f) { onVisibilityChange_ = std::move(f); }
  void setText(const std::string& text) override;
  std::string text() const override { return text_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }
  void setMaxLength(int length) override { maxLength_ = length; }
  int maxLength() const override { return maxLength_; }
  void selectAll() override { allSelected_ = true; }
  void setFocus() override { ++focusCount_; }

  // Types UTF-8 text at the end, replacing a whole selection first; stops at
  // the maximum length in characters. Nothing happens while disabled.
  void type(const std::string& text);
  // Deletes the character before the end, or the whole selection.
  void backspace();

  bool allSelected() const { return allSelected_; }
  int focusCount() const { return focusCount_; }

 private:
  bool visible_ = false;
  std::function<void()> onVisibilityChange_;
  bool enabled_ = true;
  std::string text_;
  int maxLength_ = 0;
  bool allSelected_ = false;
  int focusCount_ = 0;
};

}  // namespace morvane
