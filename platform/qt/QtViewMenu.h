#pragma once

#include <QObject>
#include <array>

#include "platform/Settings.h"
#include "platform/qt/QtLanguage.h"

class QAction;
class QMenu;

namespace morvane {

// The window's own part of "View(&V)": the language of the program's texts
// (Automatic, Japanese, English), kept in section "View" of the program's
// settings and applied at once.
class QtViewMenu : public QObject {
  Q_OBJECT

 public:
  // Adds its items to the end of menu.
  QtViewMenu(QMenu& menu, Settings& settings, QtLanguage& language);

  // The stored language choice applied, at start.
  void applyStoredLanguage();

  QMenu* menu() const { return menu_; }
  QAction* languageAction(LanguageChoice choice) const;

  // What a click on an item does.
  void chooseLanguage(LanguageChoice choice);

 private:
  void checkLanguage(LanguageChoice choice);

  Settings& settings_;
  QtLanguage& language_;
  QMenu* menu_ = nullptr;
  std::array<QAction*, 3> languageItems_{};
};

}  // namespace morvane
