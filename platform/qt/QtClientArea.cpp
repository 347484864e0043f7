#include "platform/qt/QtClientArea.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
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

namespace {

// The client pixels that a rectangle of logical pixels touches.
QRect clientRect(const QRect& logical, int zoom) {
  if (zoom == 1) return logical;
  const int left = logical.left() / zoom;
  const int top = logical.top() / zoom;
  const int right = (logical.left() + logical.width() + zoom - 1) / zoom;
  const int bottom = (logical.top() + logical.height() + zoom - 1) / zoom;
  return QRect(left, top, right - left, bottom - top);
}

QRect logicalRect(const QRect& client, int zoom) {
  return QRect(client.x() * zoom, client.y() * zoom, client.width() * zoom,
               client.height() * zoom);
}

}  // namespace

QPoint QtClientArea::pixelAt(const QPointF& position, int zoom) {
  return QPoint(static_cast<int>(std::floor(position.x() / zoom)),
                static_cast<int>(std::floor(position.y() / zoom)));
}

void QtClientArea::setZoom(int zoom) {
  zoom_ = std::max(1, zoom);
  setFixedSize(screen_.width() * zoom_, screen_.height() * zoom_);
  // The whole area shows anew from the surface, which holds all of it: no
  // expose for the handlers.
  ownDirty_ = QRegion(0, 0, screen_.width(), screen_.height());
  update();
}

void QtClientArea::screenChanged(const QRect& changed) {
  // The Paint handler draws inside the exposed region of the paint under
  // way, which shows it.
  if (inPaintHandler_) return;
  ownDirty_ += changed;
  // Bounded while no paint comes (the window minimised): past a few dozen
  // rectangles their union's bounding box will do.
  if (ownDirty_.rectCount() > 64) ownDirty_ = ownDirty_.boundingRect();
  update(logicalRect(changed, zoom_));
}

void QtClientArea::showEvent(QShowEvent* /*event*/) { shown_ = true; }

void QtClientArea::paintEvent(QPaintEvent* event) {
  QRegion region;
  for (const QRect& r : event->region() & rect()) region += clientRect(r, zoom_);
  region &= QRect(0, 0, screen_.width(), screen_.height());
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
  // The surface's detailed copy where it keeps one: f device pixels for
  // each client pixel across and down.
  const QImage& image = screen_.shown();
  const int f = std::max(screen_.detail(), 1);
  const QRect source(block.x() * f, block.y() * f, block.width() * f, block.height() * f);
  // A clip of one rectangle keeps the raster engine on its plain copy and
  // scale loops, which run on this thread.
  painter.setClipRect(logicalRect(block, zoom_));
  // The picture behind the painter is the backing store's; a block in
  // another format is converted first, so that the paint is a copy.
  QImage::Format target = image.format();
  const QPaintDevice* device = painter.paintEngine()->paintDevice();
  if (device != nullptr && device->devType() == QInternal::Image) {
    target = static_cast<const QImage*>(device)->format();
  }
  const bool compatible = target == image.format() || target == QImage::Format_ARGB32 ||
                          target == QImage::Format_ARGB32_Premultiplied;
  if (devicePixelRatioF() == 1.0 && zoom_ == f) {
    const QPoint at = logicalRect(block, zoom_).topLeft();
    if (compatible) {
      painter.drawImage(at, image, source);
    } else {
      painter.drawImage(at, image.copy(source).convertToFormat(target));
    }
    return;
  }
  // A whole factor: every block of the picture a square block of device
  // pixels.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRectF shown(logicalRect(block, zoom_));
  if (compatible) {
    painter.drawImage(shown, image, QRectF(source));
  } else {
    painter.drawImage(shown, image.copy(source).convertToFormat(target));
  }
}

void QtClientArea::mousePressEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = pixelAt(event->position(), zoom_);
  events_->Form_MouseDown(VirtualKeys::ButtonBits(event->button()),
                          VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

void QtClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = pixelAt(event->position(), zoom_);
  events_->Form_MouseUp(VirtualKeys::ButtonBits(event->button()),
                        VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

void QtClientArea::mouseMoveEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint p = pixelAt(event->position(), zoom_);
  events_->Form_MouseMove(VirtualKeys::ButtonBits(event->buttons()),
                          VirtualKeys::ShiftBits(event->modifiers()), p.x(), p.y());
}

}  // namespace morvane
