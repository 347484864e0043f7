/*
 * Puts the abstract shell calls onto one Qt main window. The caption and pointer shape are
 * remembered here, so they can be read back even after the widgets have gone. Cursor positions
 * pass through a zoom: a read reduces screen pixels to blocks and stores the remainder, and a
 * later set adds that remainder back.
 */
#include "platform/qt/QtShell.h"

#include <QApplication>
#include <QCursor>

#include "platform/qt/QtMessageBox.h"

namespace morvane {

QtShell::QtShell(QWidget* window, QWidget* client, QMenu* reviewMenu,
                 std::function<void()> showAbout)
    : window_(window), client_(client), reviewMenu_(reviewMenu), showAbout_(std::move(showAbout)) {
  if (window_) caption_ = window_->windowTitle().toStdString();
}

void QtShell::setCaption(const std::string& caption) {
  caption_ = caption;
  if (window_) window_->setWindowTitle(QString::fromStdString(caption));
}

void QtShell::setPointer(Pointer shape) {
  pointer_ = shape;
  if (!client_) return;
  switch (shape) {
    case Pointer::Arrow:
      client_->setCursor(Qt::ArrowCursor);
      break;
    case Pointer::UpArrow:
      client_->setCursor(Qt::UpArrowCursor);
      break;
    case Pointer::Crosshair:
      client_->setCursor(Qt::CrossCursor);
      break;
  }
}

namespace {
// Rounds towards minus infinity, where plain division would round towards zero and fold the blocks
// on both sides of 0 into one. With zoom 3, -1 and -3 give -1, and -4 gives -2.
int blockOf(int v, int zoom) { return v >= 0 ? v / zoom : -((-v + zoom - 1) / zoom); }
}  // namespace

ScreenPoint QtShell::cursorPos() const {
  const QPoint p = QCursor::pos();
  const ScreenPoint block{blockOf(p.x(), zoom_), blockOf(p.y(), zoom_)};
  // Lies from 0 to zoom_ - 1 even left of the origin: x = -1 at zoom 3 is block -1, pixel 2, and
  // setCursorPos() restores -3 + 2 = -1.
  within_ = QPoint(p.x() - block.x * zoom_, p.y() - block.y * zoom_);
  return block;
}

void QtShell::setCursorPos(ScreenPoint p) {
  QCursor::setPos(p.x * zoom_ + within_.x(), p.y * zoom_ + within_.y());
}

void QtShell::beep() { QApplication::beep(); }

bool QtShell::askYesNo(const std::string& text, const std::string& title) {
  QtMessageBox box(QMessageBox::Question, QString::fromStdString(title),
                   QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, window_);
  box.setDefaultButton(QMessageBox::No);
  // Escape or closing the box counts as No.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtShell::tellError(const std::string& text, const std::string& title) {
  QtMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                   QString::fromStdString(text), QMessageBox::Ok, window_);
  box.exec();
}

void QtShell::popupReviewMenu() {
  if (reviewMenu_) reviewMenu_->exec(QCursor::pos());
}

void QtShell::showAbout() {
  if (showAbout_) showAbout_();
}

void QtShell::endProgram() {
  // Every window goes at once; the event loop ends once the handlers on the
  // stack have returned.
  ending_ = true;
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  QCoreApplication::exit(0);
}

}  // namespace morvane
