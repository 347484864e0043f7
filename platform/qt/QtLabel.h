#pragma once

#include <QLabel>
#include <QPointer>

#include "platform/Label.h"

namespace morvane {

// A transparent label of the main window over a QLabel. Clicks pass through
// it to the client area below.
class QtLabel : public Label {
 public:
  // rect in client pixels; sizeToText keeps the height and fits the width to
  // the caption, from the left edge.
  QtLabel(QWidget* parent, const QRect& rect, double points, Qt::Alignment alignment,
          Color textColor, bool sizeToText, bool visible);

  void setVisible(bool visible) override;
  bool visible() const override { return visible_; }
  void setCaption(const std::string& caption) override;
  std::string caption() const override { return caption_; }
  void setTextColor(Color c) override;
  Color textColor() const override { return color_; }

  QLabel* widget() const { return label_; }

 private:
  void fit();

  QPointer<QLabel> label_;
  QRect rect_;  // the place the label was given
  std::string caption_;
  Color color_;
  bool sizeToText_;
  bool visible_;
};

}  // namespace morvane
