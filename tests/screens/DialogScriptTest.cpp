/*
 * Checks how a panel's script text is split into tokens and which tokens are built for each panel
 * state. Tokenize cuts stored text into command and argument pairs, while For puts a panel
 * together from a Texts object, a state number, the peer's name and address, the own address and
 * sometimes a failure reason. The stored scripts in kJapanese pass through Tokenize to give the
 * tokens expected of For, so the panel comparisons lean on the splitting tests at the top.
 * MarkingTexts stands in for a second language and shows which lines For sends to translation.
 */
#include "screens/DialogScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "game/MatchState.h"
#include "platform/Socket.h"
#include "platform/SourceTexts.h"

namespace morvane::test {
namespace {

using Tokens = std::vector<ScriptToken>;

TEST(DialogScriptTokenize, SplitsAtEveryColonIntoCommandAndArgument) {
  // The first character is the command and the rest its argument, so "#:" stays as a print token
  // with an empty argument, which is a blank line.
  EXPECT_EQ(
      DialogScript::Tokenize("!0:%16:$5:#abc def:#:&24:"),
      (Tokens{{'!', "0"}, {'%', "16"}, {'$', "5"}, {'#', "abc def"}, {'#', ""}, {'&', "24"}}));
}

TEST(DialogScriptTokenize, DropsEmptyTokensAndKeepsATrailingPiece) {
  // Two colons in a row enclose nothing, not even a command character, so no token comes of them,
  // unlike "#:".
  EXPECT_EQ(DialogScript::Tokenize("::#a::"), (Tokens{{'#', "a"}}));
  EXPECT_EQ(DialogScript::Tokenize(""), Tokens{});
  EXPECT_EQ(DialogScript::Tokenize("#a:&1"), (Tokens{{'#', "a"}, {'&', "1"}}));
  EXPECT_EQ(DialogScript::Tokenize("#名前:"), (Tokens{{'#', "名前"}}));
}

TEST(DialogScriptFor, InsertedValuesStayInsideTheirPrintToken) {
  // Each of these names holds a colon or reads like a command. Pasted into the script before
  // splitting, "a:b" would end its print token at "a" and leave a stray "b", and the count below
  // would no longer be 12.
  for (const std::string name : {"a:b", "$3", "&24:", ":", "#x:!2:"}) {
    const Tokens script = DialogScript::For(SourceTexts::Instance(), 3, name, "1.2.3.4", "");
    ASSERT_EQ(script.size(), 12u) << name;
    EXPECT_EQ(script[3], (ScriptToken{'#', name}));
    EXPECT_EQ(script[5], (ScriptToken{'#', "(1.2.3.4)"}));
    EXPECT_EQ(script.back(), (ScriptToken{'&', "24"}));
  }
  const Tokens withColon = DialogScript::For(SourceTexts::Instance(), 6, "", "a:&1:", "");
  EXPECT_EQ(withColon[4], (ScriptToken{'#', "a:&1:"}));
  EXPECT_EQ(withColon.back(), (ScriptToken{'&', "4"}));
  const Tokens server = DialogScript::For(SourceTexts::Instance(), 2, "", "", "$0:#x");
  EXPECT_EQ(server[7], (ScriptToken{'#', "$0:#x"}));
}

// The failed connection's panel tells why, when that is known, on its last
// line; without a reason it is the panel it always was.
TEST(DialogScriptFor, TheFailedConnectionsPanelTellsItsReason) {
  const Tokens plain = DialogScript::For(SourceTexts::Instance(), 7, "", "kitchen-pc.local", "");
  // Leaving the reason out has to equal passing Unknown, so callers without a reason need no
  // special case.
  EXPECT_EQ(plain, DialogScript::For(SourceTexts::Instance(), 7, "", "kitchen-pc.local", "", FailureReason::Unknown));
  // back() on an empty vector is undefined, so the test stops here if there is no script.
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain.back(), (ScriptToken{'&', "6"}));
  struct Case {
    int failure;
    const char* reason;
  };
  for (const Case c : {Case{FailureReason::NotAnAddress, "アドレスの書き方が正しくありません。"},
                       Case{FailureReason::NoSuchName, "この名前の端末が見つかりません。"},
                       Case{FailureReason::Refused, "相手はサーバー待機していません。"},
                       Case{FailureReason::NoAnswer, "相手から応答がありません。"},
                       Case{FailureReason::Unreachable, "ネットワークが相手に届きません。"}}) {
    SCOPED_TRACE(c.failure);
    const Tokens script = DialogScript::For(SourceTexts::Instance(), 7, "", "kitchen-pc.local", "", c.failure);
    ASSERT_EQ(script.size(), plain.size() + 2);
    // end() - 1 leaves out the button token, which moves back by two. With the ten tokens of the
    // ClientFailed row, indexes 0 to 8 must match, 9 is the blank line, 10 the reason and 11 the
    // buttons.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end() - 1, script.begin()));
    // An empty line, then the reason, then the buttons.
    EXPECT_EQ(script[plain.size() - 1], (ScriptToken{'#', ""}));
    EXPECT_EQ(script[plain.size()], (ScriptToken{'#', c.reason}));
    EXPECT_EQ(script.back(), (ScriptToken{'&', "6"}));
  }
  // Other panels never carry one.
  EXPECT_EQ(DialogScript::For(SourceTexts::Instance(), 6, "", "a", "", FailureReason::Refused),
            DialogScript::For(SourceTexts::Instance(), 6, "", "a", ""));
}

TEST(DialogScriptFor, StatesWithoutAPanelHaveNoScript) {
  // The result for such a state is an empty list and not an error, so code that indexes it or
  // calls back() has to check first.
  for (int state : {-1, 0, 16, 17, 19, 20, 21}) {
    EXPECT_TRUE(DialogScript::For(SourceTexts::Instance(), state, "n", "a", "m").empty()) << state;
  }
}

// The Japanese panels, as stored scripts with the inserted name "N", peer
// address "1.2.3.4" and own address "5.6.7.8".
struct StoredPanel {
  int state;
  const char* script;
};
// Two tests walk this table, one for the exact Japanese text and one for translation, so a panel
// without a row here is covered by neither. Spaces inside a text count, as arguments are compared
// whole.
const StoredPanel kJapanese[] = {
    {Dlg::Entry, "!0:%9:$5:#名前を入力してください。:#（半角英数８文字まで）:#:#            名前:&5:"},
    {Dlg::ServerListening,
     "!0:%9:$5:#この端末のＩＰアドレスは:!1:%16:$1:#5.6.7.8:!2:%9:$5:#です。:#:#サーバー待機中．．．:&4:"},
    {Dlg::ServerAsk,
     "!0:%16:$0:#N:%9:#(1.2.3.4):!2:$5:#から対戦要求を受けました。:#:#対戦を始めますか？:&24:"},
    {Dlg::ServerWithdrawn,
     "!0:%16:$4:#N:%9:#(1.2.3.4):!2:$5:#は、対戦要求をキャンセルしました。:#:#接続を終了します。:&1:"},
    {Dlg::ClientAddress,
     "!0:%9:$5:#接続するＩＰアドレスを入力してください。:#:#:#        アドレス:&5:"},
    {Dlg::ClientConnecting, "!1:%16:$2:#:#1.2.3.4:!2:%9:$5:#に接続中．．．:&4:"},
    {Dlg::ClientFailed, "!1:%16:$4:#:#1.2.3.4:!2:%9:$5:#への接続に失敗しました。:&6:"},
    {Dlg::ClientWaiting,
     "!0:%16:$0:#N:%9:#(1.2.3.4):!2:$5:#への接続に成功しました。:#:#応答を待ちます。:&4:"},
    {Dlg::ClientRefused, "!0:%16:$4:#N:%9:#(1.2.3.4):!2:$5:#への対戦要求は拒否されました。:&1:"},
    {Dlg::PeerLeftInMatch,
     "!0:%16:$4:#N:%9:#(1.2.3.4):!2:$5:#は接続を切断しました。:#:#対戦を終了します。:&1:"},
    {Dlg::Ending,
     "!0:%16:$4:#N:%9:#(1.2.3.4):!2:$5:#は接続を切断しました。:#:#対戦を終了します。:&1:"},
    {Dlg::AskKeep, "!0:%9:$5:#今回の対戦内容を、:#レヴューバッファに保存しますか？:&24:"},
    {Dlg::AskSaveChat, "!0:%9:$5:#チャットの内容を、:#ファイルに保存しますか？:&24:"},
    {Dlg::AskRematch, "!0:%16:$0:#N:%9:#(1.2.3.4):!2:$5:#と、もう一度対戦しますか？:&24:"},
    {Dlg::RematchWaiting, "!0:%16:$0:#N:%9:#(1.2.3.4):!2:$5:#の応答を待ちます。:&4:"},
    {Dlg::NoAddress, "!0:%9:$5:#ダイヤルアップなどで、:#ネットワークに接続してください。:&6:"},
};

TEST(DialogScriptFor, TheJapaneseProgramShowsThePanelsAsWritten) {
  for (const StoredPanel& panel : kJapanese) {
    // The inserted values hold no colon, so splitting the finished script gives the same tokens as
    // inserting them one by one.
    EXPECT_EQ(DialogScript::For(SourceTexts::Instance(), panel.state, "N", "1.2.3.4", "5.6.7.8"),
              DialogScript::Tokenize(panel.script))
        << panel.state;
  }
}

// Texts that mark each translated line, and record what they were asked.
class MarkingTexts final : public Texts {
 public:
  // The angle brackets make a translated line differ from its source, which is how the test below
  // recognises one.
  std::string translate(const char* context, const char* source) const override {
    asked.emplace_back(context, source);
    return std::string("<") + source + ">";
  }
  // Mutable because translate is const and still has to record the request.
  mutable std::vector<std::pair<std::string, std::string>> asked;
};

// In another language every line of text is translated, the commands stay,
// and an inserted name or address is never translated, even one that reads
// like a text of the panel.
TEST(DialogScriptFor, OnlyThePanelsOwnLinesAreTranslated) {
  for (const StoredPanel& panel : kJapanese) {
    SCOPED_TRACE(panel.state);
    // Made anew for each panel, so asked holds the requests of this panel alone.
    MarkingTexts texts;
    const Tokens japanese =
        DialogScript::For(SourceTexts::Instance(), panel.state, "です。", "です。", "です。");
    const Tokens other = DialogScript::For(texts, panel.state, "です。", "です。", "です。");
    ASSERT_EQ(other.size(), japanese.size());
    std::size_t translated = 0;
    for (std::size_t i = 0; i < other.size(); ++i) {
      // A print token that differs between the two languages counts as the panel's own line.
      // Commands, blank lines and inserted values must come out equal and take the else branch.
      const bool ownLine = japanese[i].command == '#' && other[i] != japanese[i];
      if (ownLine) {
        EXPECT_EQ(other[i].argument, "<" + japanese[i].argument + ">");
        ++translated;
      } else {
        EXPECT_EQ(other[i], japanese[i]);
      }
    }
    // Each request must show up as exactly one changed line, so a value that is sent to
    // translation with the result dropped is caught too.
    ASSERT_EQ(texts.asked.size(), translated);
    for (const auto& [context, source] : texts.asked) {
      EXPECT_EQ(context, "Panel");
      EXPECT_FALSE(source.empty());
    }
  }
  // The inserted values stand where they stood.
  MarkingTexts texts;
  const Tokens asking = DialogScript::For(texts, Dlg::ServerAsk, "です。", "です。", "");
  EXPECT_EQ(asking[3], (ScriptToken{'#', "です。"}));
  EXPECT_EQ(asking[5], (ScriptToken{'#', "(です。)"}));
  // This panel holds the same words twice: token 7 is the inserted address and token 11 the
  // panel's own line, and only the latter may gain brackets.
  const Tokens listening = DialogScript::For(texts, Dlg::ServerListening, "", "", "です。");
  EXPECT_EQ(listening[7], (ScriptToken{'#', "です。"}));
  EXPECT_EQ(listening[11], (ScriptToken{'#', "<です。>"}));
  // Only the inserted values are marked as such, for the panel to fit them.
  for (const Tokens& script : {asking, listening}) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      // A translated line starts with "<" and so never matches at position 0. The bracketed
      // address starts with "(" and needs its own test below. Token equality passes for marked and
      // unmarked tokens alike, so the mark is checked by itself.
      const bool value = script[i].command == '#' && script[i].argument.find("です。") == 0;
      EXPECT_EQ(script[i].inserted, value || script[i].argument == "(です。)") << i;
    }
  }
}

}  // namespace
}  // namespace morvane::test
