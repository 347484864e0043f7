#include "screens/DialogScript.h"

#include "game/MatchState.h"
#include "platform/Socket.h"

namespace morvane {
namespace DialogScript {

namespace {

// Composes a script from stored pieces, which are split into tokens, and
// inserted values, which become the argument of one print token each.
class Composer {
 public:
  Composer& stored(const std::string& text) {
    for (ScriptToken& t : Tokenize(text)) tokens_.push_back(std::move(t));
    return *this;
  }
  // An inserted value.
  Composer& print(std::string text) {
    tokens_.push_back(ScriptToken{'#', std::move(text), true});
    return *this;
  }
  // Lines of the panel's own text, each a print token of its own.
  template <typename... Lines>
  Composer& lines(Lines... texts) {
    (tokens_.push_back(ScriptToken{'#', std::move(texts), false}), ...);
    return *this;
  }
  std::vector<ScriptToken> done() { return std::move(tokens_); }

 private:
  std::vector<ScriptToken> tokens_;
};

// The panels that name the peer and its address on their first two lines,
// then lines of their own in 9 pt.
Composer peerPanel(const std::string& head, const std::string& peerName,
                   const std::string& peerAddress) {
  Composer c;
  c.stored(head).print(peerName).stored("%9:").print("(" + peerAddress + ")").stored("!2:$5:");
  return c;
}

}  // namespace

std::vector<ScriptToken> Tokenize(const std::string& stored) {
  std::vector<ScriptToken> tokens;
  std::size_t start = 0;
  while (start < stored.size()) {
    std::size_t end = stored.find(':', start);
    // Text after the last ":" still counts as a final token.
    if (end == std::string::npos) end = stored.size();
    if (end > start) {
      tokens.push_back(ScriptToken{stored[start], stored.substr(start + 1, end - start - 1)});
    }
    start = end + 1;
  }
  return tokens;
}

std::string ReasonText(const Texts& t, int failure) {
  switch (failure) {
    case FailureReason::NotAnAddress:
      return t.translate("Panel", "アドレスの書き方が正しくありません。");
    case FailureReason::NoSuchName:
      return t.translate("Panel", "この名前の端末が見つかりません。");
    case FailureReason::Refused:
      return t.translate("Panel", "相手はサーバー待機していません。");
    case FailureReason::NoAnswer:
      return t.translate("Panel", "相手から応答がありません。");
    case FailureReason::Unreachable:
      return t.translate("Panel", "ネットワークが相手に届きません。");
    default:
      return {};
  }
}

namespace {

// The panels that print no inserted value.
std::vector<ScriptToken> plainPanel(const Texts& t, int dlgState) {
  switch (dlgState) {
    case Dlg::Entry:
      return Composer()
          .stored("!0:%9:$5:")
          .lines(t.translate("Panel", "名前を入力してください。"),
                 t.translate("Panel", "（半角英数８文字まで）"), std::string(),
                 t.translate("Panel", "            名前"))
          .stored("&5:")
          .done();
    case Dlg::ClientAddress:
      return Composer()
          .stored("!0:%9:$5:")
          .lines(t.translate("Panel", "接続するＩＰアドレスを入力してください。"), std::string(),
                 std::string(), t.translate("Panel", "        アドレス"))
          .stored("&5:")
          .done();
    case Dlg::AskKeep:
      return Composer()
          .stored("!0:%9:$5:")
          .lines(t.translate("Panel", "今回の対戦内容を、"),
                 t.translate("Panel", "レヴューバッファに保存しますか？"))
          .stored("&24:")
          .done();
    case Dlg::AskSaveChat:
      return Composer()
          .stored("!0:%9:$5:")
          .lines(t.translate("Panel", "チャットの内容を、"),
                 t.translate("Panel", "ファイルに保存しますか？"))
          .stored("&24:")
          .done();
    case Dlg::NoAddress:
      return Composer()
          .stored("!0:%9:$5:")
          .lines(t.translate("Panel", "ダイヤルアップなどで、"),
                 t.translate("Panel", "ネットワークに接続してください。"))
          .stored("&6:")
          .done();
    default:
      return {};
  }
}

// The panels that open with the peer's name and address.
std::vector<ScriptToken> peerNamedPanel(const Texts& t, int dlgState, const std::string& peerName,
                                        const std::string& peerAddress) {
  switch (dlgState) {
    case Dlg::ServerAsk:
      return peerPanel("!0:%16:$0:", peerName, peerAddress)
          .lines(t.translate("Panel", "から対戦要求を受けました。"), std::string(),
                 t.translate("Panel", "対戦を始めますか？"))
          .stored("&24:")
          .done();
    case Dlg::ServerWithdrawn:
      return peerPanel("!0:%16:$4:", peerName, peerAddress)
          .lines(t.translate("Panel", "は、対戦要求をキャンセルしました。"), std::string(),
                 t.translate("Panel", "接続を終了します。"))
          .stored("&1:")
          .done();
    case Dlg::ClientWaiting:
      return peerPanel("!0:%16:$0:", peerName, peerAddress)
          .lines(t.translate("Panel", "への接続に成功しました。"), std::string(),
                 t.translate("Panel", "応答を待ちます。"))
          .stored("&4:")
          .done();
    case Dlg::ClientRefused:
      return peerPanel("!0:%16:$4:", peerName, peerAddress)
          .lines(t.translate("Panel", "への対戦要求は拒否されました。"))
          .stored("&1:")
          .done();
    case Dlg::PeerLeftInMatch:
    case Dlg::Ending:
      return peerPanel("!0:%16:$4:", peerName, peerAddress)
          .lines(t.translate("Panel", "は接続を切断しました。"), std::string(),
                 t.translate("Panel", "対戦を終了します。"))
          .stored("&1:")
          .done();
    case Dlg::AskRematch:
      return peerPanel("!0:%16:$0:", peerName, peerAddress)
          .lines(t.translate("Panel", "と、もう一度対戦しますか？"))
          .stored("&24:")
          .done();
    case Dlg::RematchWaiting:
      return peerPanel("!0:%16:$0:", peerName, peerAddress)
          .lines(t.translate("Panel", "の応答を待ちます。"))
          .stored("&4:")
          .done();
    default:
      return {};
  }
}

// The panels that print an address as a line of its own.
std::vector<ScriptToken> addressPanel(const Texts& t, int dlgState, const std::string& peerAddress,
                                      const std::string& myAddress, int failure) {
  switch (dlgState) {
    case Dlg::ServerListening:
      return Composer()
          .stored("!0:%9:$5:")
          .lines(t.translate("Panel", "この端末のＩＰアドレスは"))
          .stored("!1:%16:$1:")
          .print(myAddress)
          .stored("!2:%9:$5:")
          .lines(t.translate("Panel", "です。"), std::string(),
                 t.translate("Panel", "サーバー待機中．．．"))
          .stored("&4:")
          .done();
    case Dlg::ClientConnecting:
      return Composer()
          .stored("!1:%16:$2:#:")
          .print(peerAddress)
          .stored("!2:%9:$5:")
          .lines(t.translate("Panel", "に接続中．．．"))
          .stored("&4:")
          .done();
    case Dlg::ClientFailed: {
      Composer panel;
      panel.stored("!1:%16:$4:#:")
          .print(peerAddress)
          .stored("!2:%9:$5:")
          .lines(t.translate("Panel", "への接続に失敗しました。"));
      const std::string reason = ReasonText(t, failure);
      if (!reason.empty()) panel.stored("#:").print(reason);
      return panel.stored("&6:").done();
    }
    default:
      return {};
  }
}

}  // namespace

std::vector<ScriptToken> For(const Texts& t, int dlgState, const std::string& peerName,
                             const std::string& peerAddress, const std::string& myAddress,
                             int failure) {
  // The commands are the same in every language; each line of text is
  // translated alone, and an inserted name or address never.
  // Each state belongs to one group; the others give nothing for it.
  std::vector<ScriptToken> script = plainPanel(t, dlgState);
  if (script.empty()) script = peerNamedPanel(t, dlgState, peerName, peerAddress);
  if (script.empty()) script = addressPanel(t, dlgState, peerAddress, myAddress, failure);
  return script;
}

}  // namespace DialogScript
}  // namespace morvane
