#include "platform/qt/QtViewMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace morvane {

namespace {

constexpr const char* kApp = "Morvane";
constexpr const char* kSection = "View";

constexpr LanguageChoice kLanguages[3] = {LanguageChoice::Automatic, LanguageChoice::Japanese,
                                          LanguageChoice::English};

}  // namespace

QtViewMenu::QtViewMenu(QMenu& menu, Settings& settings, QtLanguage& language)
    : QObject(&menu), settings_(settings), language_(language), menu_(&menu) {
  menu_->addSeparator();

  QMenu* languageMenu = menu_->addMenu(QStringLiteral("Language(&G)"));
  auto* languageGroup = new QActionGroup(this);
  const QString captions[3] = {QStringLiteral("Automatic(&A)"), QString::fromUtf8("日本語(&J)"),
                               QStringLiteral("English(&E)")};
  for (std::size_t i = 0; i < 3; ++i) {
    QAction* item = languageMenu->addAction(captions[i]);
    item->setCheckable(true);
    languageGroup->addAction(item);
    const LanguageChoice choice = kLanguages[i];
    connect(item, &QAction::triggered, this, [this, choice] { chooseLanguage(choice); });
    languageItems_[i] = item;
  }
}

void QtViewMenu::applyStoredLanguage() {
  const LanguageChoice choice = QtLanguage::FromStored(settings_.read(kApp, kSection, "Language", ""));
  language_.apply(choice);
  checkLanguage(choice);
}

QAction* QtViewMenu::languageAction(LanguageChoice choice) const {
  for (std::size_t i = 0; i < 3; ++i) {
    if (kLanguages[i] == choice) return languageItems_[i];
  }
  return nullptr;
}

void QtViewMenu::chooseLanguage(LanguageChoice choice) {
  settings_.write(kApp, kSection, "Language", QtLanguage::ToStored(choice));
  checkLanguage(choice);
  language_.apply(choice);
}

void QtViewMenu::checkLanguage(LanguageChoice choice) {
  if (QAction* item = languageAction(choice)) item->setChecked(true);
}

}  // namespace morvane
