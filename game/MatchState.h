#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/Cells.h"
#include "platform/Color.h"
#include "platform/Random.h"

namespace morvane {

// Values of MatchState::Mode: which screen owns the mouse and keys.
namespace Mode {
inline constexpr std::int16_t Title = 0;
inline constexpr std::int16_t Menu = 1;
inline constexpr std::int16_t Dialog = 2;  // dialog panel and the game-set screen
inline constexpr std::int16_t Board = 3;
inline constexpr std::int16_t Busy = 4;  // an animation waits for its next frame
}  // namespace Mode

// Values of MatchState::DlgState: the step of the connection and dialog flow.
namespace Dlg {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t Entry = 1;
inline constexpr std::int16_t ServerListening = 2;
inline constexpr std::int16_t ServerAsk = 3;
inline constexpr std::int16_t ServerWithdrawn = 4;
inline constexpr std::int16_t ClientAddress = 5;
inline constexpr std::int16_t ClientConnecting = 6;
inline constexpr std::int16_t ClientFailed = 7;
inline constexpr std::int16_t ClientWaiting = 8;
inline constexpr std::int16_t ClientRefused = 9;
inline constexpr std::int16_t PeerLeftInMatch = 10;
inline constexpr std::int16_t AskKeep = 11;
inline constexpr std::int16_t AskSaveChat = 12;
inline constexpr std::int16_t AskRematch = 13;
inline constexpr std::int16_t RematchWaiting = 14;
inline constexpr std::int16_t Ending = 15;
inline constexpr std::int16_t GameSet = 16;
inline constexpr std::int16_t DisconnectSent = 17;
inline constexpr std::int16_t NoAddress = 18;
inline constexpr std::int16_t Playing = 20;
}  // namespace Dlg

// The after-match states, from the keep question to the game-set screen:
// while one stands, Turn says what the peer has said.
constexpr bool IsAfterMatch(int dlgState) {
  return dlgState >= Dlg::AskKeep && dlgState <= Dlg::GameSet;
}

// Values of MatchState::Turn. On the board it is the player to move, 0 (red,
// the server) or 1 (blue, the client). After a match, from the game-set
// screen on, it says what the peer has said: NoWord, then the starter it
// proposes for a rematch (0 or 1), PeerGone, or Over once the connection has
// ended.
namespace Turn {
inline constexpr std::int16_t NoWord = -1;
inline constexpr std::int16_t PeerGone = 2;  // the peer declined or left
inline constexpr std::int16_t Over = 3;      // the connection is over
}  // namespace Turn

// True for a player, 0 or 1: a player to move, or the starter of a rematch.
constexpr bool IsPlayer(int turn) { return turn == 0 || turn == 1; }

// Values of MatchState::Discs[0] beside the red count.
namespace Discs {
// The match ended by disconnection (either side's).
inline constexpr std::int16_t Disconnected = -1;
}  // namespace Discs

// Indexes of the window's status labels lblState: for player p (0 red,
// 1 blue) its name, clock and disc count, then the play time and the date
// the match began.
namespace StateLabel {
constexpr std::size_t Name(int p) { return static_cast<std::size_t>(3 * p); }
constexpr std::size_t Clock(int p) { return static_cast<std::size_t>(3 * p + 1); }
constexpr std::size_t Count(int p) { return static_cast<std::size_t>(3 * p + 2); }
inline constexpr std::size_t PlayTime = 6;
inline constexpr std::size_t Date = 7;
}  // namespace StateLabel

// Values of MatchState::Selected: on the menu the item under the pointer
// (None when there is none), then the role chosen.
namespace Role {
inline constexpr std::int16_t None = -1;
inline constexpr std::int16_t Entry = 0;
inline constexpr std::int16_t Server = 1;
inline constexpr std::int16_t Client = 2;
inline constexpr std::int16_t Review = 3;
}  // namespace Role

// The two players, as Turn, Discs and the status labels number them.
inline constexpr int RedPlayer = 0;
inline constexpr int BluePlayer = 1;
// The player (RedPlayer, BluePlayer) this side plays in role selected,
// Server or Client: the server is red.
constexpr int OwnPlayer(int selected) { return selected - 1; }
// The player the peer plays then.
constexpr int PeerPlayer(int selected) { return 2 - selected; }
// The opponent of player p.
constexpr int OtherPlayer(int p) { return 1 - p; }
// The starter of a match drawn by random's coin: blue when it comes up
// non-zero.
inline int DrawStarter(Random& random) { return random.coin() != 0 ? BluePlayer : RedPlayer; }

// MatchState::HoverX while the pointer is over no legal cell, and
// HoverButton while it is over no button.
namespace Hover {
inline constexpr std::int16_t None = -1;
}  // namespace Hover

// Cell codes of MatchState::Board.
namespace Cell {
inline constexpr std::int16_t Off = -1;
inline constexpr std::int16_t Empty = 0;
inline constexpr std::int16_t Red = 1;
inline constexpr std::int16_t Blue = 2;
inline constexpr std::int16_t Neutral = 3;
// The code of a disc of player p, 0 (red) or 1 (blue).
constexpr std::int16_t Of(int p) { return static_cast<std::int16_t>(p + 1); }
}  // namespace Cell

inline constexpr std::array<Color, 6> FixedPalette = {0xC0FFFF, 0xC0C0FF, 0xFFC0C0,
                                                      0xC0C0C0, 0xFF00FF, 0xFFFFFF};
// The difference between the blue and the red player colour: colours are
// shaded by player p by adding p times this value.
inline constexpr Color PlayerShade = 0x3EFFC1;

inline const std::array<std::string, 4> FixedCaptions = {"Entry", "Play as Server",
                                                         "Play as Client", "Review"};

// The longest player name, in characters: the name entry takes no more, and
// the computer player's --name neither.
inline constexpr int NameLength = 8;

// The longest address the client's box takes, in characters: an IPv4 or
// IPv6 address, or a host name as long as DNS carries.
inline constexpr int AddressLength = 253;

// Every field of the main window's state, in declaration order. The record
// is owned by Form1; each handler reads and writes it directly.
struct MatchState {
  std::array<std::array<bool, GridRows>, GridColumns> LegalMap{};
  bool NoMoves = false;
  bool LastWasPass = false;
  std::int16_t Mode = 0;
  std::int16_t Selected = 0;
  std::int16_t DlgState = 0;
  std::int16_t Turn = 0;
  std::int16_t MarkerFrame = 0;
  std::int16_t HoverX = Hover::None;
  std::int16_t HoverY = 0;
  std::int16_t ButtonCount = 0;
  std::int16_t HoverButton = Hover::None;
  std::int16_t ReviewPos = 0;
  std::array<std::array<std::int16_t, GridRows>, GridColumns> Board{};
  std::array<std::int16_t, 2> Discs{};
  std::array<std::int32_t, 3> Ticks{};
  std::array<Color, 6> Palette = FixedPalette;
  std::int32_t LastTick = 0;
  std::string MyName;
  std::string PeerName;
  std::string MyAddress;
  std::string PeerAddress;
  std::string ChatText;
  std::string GameRecord;
  std::string SavedRecord;
  std::array<std::string, 4> Captions = FixedCaptions;
  std::string RecvBuffer;
};

}  // namespace morvane
