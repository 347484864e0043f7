#pragma once

#include "platform/Control.h"

namespace morvane {

// A control of a window nobody sees: it only remembers whether it is shown.
class MemoryControl : public Control {
 public:
  void setVisible(bool visible) override { visible_ = visible; }
  bool visible() const override { return visible_; }

 private:
  bool visible_ = false;
};

}  // namespace morvane
