#pragma once

#include <string>

#include "platform/Label.h"

namespace morvane {

class FakeLabel : public Label {
 public:
  explicit FakeLabel(bool visible = false, Color textColor = 0xFFFFFF)
      : visible_(visible), textColor_(textColor) {}

  void setVisible(bool visible) override { visible_ = visible; }
  bool visible() const override { return visible_; }
  void setCaption(const std::string& caption) override { caption_ = caption; }
  std::string caption() const override { return caption_; }
  void setTextColor(Color c) override { textColor_ = c; }
  Color textColor() const override { return textColor_; }

 private:
  bool visible_;
  std::string caption_;
  Color textColor_;
};

}  // namespace morvane
