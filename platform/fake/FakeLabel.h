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
    if (changed && onVisibilityChange_) onVisibilityChange_();
  }
  bool visible() const override { return visible_; }
  // Called when the label appears or goes, as the window exposes the place
  // it covers.
  void setOnVisibilityChange(std::function<void()> f) { onVisibilityChange_ = std::move(f); }
  void setCaption(const std::string& caption) override { caption_ = caption; }
  std::string caption() const override { return caption_; }
  void setTextColor(Color c) override { textColor_ = c; }
  Color textColor() const override { return textColor_; }

 private:
  bool visible_;
  std::function<void()> onVisibilityChange_;
  std::string caption_;
  Color textColor_;
};

}  // namespace morvane
