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
    if (changed && onVisibilityChange_) onVisibilityChange_();
  }
  bool visible() const override { return visible_; }
  // Called when the control appears or goes, as the window exposes the
  // place it covers.
  void setOnVisibilityChange(std::function<void()> f) { onVisibilityChange_ = std::move(f); }

 private:
  bool visible_;
  std::function<void()> onVisibilityChange_;
};

}  // namespace morvane
