#include <gtest/gtest.h>

#include <string>

#include "tests/support/Table.h"

namespace morvane {
namespace {

// Japanese typed through an input method: the keys that end a composition
// are the input method's, and the committed text reaches the program whole.

TEST(InputMethodTest, EnterThatCommitsAConversionSendsNoChatLineTheNextEnterSendsItWhole) {
  Table table;
  ASSERT_TRUE(table.toMatch());
  Player& ann = table.server();
  Player& bob = table.client();
  ASSERT_TRUE(ann.compose("にほんご"));
  ASSERT_TRUE(ann.compose("日本語です"));
  ann.press(KeyCode::Enter);
  EXPECT_EQ(ann.desk().txtSpeak().text(), "日本語です");
  table.runFor(2000);
  EXPECT_EQ(ann.state().ChatText, "");
  EXPECT_EQ(bob.state().ChatText, "");
  EXPECT_EQ(bob.desk().lblChatText(0).caption(), "");

  ann.press(KeyCode::Enter);
  ASSERT_TRUE(table.runUntil([&] { return !bob.state().ChatText.empty(); }));
  EXPECT_EQ(bob.desk().lblChatText(0).caption(), "[Ann]:日本語です");
  EXPECT_EQ(ann.desk().lblChatText(0).caption(), "[Ann]:日本語です");
  EXPECT_EQ(ann.desk().txtSpeak().text(), "");
  EXPECT_TRUE(ann.playing());
}

// The Entry panel's name box: Enter and Esc answer the panel, except while a
// composition is in progress.
struct EntryCase {
  const char* what;
  const char* preedit;
  int endKey;                 // the key that ends the composition
  const char* boxAfter;       // the name box once the composition ended
  const char* captionAfter;   // after the next Enter answers the panel
};

class EntryCompositionTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryCompositionTest, TheCompositionTakesItsKeyAndTheNextEnterRegistersTheBox) {
  const EntryCase c = GetParam();
  Table table;
  Player& ann = table.server();
  ASSERT_TRUE(table.openMenu(ann));
  ann.press('E');
  ASSERT_TRUE(table.runUntil([&] { return ann.onPanel(Dlg::Entry); }));
  ASSERT_TRUE(ann.type("A"));
  ASSERT_TRUE(ann.compose(c.preedit));
  ann.press(c.endKey);
  table.runFor(2000);
  EXPECT_TRUE(ann.onPanel(Dlg::Entry));
  EXPECT_FALSE(ann.desk().txtInput().composing());
  EXPECT_EQ(ann.desk().txtInput().text(), c.boxAfter);

  ann.press(KeyCode::Enter);
  ASSERT_TRUE(table.runUntil([&] { return ann.onMenu(); }));
  EXPECT_EQ(ann.desk().shell().caption(), c.captionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryCompositionTest,
    ::testing::Values(
        EntryCase{"commit with Enter", "名前", KeyCode::Enter, "A名前", "Morvane - A名前"},
        EntryCase{"cancel with Esc", "なまえ", KeyCode::Escape, "A", "Morvane - A"},
        EntryCase{"a long commit cut to the limit", "あいうえおかきくけこ", KeyCode::Enter,
                  "Aあいうえおかき", "Morvane - Aあいうえおかき"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// Without a composition the same keys answer the panel at once.
TEST(InputMethodTest, EscWithoutACompositionCancelsTheEntryPanel) {
  Table table;
  Player& ann = table.server();
  ASSERT_TRUE(table.openMenu(ann));
  ann.press('E');
  ASSERT_TRUE(table.runUntil([&] { return ann.onPanel(Dlg::Entry); }));
  ann.press(KeyCode::Escape);
  ASSERT_TRUE(table.runUntil([&] { return ann.onMenu(); }));
  EXPECT_EQ(ann.desk().shell().caption(), "Morvane (No Entry)");
}

}  // namespace
}  // namespace morvane
