#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Label.h"

namespace morvane {

class FakeLabel : public Label {
 public:
  explicit FakeLabel(bool visible = false, Color textColor = 0xFFFFFF)
      : visible_(visible), textColor_(textColor) {}

  void setVisible(bool visible) override {
    const bool changed = visible != visible_;
    visible_ = visible;
    if (changed && onExpose_) onExpose_();
  }
  bool visible() const override { return visible_; }
  // Called when the window would draw the label's place again, over what
  // lies below it: it appears or goes, or its shown caption changes.
  void setOnExpose(std::function<void()> f) { onExpose_ = std::move(f); }
  void setCaption(const std::string& caption) override {
    const bool changed = caption != caption_;
    caption_ = caption;
    if (changed && visible_ && onExpose_) onExpose_();
  }
  std::string caption() const override { return caption_; }
  void setTextColor(Color c) override { textColor_ = c; }
  Color textColor() const override { return textColor_; }

 private:
  bool visible_;
  std::function<void()> onExpose_;
  std::string caption_;
  Color textColor_;
};

}  // namespace morvane
