#pragma once

#include "platform/Control.h"

namespace morvane {

class FakeControl : public Control {
 public:
  explicit FakeControl(bool visible = false) : visible_(visible) {}
  void setVisible(bool visible) override { visible_ = visible; }
  bool visible() const override { return visible_; }

 private:
  bool visible_;
};

}  // namespace morvane
