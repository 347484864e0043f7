#include "screens/DialogScript.h"

#include <gtest/gtest.h>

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

TEST(DialogScriptFor, StatesWithoutAPanelHaveNoScript) {
  for (int state : {-1, 0, 16, 17, 19, 20, 21}) {
    EXPECT_TRUE(DialogScript::For(state, "n", "a", "m").empty()) << state;
  }
}

}  // namespace
}  // namespace morvane::test
