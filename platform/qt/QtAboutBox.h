#pragma once

#include <QDialog>
#include <QImage>

#include "morvane/Project.h"

class QLabel;

namespace morvane {

// The About box: version, name, the maker's home-page address, which opens in
// the desktop's browser when clicked. Modeless; OK, Enter and Esc close it.
class QtAboutBox : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* HomePage = kHomePage;

  // icon: the program icon; smallLogo: the maker's small logo. Null images
  // leave their frames empty.
  QtAboutBox(const QImage& icon, const QImage& smallLogo, QWidget* parent = nullptr);

  // Shows the box centred on the screen.
  void showCentred();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* url_ = nullptr;
};

}  // namespace morvane
