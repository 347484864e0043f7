/*
 * Settles whether the program shows Japanese or English and keeps the English translator installed
 * or removed to match; Japanese is shown by having no translator. FromStored and ToStored turn the
 * choice into a word and back, and an unknown word reads as Automatic.
 */
#include "platform/qt/QtLanguage.h"

#include <QCoreApplication>
#include <QLocale>

namespace morvane {

LanguageChoice QtLanguage::FromStored(const std::string& stored) {
  if (stored == "Japanese") return LanguageChoice::Japanese;
  if (stored == "English") return LanguageChoice::English;
  return LanguageChoice::Automatic;
}

std::string QtLanguage::ToStored(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::Japanese:
      return "Japanese";
    case LanguageChoice::English:
      return "English";
    case LanguageChoice::Automatic:
      break;
  }
  return "Automatic";
}

bool QtLanguage::ShowsJapanese(LanguageChoice choice, const QStringList& uiLanguages) {
  if (choice != LanguageChoice::Automatic) return choice == LanguageChoice::Japanese;
  if (uiLanguages.isEmpty()) return false;
  const QString first = uiLanguages.first();
  // Only the desktop's first language counts. The separator is part of the test, so "ja-JP" and
  // "ja_JP" match but "jav" does not.
  return first == QStringLiteral("ja") || first.startsWith(QStringLiteral("ja-")) ||
         first.startsWith(QStringLiteral("ja_"));
}

QStringList QtLanguage::DesktopLanguages() { return QLocale::system().uiLanguages(); }

bool QtLanguage::LoadEnglish(QTranslator& translator) {
  return translator.load(QStringLiteral(":/i18n/morvane_en.qm"));
}

void QtLanguage::apply(LanguageChoice choice) {
  const bool english = !ShowsJapanese(choice, DesktopLanguages());
  // Loaded at first need and then kept; after a failed load the next call that wants English tries
  // again.
  if (english && !loaded_) loaded_ = LoadEnglish(english_);
  const bool install = english && loaded_;
  // Keeps the translator from being installed twice, which a single removal would not undo.
  if (install == installed_) return;
  if (install) {
    QCoreApplication::installTranslator(&english_);
  } else {
    QCoreApplication::removeTranslator(&english_);
  }
  installed_ = install;
}

}  // namespace morvane
