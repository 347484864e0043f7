#include "platform/qt/QtClientArea.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/VirtualKeys.h"

namespace morvane {

QtClientArea::QtClientArea(QtSurface& screen, QWidget* parent) : QWidget(parent), screen_(screen) {
  setFixedSize(screen.width(), screen.height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  screen_.setChangeCallback([this] { screenChanged(); });
}

void QtClientArea::screenChanged() {
  if (inPaintHandler_) return;  // the paint under way shows the change
  ownUpdate_ = true;
  update();
}

// Shown for the first time or again after being minimised: an expose, so
// the next repaint runs the Paint handler.
void QtClientArea::showEvent(QShowEvent* /*event*/) { ownUpdate_ = false; }

void QtClientArea::paintEvent(QPaintEvent* event) {
  if (!ownUpdate_ && events_ != nullptr) {
    inPaintHandler_ = true;
    for (const QRect& r : event->region()) events_->Form_Paint(r.x(), r.y(), r.width(), r.height());
    inPaintHandler_ = false;
  }
  ownUpdate_ = false;
  QPainter painter(this);
  // The device pixel ratio is a whole number (rounded at start-up), so this
  // is a nearest-neighbour scale by a whole factor.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, screen_.width(), screen_.height()), screen_.image());
}

void QtClientArea::mousePressEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = event->position().toPoint();
  events_->Form_MouseDown(VirtualKeys::ButtonBits(event->button()),
                          VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

void QtClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = event->position().toPoint();
  events_->Form_MouseUp(VirtualKeys::ButtonBits(event->button()),
                        VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

void QtClientArea::mouseMoveEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = event->position().toPoint();
  events_->Form_MouseMove(VirtualKeys::ButtonBits(event->buttons()),
                          VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

}  // namespace morvane
