#pragma once

#include <QDialog>
#include <QImage>

#include "morvane/Project.h"
#include "platform/WindowLayout.h"

class QLabel;

namespace morvane {

// The About box: version, name, the maker's home-page address, which opens in
// the desktop's browser when clicked. Modeless, fixed in size, owned by the
// main window and left out of the taskbar; OK, Enter and Esc close it. Its
// colours are its own whatever the desktop's palette.
class QtAboutBox : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* HomePage = kHomePage;
  // The box's labels in its own pixels, and the sizes of their faces.
  static constexpr ClientRect VersionBox{8, 4, 187, 15};
  static constexpr double VersionPoints = 12;  // bold
  static constexpr const char* Title = "Morvane";
  static constexpr ClientRect TitleBox{48, 24, 227, 32};
  static constexpr double TitlePoints = 24;
  static constexpr const char* Caption = "Quillet Develops HomePage";
  static constexpr ClientRect CaptionBox{8, 120, 185, 13};
  static constexpr double TextPoints = 9;
  // HomePage, underlined, ends at the right edge of its box.
  static constexpr ClientRect AddressBox{56, 132, 221, 12};
  // The version label's text.
  static QString VersionLine();

  // icon: the program icon; smallLogo: the maker's small logo. Null images
  // leave their frames empty.
  QtAboutBox(const QImage& icon, const QImage& smallLogo, QWidget* parent = nullptr);

  // Shows the box centred on the screen by its outer size.
  void showCentred();

 protected:
  // Keeps the box out of the taskbar.
  void showEvent(QShowEvent* event) override;
  // A change of the language shown retitles the box.
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* url_ = nullptr;
};

}  // namespace morvane
