#include "platform/qt/QtWindowPlacer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace morvane {

void QtWindowPlacer::place(QWidget* window, QWidget* owner) {
  if (window == nullptr) return;
  for (QtWindowPlacer* old : window->findChildren<QtWindowPlacer*>(Qt::FindDirectChildrenOnly)) {
    old->finish();
  }
  auto* placer = new QtWindowPlacer(window, owner);
  placer->placeNow();
}

QPoint QtWindowPlacer::topLeft(const QRect& on, const QSize& outer, const QRect& area) {
  int left = on.x() + (on.width() - outer.width()) / 2;
  int top = on.y() + (on.height() - outer.height()) / 2;
  left = std::max(std::min(left, area.x() + area.width() - outer.width()), area.x());
  top = std::max(std::min(top, area.y() + area.height() - outer.height()), area.y());
  return {left, top};
}

QtWindowPlacer::QtWindowPlacer(QWidget* window, QWidget* owner)
    : QObject(window), window_(window), owner_(owner) {
  window_->installEventFilter(this);
}

QMargins QtWindowPlacer::frameMargins() const {
  const QWindow* handle = window_->windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

void QtWindowPlacer::placeNow() {
  QWidget* owner = owner_ != nullptr && owner_->isVisible() ? owner_.data() : nullptr;
  const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                              ? owner->screen()
                              : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;

  // A window not yet framed is given its owner's frame: the same window
  // manager draws both.
  QMargins margins = frameMargins();
  if (margins.isNull() && owner != nullptr && owner->windowHandle() != nullptr) {
    margins = owner->windowHandle()->frameMargins();
  }
  // A fixed-size layout gives a window not yet shown its size.
  if (window_->layout() != nullptr) window_->layout()->activate();
  const QSize client = window_->size();
  const QSize outer = client.grownBy(margins);
  const QRect on = owner != nullptr ? owner->frameGeometry() : screen->geometry();
  const QPoint outerAt = topLeft(on, outer, screen->availableGeometry());
  assumed_ = margins;
  clientAt_ = outerAt + QPoint(margins.left(), margins.top());
  // The client's place, not the frame's: Qt can only turn a frame position
  // into the client's by a frame it already knows.
  window_->setGeometry(QRect(clientAt_, client));
}

bool QtWindowPlacer::eventFilter(QObject* watched, QEvent* event) {
  QWindow* handle = window_->windowHandle();
  if (watched == window_ && event->type() == QEvent::Show && handle != nullptr &&
      handle != watchedHandle_) {
    // The frame is there by the first expose; with a static gravity the
    // client does not move when the window manager frames it.
    handle->installEventFilter(this);
    watchedHandle_ = handle;
  }
  const bool mayHaveFramed = (watched == window_ && event->type() == QEvent::Move) ||
                             (watched == handle && event->type() == QEvent::Expose);
  if (mayHaveFramed && window_->isVisible()) check();
  return false;
}

void QtWindowPlacer::check() {
  const QMargins margins = frameMargins();
  if (margins == assumed_) {
    if (!margins.isNull()) finish();  // framed as assumed: placed for good
    return;
  }
  // The frame has changed. The window is placed again unless someone has
  // moved it: its client or its frame must still stand where this put it.
  const QPoint client = window_->geometry().topLeft();
  const QPoint outer = client - QPoint(margins.left(), margins.top());
  const QPoint outerAt = clientAt_ - QPoint(assumed_.left(), assumed_.top());
  if (client != clientAt_ && outer != outerAt) {
    finish();
    return;
  }
  placeNow();
}

void QtWindowPlacer::finish() {
  window_->removeEventFilter(this);
  if (watchedHandle_ != nullptr) watchedHandle_->removeEventFilter(this);
  deleteLater();
}

}  // namespace morvane
