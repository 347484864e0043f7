#include "platform/qt/QtClientArea.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/qt/FrameLog.h"
#include "platform/qt/VirtualKeys.h"

namespace morvane {

QtClientArea::QtClientArea(QtSurface& screen, QWidget* parent) : QWidget(parent), screen_(screen) {
  setFixedSize(screen.width(), screen.height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  screen_.setChangeCallback([this](const QRect& changed) { screenChanged(changed); });
}

QPoint QtClientArea::pixelAt(const QPointF& position) {
  return QPoint(static_cast<int>(std::floor(position.x())),
                static_cast<int>(std::floor(position.y())));
}

void QtClientArea::screenChanged(const QRect& changed) { update(changed); }

void QtClientArea::showEvent(QShowEvent* /*event*/) { exposed_ = true; }

void QtClientArea::paintEvent(QPaintEvent* event) {
  if (exposed_) {
    exposed_ = false;
    // What the handler draws asks for its own repaint as well; drawn before
    // this paint, the part inside this paint's region shows now.
    if (events_ != nullptr) events_->Form_Paint();
  }
  QPainter painter(this);
  for (const QRect& block : event->region()) showBlock(painter, block & rect());
  FrameLog::instance().shown();
}

void QtClientArea::showBlock(QPainter& painter, const QRect& block) {
  if (block.isEmpty()) return;
  const QImage& image = screen_.image();
  // A clip of one rectangle keeps the raster engine on its plain copy and
  // scale loops, which run on this thread.
  painter.setClipRect(block);
  // The picture behind the painter is the backing store's; a block in
  // another format is converted first, so that the paint is a copy.
  QImage::Format target = image.format();
  const QPaintDevice* device = painter.paintEngine()->paintDevice();
  if (device != nullptr && device->devType() == QInternal::Image) {
    target = static_cast<const QImage*>(device)->format();
  }
  const bool compatible = target == image.format() || target == QImage::Format_ARGB32 ||
                          target == QImage::Format_ARGB32_Premultiplied;
  if (devicePixelRatioF() == 1.0) {
    if (compatible) {
      painter.drawImage(block.topLeft(), image, block);
    } else {
      painter.drawImage(block.topLeft(), image.copy(block).convertToFormat(target));
    }
    return;
  }
  // A whole factor: every client pixel a square block of device pixels.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (compatible) {
    painter.drawImage(QRectF(block), image, QRectF(block));
  } else {
    painter.drawImage(QRectF(block), image.copy(block).convertToFormat(target));
  }
}

void QtClientArea::mousePressEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = pixelAt(event->position());
  events_->Form_MouseDown(VirtualKeys::ButtonBits(event->button()),
                          VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

void QtClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = pixelAt(event->position());
  events_->Form_MouseUp(VirtualKeys::ButtonBits(event->button()),
                        VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

void QtClientArea::mouseMoveEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = pixelAt(event->position());
  events_->Form_MouseMove(VirtualKeys::ButtonBits(event->buttons()),
                          VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

}  // namespace morvane
