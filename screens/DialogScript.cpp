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
  Composer& print(std::string text) {
    tokens_.push_back(ScriptToken{'#', std::move(text)});
    return *this;
  }
  std::vector<ScriptToken> done() { return std::move(tokens_); }

 private:
  std::vector<ScriptToken> tokens_;
};

// The panels that name the peer and its address on their first two lines,
// then the stored rest.
std::vector<ScriptToken> peerPanel(const std::string& head, const std::string& peerName,
                                   const std::string& peerAddress, const std::string& rest) {
  return Composer()
      .stored(head)
      .print(peerName)
      .stored("%9:")
      .print("(" + peerAddress + ")")
      .stored(rest)
      .done();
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

std::string FailureReason(int failure) {
  switch (failure) {
    case ConnectFailure::NotAnAddress:
      return "アドレスの書き方が正しくありません。";
    case ConnectFailure::NoSuchName:
      return "この名前の端末が見つかりません。";
    case ConnectFailure::Refused:
      return "相手はサーバー待機していません。";
    case ConnectFailure::NoAnswer:
      return "相手から応答がありません。";
    case ConnectFailure::Unreachable:
      return "ネットワークが相手に届きません。";
    default:
      return {};
  }
}

std::vector<ScriptToken> For(int dlgState, const std::string& peerName,
                             const std::string& peerAddress, const std::string& myAddress,
                             int failure) {
  switch (dlgState) {
    case Dlg::Entry:
      return Tokenize(
          "!0:%9:$5:#名前を入力してください。:#（半角英数８文字まで）:#:#            名前:&5:");
    case Dlg::ServerListening:
      return Composer()
          .stored("!0:%9:$5:#この端末のＩＰアドレスは:!1:%16:$1:")
          .print(myAddress)
          .stored("!2:%9:$5:#です。:#:#サーバー待機中．．．:&4:")
          .done();
    case Dlg::ServerAsk:
      return peerPanel("!0:%16:$0:", peerName, peerAddress,
                       "!2:$5:#から対戦要求を受けました。:#:#対戦を始めますか？:&24:");
    case Dlg::ServerWithdrawn:
      return peerPanel("!0:%16:$4:", peerName, peerAddress,
                       "!2:$5:#は、対戦要求をキャンセルしました。:#:#接続を終了します。:&1:");
    case Dlg::ClientAddress:
      return Tokenize(
          "!0:%9:$5:#接続するＩＰアドレスを入力してください。:#:#:#        アドレス:&5:");
    case Dlg::ClientConnecting:
      return Composer()
          .stored("!1:%16:$2:#:")
          .print(peerAddress)
          .stored("!2:%9:$5:#に接続中．．．:&4:")
          .done();
    case Dlg::ClientFailed: {
      Composer panel;
      panel.stored("!1:%16:$4:#:").print(peerAddress).stored("!2:%9:$5:#への接続に失敗しました。:");
      const std::string reason = FailureReason(failure);
      if (!reason.empty()) panel.stored("#:").print(reason);
      return panel.stored("&6:").done();
    }
    case Dlg::ClientWaiting:
      return peerPanel("!0:%16:$0:", peerName, peerAddress,
                       "!2:$5:#への接続に成功しました。:#:#応答を待ちます。:&4:");
    case Dlg::ClientRefused:
      return peerPanel("!0:%16:$4:", peerName, peerAddress,
                       "!2:$5:#への対戦要求は拒否されました。:&1:");
    case Dlg::PeerLeftInMatch:
    case Dlg::Ending:
      return peerPanel("!0:%16:$4:", peerName, peerAddress,
                       "!2:$5:#は接続を切断しました。:#:#対戦を終了します。:&1:");
    case Dlg::AskKeep:
      return Tokenize("!0:%9:$5:#今回の対戦内容を、:#レヴューバッファに保存しますか？:&24:");
    case Dlg::AskSaveChat:
      return Tokenize("!0:%9:$5:#チャットの内容を、:#ファイルに保存しますか？:&24:");
    case Dlg::AskRematch:
      return peerPanel("!0:%16:$0:", peerName, peerAddress,
                       "!2:$5:#と、もう一度対戦しますか？:&24:");
    case Dlg::RematchWaiting:
      return peerPanel("!0:%16:$0:", peerName, peerAddress, "!2:$5:#の応答を待ちます。:&4:");
    case Dlg::NoAddress:
      return Tokenize("!0:%9:$5:#ダイヤルアップなどで、:#ネットワークに接続してください。:&6:");
    default:
      return {};
  }
}

}  // namespace DialogScript
}  // namespace morvane
