#include "platform/qt/QtMessageBox.h"

#include "platform/qt/QtWindowPlacer.h"

namespace morvane {

QtMessageBox::QtMessageBox(Icon icon, const QString& title, const QString& text,
                           StandardButtons buttons, QWidget* owner)
    : QMessageBox(icon, title, text, buttons, owner) {}

void QtMessageBox::showEvent(QShowEvent* event) {
  // The box takes its final size here, after Qt has placed it by the size it
  // had before.
  QMessageBox::showEvent(event);
  QtWindowPlacer::place(this, parentWidget() != nullptr ? parentWidget()->window() : nullptr);
}

}  // namespace morvane
