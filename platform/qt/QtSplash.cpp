/*
 * Shows a small borderless window in which a logo and a picture of the desktop behind it share the
 * same space. start() stacks logo and desktop in picLogo_, and each timer tick asks sequence_ for
 * a step and may copy a window of that stack into picture_, the only image paintEvent() draws. The
 * sequence's end, a mouse press and a key press all lead to showMain(), which acts once.
 */
#include "platform/qt/QtSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "platform/qt/QtColors.h"
#include "platform/qt/X11WindowHints.h"

namespace morvane {

namespace {
// The interior is 128 x 96 with a one-pixel outline on each side: 128 + 2 = 130 and 96 + 2 = 98.
constexpr int kWidth = 130;
constexpr int kHeight = 98;
constexpr int kLogoWidth = 128;
constexpr int kLogoHeight = 96;
}  // namespace

QtSplash::QtSplash(const QImage& logo)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picLogo_(kLogoWidth, 2 * kLogoHeight, QImage::Format_ARGB32_Premultiplied),
      picture_(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied) {
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  const QColor back = QtColors::toQColor(BackColor);
  picLogo_.fill(back);
  picture_.fill(back);
  if (!logo.isNull()) {
    QPainter painter(&picLogo_);
    painter.drawImage(QRect(0, 0, kLogoWidth, kLogoHeight),
                      logo.convertToFormat(QImage::Format_RGB32));
  }
  timer_.setInterval(50);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

void QtSplash::start() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
  const int w = area.width();
  const int h = area.height();
  move(area.x() + w / 2 - 75, area.y() + h / 2 - 49);

  // The desktop that the interior is about to cover. Where the window
  // system does not let the screen be read (Wayland), the interior is
  // see-through instead, and the compositor shows the desktop itself.
  QImage desktop;
  if (screen != nullptr) {
    // Must happen before show(), or the splash could photograph itself. The area starts one pixel
    // inside the window: on a 1920-wide screen the window is at 885 and the grab at 886.
    desktop = screen->grabWindow(0, w / 2 - 74, h / 2 - 48, kLogoWidth, kLogoHeight).toImage();
  }
  {
    QPainter painter(&picLogo_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!desktop.isNull()) {
      painter.drawImage(QRect(0, kLogoHeight, kLogoWidth, kLogoHeight),
                        desktop.convertToFormat(QImage::Format_RGB32));
    } else {
      seeThrough_ = true;
      // Set before show(), as translucency has to be known when the native window is made.
      setAttribute(Qt::WA_OpaquePaintEvent, false);
      setAttribute(Qt::WA_TranslucentBackground);
      painter.fillRect(QRect(0, kLogoHeight, kLogoWidth, kLogoHeight), Qt::transparent);
    }
  }
  {
    QPainter painter(&picture_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(1, 1), picLogo_, QRect(0, kLogoHeight, kLogoWidth, kLogoHeight));
  }
  drawOutline(qRgb(255, 255, 255));
  show();
  raise();
  activateWindow();
  timer_.start();
}

void QtSplash::drawOutline(QRgb colour) {
  QPainter painter(&picture_);
  painter.setPen(QColor(colour));
  // The pen reaches one pixel past the given size, so 129 x 97 covers the full 130 x 98 edge.
  painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
  painter.end();
  update();
}

void QtSplash::tick() {
  const SplashSequence::Step step = sequence_.tick();
  if (step.showMain) {
    showMain();
    return;
  }
  if (step.outline) {
    drawOutline(QtColors::toQColor(*step.outline).rgb());
  }
  if (step.logoRow) {
    QPainter painter(&picture_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // logoRow picks which 96 of the 192 stacked rows are seen: 96 is all desktop, 0 all logo, and
    // 48 the lower half of the logo above the upper half of the desktop.
    painter.drawImage(QPoint(1, 1), picLogo_, QRect(0, *step.logoRow, kLogoWidth, kLogoHeight));
    painter.end();
    update();
  }
}

void QtSplash::showMain() {
  timer_.stop();
  if (mainShown_) return;
  mainShown_ = true;
  if (onShowMain_) onShowMain_();
}

void QtSplash::showEvent(QShowEvent* event) {
  X11WindowHints::skipTaskbar(this);
  QWidget::showEvent(event);
}

void QtSplash::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Source copies the alpha as it is, so see-through pixels stay so instead of being blended.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), picture_);
}

void QtSplash::mousePressEvent(QMouseEvent* /*event*/) { showMain(); }

void QtSplash::keyPressEvent(QKeyEvent* /*event*/) { showMain(); }

}  // namespace morvane
