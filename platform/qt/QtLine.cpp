/*
 * Shows a horizontal or vertical line as a filled child widget, keeping its unzoomed rectangle so
 * that each zoom is computed afresh from it.
 */
#include "platform/qt/QtLine.h"

#include <QPalette>
#include <algorithm>

#include "platform/qt/QtColors.h"

namespace morvane {

// The + 1 counts both ends: (3, 5) to (10, 5), in either order, gives x 3, y 5, width 8, height 1.
QtLine::QtLine(QWidget* parent, int x1, int y1, int x2, int y2, Color colour, bool visible)
    : line_(new QWidget(parent)),
      rect_(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1),
      visible_(visible) {
  setZoom(1);
  QPalette palette = line_->palette();
  palette.setColor(QPalette::Window, QtColors::toQColor(colour));
  line_->setPalette(palette);
  line_->setAutoFillBackground(true);
  line_->setAttribute(Qt::WA_TransparentForMouseEvents);
  line_->setVisible(visible);
}

void QtLine::setZoom(int zoom) {
  if (line_) {
    line_->setGeometry(rect_.x() * zoom, rect_.y() * zoom, rect_.width() * zoom,
                       rect_.height() * zoom);
  }
}

void QtLine::setVisible(bool visible) {
  visible_ = visible;
  if (line_) line_->setVisible(visible);
}

}  // namespace morvane
