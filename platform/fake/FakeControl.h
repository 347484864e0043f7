#pragma once

#include <functional>
#include <utility>

#include "platform/Control.h"

namespace morvane {

class FakeControl : public Control {
 public:
  explicit FakeControl(bool visible = false) : visible_(visible) {}
  void setVisible(bool visible) override {
    const bool changed = visible != visible_;
    visible_ = visible;
    if (changed && onExpose_) onExpose_();
  }
  bool visible() const override { return visible_; }
  // Called when the window would draw the control's place again: it appears
  // or goes.
  void setOnExpose(std::function<void()> f) { onExpose_ = std::move(f); }

 private:
  bool visible_;
  std::function<void()> onExpose_;
};

}  // namespace morvane
