#include "screens/DialogScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Socket.h"

namespace morvane::test {
namespace {

using Tokens = std::vector<ScriptToken>;

TEST(DialogScriptTokenize, SplitsAtEveryColonIntoCommandAndArgument) {
  EXPECT_EQ(
      DialogScript::Tokenize("!0:%16:$5:#abc def:#:&24:"),
      (Tokens{{'!', "0"}, {'%', "16"}, {'$', "5"}, {'#', "abc def"}, {'#', ""}, {'&', "24"}}));
}

TEST(DialogScriptTokenize, DropsEmptyTokensAndKeepsATrailingPiece) {
  EXPECT_EQ(DialogScript::Tokenize("::#a::"), (Tokens{{'#', "a"}}));
  EXPECT_EQ(DialogScript::Tokenize(""), Tokens{});
  EXPECT_EQ(DialogScript::Tokenize("#a:&1"), (Tokens{{'#', "a"}, {'&', "1"}}));
  EXPECT_EQ(DialogScript::Tokenize("#名前:"), (Tokens{{'#', "名前"}}));
}

TEST(DialogScriptFor, InsertedValuesStayInsideTheirPrintToken) {
  for (const std::string name : {"a:b", "$3", "&24:", ":", "#x:!2:"}) {
    const Tokens script = DialogScript::For(3, name, "1.2.3.4", "");
    ASSERT_EQ(script.size(), 12u) << name;
    EXPECT_EQ(script[3], (ScriptToken{'#', name}));
    EXPECT_EQ(script[5], (ScriptToken{'#', "(1.2.3.4)"}));
    EXPECT_EQ(script.back(), (ScriptToken{'&', "24"}));
  }
  const Tokens withColon = DialogScript::For(6, "", "a:&1:", "");
  EXPECT_EQ(withColon[4], (ScriptToken{'#', "a:&1:"}));
  EXPECT_EQ(withColon.back(), (ScriptToken{'&', "4"}));
  const Tokens server = DialogScript::For(2, "", "", "$0:#x");
  EXPECT_EQ(server[7], (ScriptToken{'#', "$0:#x"}));
}

// The failed connection's panel tells why, when that is known, on its last
// line; without a reason it is the panel it always was.
TEST(DialogScriptFor, TheFailedConnectionsPanelTellsItsReason) {
  const Tokens plain = DialogScript::For(7, "", "kitchen-pc.local", "");
  EXPECT_EQ(plain, DialogScript::For(7, "", "kitchen-pc.local", "", ConnectFailure::Unknown));
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain.back(), (ScriptToken{'&', "6"}));
  struct Case {
    int failure;
    const char* reason;
  };
  for (const Case c : {Case{ConnectFailure::NotAnAddress, "アドレスの書き方が正しくありません。"},
                       Case{ConnectFailure::NoSuchName, "この名前の端末が見つかりません。"},
                       Case{ConnectFailure::Refused, "相手はサーバー待機していません。"},
                       Case{ConnectFailure::NoAnswer, "相手から応答がありません。"},
                       Case{ConnectFailure::Unreachable, "ネットワークが相手に届きません。"}}) {
    SCOPED_TRACE(c.failure);
    const Tokens script = DialogScript::For(7, "", "kitchen-pc.local", "", c.failure);
    ASSERT_EQ(script.size(), plain.size() + 2);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end() - 1, script.begin()));
    // An empty line, then the reason, then the buttons.
    EXPECT_EQ(script[plain.size() - 1], (ScriptToken{'#', ""}));
    EXPECT_EQ(script[plain.size()], (ScriptToken{'#', c.reason}));
    EXPECT_EQ(script.back(), (ScriptToken{'&', "6"}));
  }
  // Other panels never carry one.
  EXPECT_EQ(DialogScript::For(6, "", "a", "", ConnectFailure::Refused),
            DialogScript::For(6, "", "a", ""));
}

TEST(DialogScriptFor, StatesWithoutAPanelHaveNoScript) {
  for (int state : {-1, 0, 16, 17, 19, 20, 21}) {
    EXPECT_TRUE(DialogScript::For(state, "n", "a", "m").empty()) << state;
  }
}

}  // namespace
}  // namespace morvane::test
