#pragma once

#include <QRegion>
#include <QWidget>

#include "platform/FormEvents.h"
#include "platform/qt/QtSurface.h"

class QPainter;

namespace morvane {

// The main window's client area: shows the screen surface (its detailed
// copy, where it keeps one: QtSurface::setDetail) and hands pointer events
// and exposes to the window's handlers in client pixels. It repaints only
// the blocks of the surface that drawing changed, 1:1 at a scale factor of
// 1 and a detail as fine as the zoom, and otherwise each pixel of the
// picture as a square block of device pixels (WholeScale keeps the factor
// whole).
class QtClientArea : public QWidget {
  Q_OBJECT

 public:
  QtClientArea(QtSurface& screen, QWidget* parent = nullptr);

  void setEvents(FormEvents* events) { events_ = events; }

  // Each client pixel zoom x zoom logical pixels, from 1.
  void setZoom(int zoom);
  int zoom() const { return zoom_; }

  // The client pixel under a pointer position in logical coordinates: the
  // pixel whose block of device pixels holds it, at any scale factor and
  // zoom.
  static QPoint pixelAt(const QPointF& position, int zoom = 1);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void screenChanged(const QRect& changed);
  // Shows the block of the surface at its place in the painter's picture.
  void showBlock(QPainter& painter, const QRect& block);

  QtSurface& screen_;
  FormEvents* events_ = nullptr;
  int zoom_ = 1;
  // What drawing on the surface asked to repaint and no paint has shown yet.
  // The rest of a paint's region is an expose (a control shown, hidden or
  // redrawn over the client area) and runs the Paint handler there.
  QRegion ownDirty_;
  // Set by a show (the first, or after being minimised): the whole of the
  // next paint is an expose.
  bool shown_ = false;
  bool inPaintHandler_ = false;
};

}  // namespace morvane
