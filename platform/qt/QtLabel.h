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
  // Its box and its face zoom times their client size, from 1.
  void setZoom(int zoom);

  // Where a label sets its line in a box of the given height: at the top, or
  // centred when the face's line is taller than the box, so that the glyphs,
  // which leave part of that line unused, stay inside.
  static Qt::Alignment VerticalPlace(const QFont& font, int boxHeight);

 private:
  void fit();

  QPointer<QLabel> label_;
  QRect rect_;
  double points_;
  Qt::Alignment alignment_;
  int zoom_ = 1;
  std::string caption_;
  Color color_;
  bool sizeToText_;
  bool visible_;
};

}  // namespace morvane
