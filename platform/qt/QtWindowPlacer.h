#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;
class QWindow;

namespace morvane {

// Places a top-level window by its outer size, the window manager's frame
// included: centred on the screen, or on the frame of the window that owns
// it, and kept inside the screen's available area (the part that panels and
// taskbars leave free). Until the window manager has framed the window its
// frame is taken to be the owner's, or none; when the real frame is known
// the window is placed again.
class QtWindowPlacer : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // owner: the window to centre on, nullptr for the screen. The placer lives
  // as a child of window for as long as the window's frame may still change.
  static void place(QWidget* window, QWidget* owner = nullptr);

  // The outer top-left of a window of outer size `outer`, centred on `on` by
  // left = (width of on - outer width) / 2 (top alike), then moved the least
  // distance that keeps it inside `area`; a window larger than the area keeps
  // its top-left corner inside.
  static QPoint topLeft(const QRect& on, const QSize& outer, const QRect& area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window manager's word that the frame has been set or changed.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QtWindowPlacer(QWidget* window, QWidget* owner);
  ~QtWindowPlacer() override;
  void placeNow();
  // Places the window again if its frame has changed.
  void check();
  // Stops watching and goes.
  void finish();
  // The frame the window manager has drawn around the window; none until
  // it has framed it.
  static std::optional<QMargins> knownFrame(QWidget* window);

  QWidget* window_;
  QPointer<QWidget> owner_;
  QPointer<QWindow> watchedHandle_;
  // The frame the last placement assumed.
  QMargins assumed_;
  // The window's size when first placed: a later placement keeps it, since
  // the size Qt reports meanwhile may be an echo of an older request.
  QSize client_;
};

}  // namespace morvane
