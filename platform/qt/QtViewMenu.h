#pragma once

#include <QObject>
#include <array>
#include <string>

#include "platform/Settings.h"
#include "platform/qt/QtLanguage.h"

class QAction;
class QScreen;

namespace morvane {

class QtMainWindow;

// The window's own part of "View(&V)": its zoom (x1 to x4) and the language
// of the program's texts (Automatic, Japanese, English), each kept in section
// "View" of the program's settings and applied at once.
class QtViewMenu : public QObject {
  Q_OBJECT

 public:
  static constexpr int MaxZoom = 4;

  // Adds its items to the end of the window's View menu.
  QtViewMenu(QtMainWindow& window, Settings& settings, QtLanguage& language);

  // "View"/"Zoom" when it holds one of 1 to 4, else fallback.
  static int ZoomFromStored(const std::string& stored, int fallback);
  // The largest whole factor at which a window windowHeight pixels high at
  // factor 1, of which clientHeight grow with the factor, stands within 60%
  // of availableHeight; at least 1, at most MaxZoom.
  static int DefaultZoom(int availableHeight, int windowHeight, int clientHeight);

  // At start: the stored zoom, else the default for the screen, and the
  // stored language, applied.
  void applyStored();

  QAction* zoomAction(int factor) const;
  QAction* languageAction(LanguageChoice choice) const;

  // What a click on an item does.
  void chooseZoom(int factor);
  void chooseLanguage(LanguageChoice choice);

 private:
  void checkZoom(int factor);
  void checkLanguage(LanguageChoice choice);

  QtMainWindow& window_;
  Settings& settings_;
  QtLanguage& language_;
  std::array<QAction*, MaxZoom> zoomItems_{};
  std::array<QAction*, 3> languageItems_{};
};

}  // namespace morvane
