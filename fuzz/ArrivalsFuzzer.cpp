// Arbitrary bytes from the peer, arriving in pieces, at a program that stands
// in one of the states of a match or of the steps around it.
//
// Input: byte 0 picks the state (see Stage), byte 1 the number of cuts (0..7),
// then one byte per cut: the piece's length ((b & 63) + 1) and the fake time
// to let pass after it ((b >> 6) * 40 ms); the rest of the input is the text,
// its last piece being whatever the cuts leave.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/RawPeer.h"
#include "game/Cells.h"
#include "platform/fake/FakeSocket.h"
#include "tests/support/Table.h"

namespace morvane {
namespace {

enum class Stage {
  PeerTurn,
  OwnTurn,
  GameSet,
  AskKeep,
  AskSaveChat,
  AskRematch,
  RematchWaiting,
  Ending,
  ClientWaiting,
  ServerAsk,
  ClientConnecting,
  DisconnectSent,
  Count
};

// A short match that wipes out red, blue moving first.
constexpr const char* ShortMatch = "HLHNHPEODPGODL";
// Bound of fake time for the program to take up what arrived.
constexpr std::uint32_t SettleMs = 3000;

[[noreturn]] void SetupFailed(const char* what) {
  std::fprintf(stderr, "fuzz set-up failed: %s\n", what);
  std::abort();
}

void Require(bool ok, const char* what) {
  if (!ok) SetupFailed(what);
}

// Plays the short match to the game-set screen on both sides, with one chat
// line of the client's on the way.
void PlayShortMatch(Table& table) {
  const std::string moves = ShortMatch;
  for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
    Require(table.runUntil([&] { return table.server().toMove() || table.client().toMove(); }),
            "a move of the short match");
    Player& mover = table.server().toMove() ? table.server() : table.client();
    const CellPos cell = Cells::Decode(moves[i], moves[i + 1]);
    const int x = cell.x;
    const int y = cell.y;
    Require(mover.state().LegalMap[x][y], "a legal move of the short match");
    if (i == 4) table.client().say("hi");
    mover.clickCell(x, y);
  }
  Require(table.runUntil([&] { return table.bothAtGameSet(); }), "the game-set screens");
}

// Brings the table to the stage; returns the socket the peer's bytes come
// from and the program that takes them.
Player& Prepare(Table& table, Stage stage, std::unique_ptr<RawPeer>& rawPeer,
                FakeSocket*& peerSocket) {
  Player& server = table.server();
  Player& client = table.client();
  // The server's starter: red for its own turn, blue otherwise.
  server.desk().random().pushCoin(stage == Stage::OwnTurn || stage == Stage::DisconnectSent ? 0
                                                                                            : 1);
  Require(table.enter(server, table.serverName()) && table.enter(client, table.clientName()),
          "entry");
  if (stage == Stage::ClientConnecting) {
    Require(table.serve(), "listening");
    rawPeer = std::make_unique<RawPeer>(server.socket());
    server.socket().setEvents(rawPeer.get());
    client.key('C');
    Require(table.runUntil([&] { return client.onPanel(Dlg::ClientAddress); }), "address");
    client.type("127.0.0.1");
    client.clickRightButton();
    Require(table.runUntil([&] { return client.onPanel(Dlg::ClientConnecting); }), "connecting");
    peerSocket = &server.socket();
    return client;
  }
  Require(table.serve() && table.join(), "the request");
  if (stage == Stage::ServerAsk) {
    client.socket().setEvents(nullptr);
    peerSocket = &client.socket();
    return server;
  }
  if (stage == Stage::ClientWaiting) {
    server.socket().setEvents(nullptr);
    peerSocket = &server.socket();
    return client;
  }
  Require(table.accept(), "the match");
  peerSocket = &client.socket();
  if (stage == Stage::PeerTurn || stage == Stage::OwnTurn || stage == Stage::DisconnectSent) {
    client.socket().setEvents(nullptr);
    return server;
  }
  PlayShortMatch(table);
  client.socket().setEvents(nullptr);
  if (stage == Stage::GameSet) return server;
  server.clickRightButton();
  Require(table.runUntil([&] { return server.onPanel(Dlg::AskKeep); }), "the keep question");
  if (stage == Stage::AskKeep) return server;
  server.clickLeftButton();
  Require(table.runUntil([&] { return server.onPanel(Dlg::AskSaveChat); }), "the chat question");
  if (stage == Stage::AskSaveChat) return server;
  server.clickLeftButton();
  Require(table.runUntil([&] { return server.onPanel(Dlg::AskRematch); }), "the rematch question");
  if (stage == Stage::AskRematch) return server;
  server.clickRightButton();
  Require(table.runUntil([&] { return server.onPanel(Dlg::RematchWaiting); }), "the rematch wait");
  if (stage == Stage::RematchWaiting) return server;
  client.socket().sendData("DC\r");
  Require(table.runUntil([&] { return server.onPanel(Dlg::Ending); }), "the ending panel");
  return server;
}

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const auto stage = static_cast<Stage>(data[0] % static_cast<int>(Stage::Count));
  std::size_t cuts = data[1] % 8;
  std::size_t at = 2;
  if (size < at + cuts) cuts = size - at;
  const std::uint8_t* cut = data + at;
  at += cuts;
  const std::string text(reinterpret_cast<const char*>(data + at), size - at);

  // Before the table: the server's socket may report to it until the end.
  std::unique_ptr<RawPeer> rawPeer;
  // Nobody looks at the pictures: the programs draw nothing.
  Table table("Ann", "Bob", FakeDesk::Pictures::None);
  FakeSocket* peerSocket = nullptr;
  Player& target = Prepare(table, stage, rawPeer, peerSocket);

  if (stage == Stage::DisconnectSent) table.network().setLatency(100);
  std::size_t pos = 0;
  for (std::size_t i = 0; i <= cuts && pos <= text.size(); ++i) {
    const bool last = i == cuts;
    const std::size_t length = last ? text.size() - pos : (cut[i] & 63u) + 1u;
    const std::string piece = text.substr(pos, length);
    pos += piece.size();
    if (!piece.empty() && peerSocket->state() == SocketState::Connected) {
      peerSocket->sendData(piece);
    }
    if (i == 0 && stage == Stage::DisconnectSent) {
      target.answerNextQuestion(true);
      target.command(MenuCommand::Mn_dcn);
    }
    table.runFor(last ? SettleMs : (cut[i] >> 6) * 40u);
  }
  // The program still answers the person: a key and a click.
  target.key(13);
  target.click(215, 171);
  table.runFor(SettleMs);
}

}  // namespace
}  // namespace morvane

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The sprite sheet is not needed: the screens draw from a black one.
  setenv("MORVANE_ASSETS", "/nonexistent", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvane::Run(data, size);
  return 0;
}
