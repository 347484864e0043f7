#include "platform/qt/QtMessageBox.h"

#include <QShowEvent>

#include "platform/qt/QtWindowPlacer.h"

namespace morvane {

QtMessageBox::QtMessageBox(Icon icon, const QString& title, const QString& text,
                           StandardButtons buttons, QWidget* owner)
    : QMessageBox(icon, title, text, buttons, owner) {}

void QtMessageBox::showEvent(QShowEvent* event) {
  // The box takes its final size here, after Qt has placed it by the size it
  // had before.
  QMessageBox::showEvent(event);
  // Shown again by the window system (mapped after being minimised): it
  // stays where it is.
  if (event->spontaneous()) return;
  QtWindowPlacer::place(this, parentWidget() != nullptr ? parentWidget()->window() : nullptr);
}

}  // namespace morvane
