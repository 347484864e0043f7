#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;
class QWindow;

namespace morvane {

// Places a top-level window by its outer size, the window manager's frame
// included: centred on the screen, or on the frame of the window that owns
// it, and kept inside the screen's available area (the part that panels and
// taskbars leave free). Until the window manager has framed the window its
// frame is taken to be the owner's, or none; when the real frame is known
// the window is placed again, unless something else has moved it meanwhile.
class QtWindowPlacer : public QObject {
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

 private:
  QtWindowPlacer(QWidget* window, QWidget* owner);
  void placeNow();
  // Places the window again if its frame has changed and nothing else has
  // moved it.
  void check();
  // Stops watching and goes.
  void finish();
  QMargins frameMargins() const;

  QWidget* window_;
  QPointer<QWidget> owner_;
  QPointer<QWindow> watchedHandle_;
  // The frame the last placement assumed and the client position it gave.
  QMargins assumed_;
  QPoint clientAt_;
};

}  // namespace morvane
