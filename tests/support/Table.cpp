/*
 * Drives two programs through a whole match by clicks and keys, running the shared fake loop after
 * each input until the state it should lead to shows up. The steps build on each other: names are
 * entered, the server listens, the client joins, the server accepts, and then random moves are
 * clicked until both show the game's end. A step that fails or times out returns false, which
 * stops the chain.
 */
#include "tests/support/Table.h"

#include <vector>

#include "game/Rules.h"
#include "tests/support/RandomGame.h"

namespace morvane {

namespace {
constexpr int KeyE = 69;
constexpr int KeyS = 83;
constexpr int KeyC = 67;
// The most moves a match can have: 87 placements and passes between them.
constexpr int MaxMoves = 400;
}  // namespace

Table::Table(const std::string& serverName, const std::string& clientName,
             FakeDesk::Pictures pictures)
    : serverName_(serverName),
      clientName_(clientName),
      network_(loop_),
      server_(loop_, network_, "server", "", pictures),
      client_(loop_, network_, "client", "", pictures) {}

bool Table::runUntil(const std::function<bool()>& cond, std::uint32_t maxMs) {
  return loop_.runUntil(cond, maxMs);
}

bool Table::openMenu(Player& player) {
  if (player.state().Mode == Mode::Title) player.click(120, 92);
  return runUntil([&] { return player.onMenu(); });
}

bool Table::enter(Player& player, const std::string& name) {
  if (!openMenu(player)) return false;
  player.key(KeyE);
  // The panel must be up before typing, or the text would not go to its entry box.
  if (!runUntil([&] { return player.onPanel(Dlg::Entry); })) return false;
  if (!player.type(name)) return false;
  player.clickRightButton();
  return runUntil([&] { return player.onMenu(); });
}

bool Table::serve(bool byClick) {
  if (!openMenu(server_)) return false;
  if (byClick) {
    server_.clickMenuItem(Role::Server);
  } else {
    server_.key(KeyS);
  }
  return runUntil([&] { return server_.onPanel(Dlg::ServerListening); });
}

bool Table::join() {
  if (!openMenu(client_)) return false;
  client_.key(KeyC);
  if (!runUntil([&] { return client_.onPanel(Dlg::ClientAddress); })) return false;
  if (!client_.type("127.0.0.1")) return false;
  client_.clickRightButton();
  // Waits for both programs, so that accept can click at once.
  return runUntil([&] {
    return server_.onPanel(Dlg::ServerAsk) && !server_.state().PeerName.empty() &&
           !server_.state().PeerAddress.empty() && client_.onPanel(Dlg::ClientWaiting);
  });
}

bool Table::accept() {
  server_.clickRightButton();
  return runUntil([&] { return server_.playing() && client_.playing(); });
}

bool Table::toMatch() {
  return enter(server_, serverName_) && enter(client_, clientName_) && serve() && join() &&
         accept();
}

bool Table::playRandomMove(std::mt19937& random) {
  Player* mover = server_.toMove() ? &server_ : client_.toMove() ? &client_ : nullptr;
  if (mover == nullptr) return false;
  const MatchState& s = mover->state();
  // Pick would answer (0, 0) here, which is a pass and not a cell to click.
  if (test::RandomGame::LegalCells(s).empty()) return false;
  const CellPos cell = test::RandomGame::Pick(s, random);
  mover->clickCell(cell.x, cell.y);
  return true;
}

bool Table::playRandomMatch(std::mt19937& random) {
  // The end is noticed at the top of a pass, before a move, so 400 passes leave room for 399 moves
  // and the final check.
  for (int move = 0; move < MaxMoves; ++move) {
    const auto inMatch = [](Player& p) {
      return p.state().DlgState == Dlg::Playing || p.state().DlgState == Dlg::GameSet;
    };
    // A program that leaves the match also ends the wait, which would otherwise run for the full
    // 60000 ms.
    const bool ready = runUntil([&] {
      return bothAtGameSet() || server_.toMove() || client_.toMove() || !inMatch(server_) ||
             !inMatch(client_);
    });
    if (!ready) return false;
    if (bothAtGameSet()) return true;
    if (!playRandomMove(random)) return false;
  }
  return false;
}

}  // namespace morvane
