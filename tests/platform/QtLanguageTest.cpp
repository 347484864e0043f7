/*
 * Checks how a stored language choice is read, how a choice and the desktop's language list decide
 * between Japanese and English, and how applying a choice changes the texts in use. The Japanese
 * strings are themselves the lookup keys, so showing Japanese means that a key comes back
 * unchanged. The last test bypasses the lookup and walks the translation file, which covers texts
 * that the other tests never ask for.
 */
#include "platform/qt/QtLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/fake/GuiApplication.h"
#include "platform/qt/QtTexts.h"

namespace morvane::test {
namespace {

class QtLanguageTest : public ::testing::Test {
 protected:
  QtLanguageTest() { ensureGuiApplication(); }
};

TEST_F(QtLanguageTest, TheStoredChoiceReadsBackAndAnythingElseIsAutomatic) {
  // Only the exact names count: another case, a trailing blank, a number or an empty value all
  // fall back to Automatic.
  const std::pair<const char*, LanguageChoice> cases[] = {
      {"Japanese", LanguageChoice::Japanese}, {"English", LanguageChoice::English},
      {"Automatic", LanguageChoice::Automatic}, {"", LanguageChoice::Automatic},
      {"english", LanguageChoice::Automatic}, {"日本語", LanguageChoice::Automatic},
      {"English ", LanguageChoice::Automatic}, {"1", LanguageChoice::Automatic},
  };
  for (const auto& [stored, choice] : cases) {
    EXPECT_EQ(QtLanguage::FromStored(stored), choice) << stored;
  }
  for (LanguageChoice c :
       {LanguageChoice::Automatic, LanguageChoice::Japanese, LanguageChoice::English}) {
    EXPECT_EQ(QtLanguage::FromStored(QtLanguage::ToStored(c)), c);
  }
}

TEST_F(QtLanguageTest, AutomaticFollowsTheDesktopsFirstLanguage) {
  struct Case {
    LanguageChoice choice;
    QStringList desktop;
    bool japanese;
  };
  // Under Automatic the first entry alone decides, so German before Japanese gives English, as
  // does an empty list. "jv-ID" shows that a leading "j" is not enough. An explicit choice ignores
  // the list.
  const Case cases[] = {
      {LanguageChoice::Automatic, {"ja-JP", "ja"}, true},
      {LanguageChoice::Automatic, {"ja"}, true},
      {LanguageChoice::Automatic, {"en-US"}, false},
      {LanguageChoice::Automatic, {"de-DE", "ja-JP"}, false},
      {LanguageChoice::Automatic, {"jv-ID"}, false},
      {LanguageChoice::Automatic, {}, false},
      {LanguageChoice::Japanese, {"en-US"}, true},
      {LanguageChoice::Japanese, {}, true},
      {LanguageChoice::English, {"ja-JP"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtLanguage::ShowsJapanese(c.choice, c.desktop), c.japanese)
        << QtLanguage::ToStored(c.choice) << " " << c.desktop.join(',').toStdString();
  }
}

// Applying a choice installs the English texts into the application or
// takes them out again; the texts of the ports follow.
TEST_F(QtLanguageTest, ApplyingAChoiceSwitchesTheApplicationsTexts) {
  const QtTexts texts;
  QtLanguage language;
  language.apply(LanguageChoice::English);
  EXPECT_FALSE(language.showsJapanese());
  EXPECT_EQ(texts.translate("Box", "終了しますか？"), "Quit?");
  EXPECT_EQ(QCoreApplication::translate("Panel", "対戦を始めますか？").toStdString(),
            "Start the match?");
  language.apply(LanguageChoice::Japanese);
  EXPECT_TRUE(language.showsJapanese());
  EXPECT_EQ(texts.translate("Box", "終了しますか？"), "終了しますか？");
  language.apply(LanguageChoice::English);
  // Applying the choice already in force must leave its texts working.
  language.apply(LanguageChoice::English);
  EXPECT_EQ(texts.translate("Box", "切断しますか？"), "Disconnect?");
  language.apply(LanguageChoice::Japanese);
  // A text nobody translated reads as written.
  EXPECT_EQ(texts.translate("Box", "no such text"), "no such text");
}

// Every text listed for translation has its English, with no Japanese left
// in it, and keeps the places of the values inserted into it.
TEST_F(QtLanguageTest, EveryListedTextHasItsEnglish) {
  QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/translations/morvane_en.ts"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  // The ranges cover CJK punctuation, kana and kanji, then the full-width and half-width forms.
  const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
  QString context;
  QString source;
  int messages = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QStringLiteral("name")) context = xml.readElementText();
    if (xml.name() == QStringLiteral("source")) source = xml.readElementText();
    if (xml.name() != QStringLiteral("translation")) continue;
    // The attributes belong to the start element, so they are taken before readElementText() moves
    // the reader on to the end element.
    const QString type = xml.attributes().value(QStringLiteral("type")).toString();
    const QString english = xml.readElementText();
    SCOPED_TRACE((context + QStringLiteral(": ") + source).toStdString());
    ++messages;
    // Qt Linguist marks entries that are not finished with a type attribute; a finished one has
    // none.
    EXPECT_TRUE(type.isEmpty()) << type.toStdString();
    EXPECT_FALSE(english.trimmed().isEmpty());
    EXPECT_FALSE(english.contains(japanese)) << english.toStdString();
    EXPECT_EQ(english.contains(QStringLiteral("%1")), source.contains(QStringLiteral("%1")));
  }
  // atEnd() is also true after a parse error, so a malformed file would otherwise just end the
  // loop early. The count catches a file without messages.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(messages, 0);
}

}  // namespace
}  // namespace morvane::test
