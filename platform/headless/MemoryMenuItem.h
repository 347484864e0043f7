#pragma once

#include "platform/MenuItem.h"

namespace morvane {

// A menu item of a window nobody sees. The flow reads back what it set
// (a command chosen during an animation runs only if still enabled).
class MemoryMenuItem : public MenuItem {
 public:
  explicit MemoryMenuItem(bool visible = true, bool enabled = true)
      : visible_(visible), enabled_(enabled) {}

  void setVisible(bool visible) override { visible_ = visible; }
  bool visible() const override { return visible_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }
  void setChecked(bool checked) override { checked_ = checked; }
  bool checked() const override { return checked_; }
  void setCaption(const std::string& caption) override { caption_ = caption; }
  std::string caption() const override { return caption_; }

 private:
  bool visible_;
  bool enabled_;
  bool checked_ = false;
  std::string caption_;
};

}  // namespace morvane
