#include "platform/qt/QtWindowPlacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/qt/X11WindowHints.h"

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
  QCoreApplication::instance()->installNativeEventFilter(this);
}

QtWindowPlacer::~QtWindowPlacer() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

std::optional<QMargins> QtWindowPlacer::knownFrame(QWidget* window) {
  // Read from the window manager where it tells: Qt may still hold the
  // frame it read before the window was framed.
  if (const std::optional<QMargins> extents = X11WindowHints::frameExtents(window)) {
    return extents;
  }
  const QWindow* handle = window->windowHandle();
  const QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
  if (margins.isNull()) return std::nullopt;
  return margins;
}

void QtWindowPlacer::placeNow() {
  QWidget* owner = owner_ != nullptr && owner_->isVisible() ? owner_.data() : nullptr;
  const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                              ? owner->screen()
                              : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;

  // A window not yet framed is given its owner's frame: the same window
  // manager draws both.
  const QMargins ownerMargins =
      owner != nullptr ? knownFrame(owner).value_or(QMargins()) : QMargins();
  const QMargins margins = knownFrame(window_).value_or(ownerMargins);
  if (!client_.isValid()) {
    // A fixed-size layout gives a window not yet shown its size. A fixed
    // size is taken as it was set: the size Qt reports may be the echo of an
    // older request.
    if (window_->layout() != nullptr) window_->layout()->activate();
    const QSize fixed = window_->minimumSize();
    client_ = fixed == window_->maximumSize() ? fixed : window_->size();
  }
  const QSize outer = client_.grownBy(margins);
  const QRect on =
      owner != nullptr ? owner->geometry().marginsAdded(ownerMargins) : screen->geometry();
  const QPoint outerAt = topLeft(on, outer, screen->availableGeometry());
  assumed_ = margins;
  // The client's place, not the frame's: Qt can only turn a frame position
  // into the client's by a frame it already knows.
  window_->setGeometry(QRect(outerAt + QPoint(margins.left(), margins.top()), client_));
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

bool QtWindowPlacer::nativeEventFilter(const QByteArray& eventType, void* message,
                                       qintptr* /*result*/) {
  if (X11WindowHints::isFrameChange(eventType, message, window_)) {
    // After Qt has seen the same event.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (window_->isVisible()) check();
        },
        Qt::QueuedConnection);
  }
  return false;
}

void QtWindowPlacer::check() {
  // Until the window manager has framed the window, its moves are Qt's
  // reports of the placement's own requests, some of them older than the
  // last: nothing to act on.
  const std::optional<QMargins> margins = knownFrame(window_);
  if (!margins) return;
  // Framed just after mapping: no one else can have moved it yet.
  if (*margins != assumed_) placeNow();
  // Placed by the frame the window manager has drawn: for good, whatever
  // happens to the frame or the window later.
  finish();
}

void QtWindowPlacer::finish() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  window_->removeEventFilter(this);
  if (watchedHandle_ != nullptr) watchedHandle_->removeEventFilter(this);
  deleteLater();
}

}  // namespace morvane
