#pragma once

#include <string>

#include "platform/Label.h"

namespace morvane {

// A label of a window nobody sees: it remembers what it was given.
class MemoryLabel : public Label {
 public:
  void setVisible(bool visible) override { visible_ = visible; }
  bool visible() const override { return visible_; }
  void setCaption(const std::string& caption) override { caption_ = caption; }
  std::string caption() const override { return caption_; }
  void setTextColor(Color c) override { color_ = c; }
  Color textColor() const override { return color_; }

 private:
  bool visible_ = false;
  std::string caption_;
  Color color_ = 0;
};

}  // namespace morvane
