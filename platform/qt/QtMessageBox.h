#pragma once

#include <QMessageBox>

namespace morvane {

// A message box that, once it has sized itself to its text, stands centred
// on its owner's frame and inside the screen's available area, however wide
// the text makes it.
class QtMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  QtMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
               QWidget* owner);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace morvane
