#pragma once

#include <QWidget>

#include "platform/FormEvents.h"
#include "platform/qt/QtSurface.h"

namespace morvane {

// The main window's client area: shows the screen surface, scaled by whole
// factors on dense screens, and hands pointer events and exposes to the
// window's handlers in client pixels.
class QtClientArea : public QWidget {
  Q_OBJECT

 public:
  QtClientArea(QtSurface& screen, QWidget* parent = nullptr);

  void setEvents(FormEvents* events) { events_ = events; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void screenChanged();

  QtSurface& screen_;
  FormEvents* events_ = nullptr;
  // A repaint asked for because the program drew on the screen, not an
  // expose: it shows the surface without the Paint handler.
  bool ownUpdate_ = false;
  bool inPaintHandler_ = false;
};

}  // namespace morvane
