// The language a program shows in changes what its person reads, and
// nothing that goes over the wire or into its store.

#include <gtest/gtest.h>

#include <QTranslator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/qt/QtLanguage.h"
#include "platform/qt/QtTexts.h"
#include "tests/support/Table.h"

namespace morvane {
namespace {

// What one match leaves behind on both programs.
struct Outcome {
  std::string serverSent, clientSent;
  std::string serverRecord, clientRecord;
  std::string serverChat, clientChat;
  std::vector<std::optional<std::string>> stored;
  QImage serverAsk;
};

Outcome playOne(bool serverInEnglish, bool clientInEnglish) {
  QTranslator english;
  EXPECT_TRUE(QtLanguage::LoadEnglish(english));
  const QtTexts inEnglish(&english);
  Outcome out;
  Table t;
  if (serverInEnglish) t.server().desk().ports().texts = &inEnglish;
  if (clientInEnglish) t.client().desk().ports().texts = &inEnglish;
  EXPECT_TRUE(t.enter(t.server(), t.serverName()));
  EXPECT_TRUE(t.enter(t.client(), t.clientName()));
  EXPECT_TRUE(t.serve());
  EXPECT_TRUE(t.join());
  // The server's question, as its person sees it.
  out.serverAsk = t.server().desk().picBack().image().copy();
  EXPECT_TRUE(t.accept());
  t.client().say("こんにちは, です。");
  t.server().say("hello");
  t.runFor(2000);
  std::mt19937 random(20261219);
  EXPECT_TRUE(t.playRandomMatch(random));
  out.serverSent = t.server().socket().sent();
  out.clientSent = t.client().socket().sent();
  out.serverRecord = t.server().state().GameRecord;
  out.clientRecord = t.client().state().GameRecord;
  out.serverChat = t.server().state().ChatText;
  out.clientChat = t.client().state().ChatText;
  for (Player* p : {&t.server(), &t.client()}) {
    for (const char* key : {"ID"}) {
      out.stored.push_back(p->desk().settings().value("Morvane", "User", key));
    }
  }
  return out;
}

TEST(LanguageTest, NothingSentOrStoredChangesWithTheLanguage) {
  const Outcome japanese = playOne(false, false);
  const Outcome english = playOne(true, false);
  const Outcome both = playOne(true, true);
  for (const Outcome* other : {&english, &both}) {
    EXPECT_FALSE(japanese.serverSent.empty());
    EXPECT_EQ(other->serverSent, japanese.serverSent);
    EXPECT_EQ(other->clientSent, japanese.clientSent);
    EXPECT_EQ(other->serverRecord, japanese.serverRecord);
    EXPECT_EQ(other->clientRecord, japanese.clientRecord);
    EXPECT_EQ(other->serverChat, japanese.serverChat);
    EXPECT_EQ(other->clientChat, japanese.clientChat);
    EXPECT_EQ(other->stored, japanese.stored);
  }
  // The chat line and the names go as typed, in either language.
  EXPECT_NE(english.clientSent.find("こんにちは, です。"), std::string::npos);
  // Each person read the server's question in their own language: the
  // panels differ, the names and addresses on them do not.
  EXPECT_NE(english.serverAsk, japanese.serverAsk);
  EXPECT_EQ(both.serverAsk, english.serverAsk);
}

}  // namespace
}  // namespace morvane
