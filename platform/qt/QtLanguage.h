#pragma once

#include <QStringList>
#include <QTranslator>
#include <string>

namespace morvane {

// The language of the program's texts as chosen in "View"/"Language".
enum class LanguageChoice { Automatic, Japanese, English };

// Chooses the language of the program's texts and installs the English ones
// into the application when they are wanted. The Japanese texts are the
// program's own: with them no translator is installed.
class QtLanguage {
 public:
  // The stored value of "View"/"Language": "Japanese" or "English"; anything
  // else, or nothing, is Automatic.
  static LanguageChoice FromStored(const std::string& stored);
  static std::string ToStored(LanguageChoice choice);
  // Automatic shows Japanese when the desktop's first language is Japanese.
  static bool ShowsJapanese(LanguageChoice choice, const QStringList& uiLanguages);
  // The desktop's languages, most wanted first.
  static QStringList DesktopLanguages();
  // Loads the English texts built into the program; false if they are absent.
  static bool LoadEnglish(QTranslator& translator);

  // Installs the English texts for the choice, or removes them; Qt then
  // tells every widget of the change. Stays Japanese if they cannot load.
  void apply(LanguageChoice choice);
  bool showsJapanese() const { return !installed_; }

 private:
  QTranslator english_;
  bool loaded_ = false;
  bool installed_ = false;
};

}  // namespace morvane
