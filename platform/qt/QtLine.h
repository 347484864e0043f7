#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Color.h"
#include "platform/Control.h"

namespace morvane {

// A one-pixel line of the main window: a widget filled with its colour,
// transparent to the mouse.
class QtLine : public Control {
 public:
  // The line from (x1, y1) to (x2, y2), horizontal or vertical, both ends
  // included.
  QtLine(QWidget* parent, int x1, int y1, int x2, int y2, Color colour, bool visible);

  void setVisible(bool visible) override;
  bool visible() const override { return visible_; }

  QWidget* widget() const { return line_; }
  // Its place zoom times its client place, from 1.
  void setZoom(int zoom);

 private:
  QPointer<QWidget> line_;
  QRect rect_;
  bool visible_;
};

}  // namespace morvane
