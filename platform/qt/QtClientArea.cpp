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

void QtClientArea::screenChanged(const QRect& changed) {
  // The Paint handler draws inside the exposed region of the paint under
  // way, which shows it.
  if (inPaintHandler_) return;
  ownDirty_ += changed;
  // Bounded while no paint comes (the window minimised): past a few dozen
  // rectangles their union's bounding box will do.
  if (ownDirty_.rectCount() > 64) ownDirty_ = ownDirty_.boundingRect();
  update(changed);
}

void QtClientArea::showEvent(QShowEvent* /*event*/) { shown_ = true; }

void QtClientArea::paintEvent(QPaintEvent* event) {
  const QRegion region = event->region() & rect();
  const QRegion exposed = shown_ ? region : region - ownDirty_;
  shown_ = false;
  ownDirty_ -= region;
  if (events_ != nullptr && !exposed.isEmpty()) {
    inPaintHandler_ = true;
    for (const QRect& r : exposed) events_->Form_Paint(r.x(), r.y(), r.width(), r.height());
    inPaintHandler_ = false;
  }
  QPainter painter(this);
  for (const QRect& block : region) showBlock(painter, block);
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
