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
    if (!visible) preedit_.clear();
    if (changed && onExpose_) onExpose_();
  }
  bool visible() const override { return visible_; }
  // Called when the window would draw the box's place again, over what lies
  // below its frame: it appears or goes, or while shown its text or its
  // enabled state changes.
  void setOnExpose(std::function<void()> f) { onExpose_ = std::move(f); }
  void setText(const std::string& text) override;
  std::string text() const override { return text_; }
  void setEnabled(bool enabled) override {
    const bool changed = enabled != enabled_;
    enabled_ = enabled;
    if (!enabled) preedit_.clear();
    if (changed && visible_ && onExpose_) onExpose_();
  }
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

  // An input method's composition: the preedit text shows in the box but is
  // not its text; new text, hiding or disabling the box ends it. compose()
  // starts or changes it (nothing while disabled);
  // commitComposition() ends it and types the preedit as it stands, as the
  // input method's Enter does; cancelComposition() ends it and drops the
  // preedit, as its Esc does.
  void compose(const std::string& preedit);
  void commitComposition();
  void cancelComposition();
  bool composing() const { return !preedit_.empty(); }
  const std::string& preedit() const { return preedit_; }

  bool allSelected() const { return allSelected_; }
  int focusCount() const { return focusCount_; }

 private:
  bool visible_ = false;
  std::function<void()> onExpose_;
  bool enabled_ = true;
  std::string text_;
  std::string preedit_;
  int maxLength_ = 0;
  bool allSelected_ = false;
  int focusCount_ = 0;
};

}  // namespace morvane
