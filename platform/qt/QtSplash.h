#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/qt/SplashSequence.h"

namespace morvane {

// The splash window: a frame drawn over an untouched piece of the desktop,
// fading to black, then the maker's logo sliding in. On its 50th tick, or at
// the first click or key, it asks for the main window.
class QtSplash : public QWidget {
  Q_OBJECT

 public:
  // logo: the maker's 128 x 96 logo; a null image stands for a plain one in
  // the back colour.
  explicit QtSplash(const QImage& logo);

  void setOnShowMain(std::function<void()> onShowMain) { onShowMain_ = std::move(onShowMain); }

  // Copies the desktop under the splash's place, draws the frame, shows the
  // window and starts the timer.
  void start();

  // The splash's picture as it is now, 130 x 98.
  const QImage& picture() const { return picture_; }
  // True when the screen could not be read: the interior shows through.
  bool seeThrough() const { return seeThrough_; }
  const SplashSequence& sequence() const { return sequence_; }

 protected:
  // Keeps the splash out of the taskbar.
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void tick();
  void showMain();
  void drawOutline(QRgb colour);

  // rows 0..95 the logo, 96..191 the desktop copy, or nothing (transparent)
  // where the screen cannot be read
  QImage picLogo_;
  QImage picture_;
  QTimer timer_;
  SplashSequence sequence_;
  std::function<void()> onShowMain_;
  bool mainShown_ = false;
  bool seeThrough_ = false;
};

}  // namespace morvane
