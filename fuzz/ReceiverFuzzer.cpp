// Arbitrary bytes from the peer at the receiving side alone: Receiver and
// MatchFlow on the real rules and a recording procedure table (NetHarness),
// with the record set straight into one of the states in which text can
// arrive. The bytes come in pieces, with animations, a close by the peer or
// a broken connection in between; after every piece the invariants below
// hold or the target aborts.
//
// Input: byte 0 the stage (see Stage), byte 1 the set-up (bits 0-1 the
// socket: connected, connected, closed by the peer, broken; bit 2 this side
// is the client; bits 3-5 choose the after-match Turn; bit 6 a chat text is
// kept),
// byte 2 the number of moves played before the stage (0..15), then one byte
// per such move choosing among the legal cells. The rest is pieces: a
// control byte c, then (c & 31) + 1 bytes of text; c >> 5 is the event
// around the piece (see Event).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Cells.h"
#include "game/CheckedRecord.h"
#include "game/MatchState.h"
#include "game/Rules.h"
#include "net/Wire.h"
#include "tests/net/NetHarness.h"

namespace morvane::test {
namespace {

enum Stage : int {
  ServerAsk,
  ServerAskNamed,
  ClientConnecting,
  ClientWaiting,
  PeerTurn,
  OwnTurn,
  DisconnectSent,
  GameSet,
  AskKeep,
  AskSaveChat,
  AskRematch,
  RematchWaiting,
  Ending,
  PeerLeftInMatch,
  Menu,
  Review,
  StageCount
};

enum Event : int {
  Arrives,             // the piece arrives on the current screen
  DuringAnimation,     // it arrives while an animation runs; then the animation ends
  ThenPeerCloses,      // it arrives, then the peer closes its end
  PeerClosesAnimated,  // it arrives and the peer closes, both during an animation
  DuringNextMove,      // it arrives during the next move's flip animation
  ThenBreaks,          // it arrives, then the connection breaks with an error
  ThenPanelAgain,      // it arrives, then the current panel is shown once more
  SendsFail            // from now on every send fails; then it arrives
};

// The values Turn can hold in an after-match state, as the program leaves
// them there: what the peer has said since the game-set screen, Over after a
// disconnection (only the chat question follows one), the own proposal
// while a rematch waits, and the player to move or Over when the peer left
// in the match.
std::int16_t AfterMatchTurn(int dlgState, std::uint8_t choice) {
  if (dlgState == Dlg::RematchWaiting) return static_cast<std::int16_t>(choice % 2);
  if (dlgState == Dlg::PeerLeftInMatch) {
    constexpr std::int16_t left[] = {0, 1, Turn::Over};
    return left[choice % 3];
  }
  constexpr std::int16_t said[] = {Turn::NoWord, 0, 1, Turn::PeerGone, Turn::Over};
  return said[choice % (dlgState == Dlg::AskSaveChat ? 5 : 4)];
}

[[noreturn]] void Broken(const char* what, const NetHarness& h) {
  std::fprintf(stderr, "invariant broken: %s (Mode %d, DlgState %d, Turn %d, record \"%s\")\n",
               what, h.s.Mode, h.s.DlgState, h.s.Turn, h.s.GameRecord.c_str());
  std::abort();
}

bool KnownDlgState(int d) { return (d >= Dlg::None && d <= Dlg::NoAddress) || d == Dlg::Playing; }

// What was last found sound: the board, the legal map and the counts are
// walked, and the game record replayed, only when they have changed since.
struct Checked {
  decltype(MatchState::Board) board{};
  decltype(MatchState::LegalMap) legal{};
  decltype(MatchState::Discs) discs{};
  std::string record;
  bool any = false;
};

void CheckBoard(const NetHarness& h, bool countsMean) {
  const MatchState& s = h.s;
  int red = 0;
  int blue = 0;
  for (int x = 0; x < GridColumns; ++x) {
    for (int y = 0; y < GridRows; ++y) {
      const std::int16_t code = s.Board[x][y];
      if (!Cells::IsBoardCell(x, y)) {
        if (code != Cell::Off) Broken("a cell off the board was written", h);
        if (s.LegalMap[x][y]) Broken("a cell off the board is marked legal", h);
        continue;
      }
      if (code < Cell::Empty || code > Cell::Neutral) Broken("a board cell holds no cell code", h);
      red += code == Cell::Red;
      blue += code == Cell::Blue;
    }
  }
  if (s.Board[Cells::Centre.x][Cells::Centre.y] != Cell::Neutral) Broken("the stone moved", h);
  if (countsMean && (s.Discs[0] != red || s.Discs[1] != blue)) {
    Broken("the disc counts differ from the board", h);
  }
}

// After every piece.
void Check(const NetHarness& h, bool countsMean, Checked& checked) {
  const MatchState& s = h.s;
  if (!checked.any || s.Board != checked.board || s.LegalMap != checked.legal ||
      s.Discs != checked.discs) {
    CheckBoard(h, countsMean);
    checked.board = s.Board;
    checked.legal = s.LegalMap;
    checked.discs = s.Discs;
    checked.any = true;
  }
  if (s.Mode < Mode::Title || s.Mode > Mode::Busy) Broken("Mode out of range", h);
  if (!KnownDlgState(s.DlgState)) Broken("DlgState out of range", h);
  if (s.Turn < Turn::NoWord || s.Turn > Turn::Over) Broken("Turn out of range", h);
  if (s.Selected < Role::Entry || s.Selected > Role::Review) Broken("Selected out of range", h);
  if (s.GameRecord != checked.record) {
    if (!s.GameRecord.empty() && CheckedRecord::Parse(s.GameRecord).text != s.GameRecord) {
      Broken("the game record holds a move the rules refuse", h);
    }
    checked.record = s.GameRecord;
  }
  if (s.RecvBuffer.size() > Wire::MaxLine) Broken("the receive buffer outgrew its bound", h);
  if (h.socket.sendsToGone != 0) Broken("a send to a closed socket", h);
}

// Plays up to n moves from the start position, each chosen by one byte among
// the legal cells of the player to move (a pass when there is none); stops
// early when the match is decided.
void PlayPrefix(NetHarness& h, const std::uint8_t*& at, const std::uint8_t* end, int n) {
  for (int i = 0; i < n && at < end && h.s.Mode == Mode::Board; ++i) {
    const std::uint8_t choice = *at++;
    Rules::FindLegalMoves(h.s);
    std::vector<CellPos> legal;
    for (const CellPos c : Cells::All) {
      if (h.s.LegalMap[c.x][c.y]) legal.push_back(c);
    }
    const CellPos move = legal.empty() ? CellPos{0, 0} : legal[choice % legal.size()];
    Rules::ApplyMove(h.s, h.view, move.x, move.y, h.s.Turn);
    if (h.s.Mode == Mode::Board) h.s.Turn = static_cast<std::int16_t>(OtherPlayer(h.s.Turn));
  }
}

// The record straight in the stage; false when the prefix already decided
// the match for a stage that needs it running.
bool SetUp(NetHarness& h, Stage stage, std::uint8_t flags, const std::uint8_t*& at,
           const std::uint8_t* end) {
  MatchState& s = h.s;
  const int socketStates[4] = {SocketState::Connected, SocketState::Connected, SocketState::Closing,
                               SocketState::Error};
  const std::int16_t role = (flags & 4) != 0 ? Role::Client : Role::Server;
  const int moves = at < end ? *at++ % 16 : 0;

  // A board from an earlier match stands in the record whatever the stage.
  h.StartMatch(role, 0);
  PlayPrefix(h, at, end, moves);
  h.socket.setState(socketStates[flags & 3]);
  if ((flags & 64) != 0) s.ChatText = "\r\n[Ann] (09:05)\r\n\thi\r\n";
  s.MyAddress = "192.168.1.10";
  s.Selected = role;

  switch (stage) {
    case ServerAsk:
    case ServerAskNamed:
      s.Selected = Role::Server;
      s.Mode = Mode::Dialog;
      s.DlgState = Dlg::ServerAsk;
      if (stage == ServerAskNamed) s.PeerName = "Bob";
      break;
    case ClientConnecting:
    case ClientWaiting:
      s.Selected = Role::Client;
      s.Mode = Mode::Dialog;
      s.DlgState = stage == ClientConnecting ? Dlg::ClientConnecting : Dlg::ClientWaiting;
      if (stage == ClientWaiting) s.PeerName = "Ann";
      s.PeerAddress = "192.168.1.20";
      break;
    case PeerTurn:
    case OwnTurn:
    case DisconnectSent:
      if (s.Mode != Mode::Board) return false;
      // The side that plays the player to move, or the other.
      s.Selected = static_cast<std::int16_t>(stage == OwnTurn ? s.Turn + 1 : 2 - s.Turn);
      Rules::FindLegalMoves(s);
      if (stage == DisconnectSent) {
        s.DlgState = Dlg::DisconnectSent;
        s.Discs[0] = Discs::Disconnected;
      }
      break;
    case Review:
      s.Selected = Role::Review;
      s.SavedRecord = s.GameRecord;
      s.ReviewPos = 0;
      s.Mode = Mode::Board;
      break;
    case Menu:
      s.Mode = Mode::Menu;
      s.DlgState = Dlg::None;
      break;
    default: {
      constexpr std::int16_t states[] = {Dlg::GameSet,        Dlg::AskKeep,        Dlg::AskSaveChat,
                                         Dlg::AskRematch,     Dlg::RematchWaiting, Dlg::Ending,
                                         Dlg::PeerLeftInMatch};
      s.Mode = Mode::Dialog;
      s.DlgState = states[stage - GameSet];
      s.Turn = AfterMatchTurn(s.DlgState, (flags >> 3) & 7);
      break;
    }
  }
  h.log.clear();
  return true;
}

// The piece and the event around it.
void Feed(NetHarness& h, Event event, const std::string& piece) {
  MatchState& s = h.s;
  const std::int16_t mode = s.Mode;
  switch (event) {
    case Arrives:
      h.Arrive(piece);
      break;
    case DuringAnimation:
    case PeerClosesAnimated:
      s.Mode = Mode::Busy;
      h.Arrive(piece);
      if (event == PeerClosesAnimated) {
        h.socket.setState(SocketState::Closing);
        h.receiver.PeerClosed();
      }
      s.Mode = mode;
      h.receiver.ResumeAfterAnimation();
      break;
    case ThenPeerCloses:
      h.Arrive(piece);
      h.socket.setState(SocketState::Closing);
      h.receiver.PeerClosed();
      break;
    case DuringNextMove:
      h.duringAnimation = [&h, piece] { h.Arrive(piece); };
      break;
    case ThenBreaks:
      h.Arrive(piece);
      h.socket.setState(SocketState::Error);
      // As the window routes the error event.
      if (s.DlgState == Dlg::ClientConnecting) {
        h.flow.ConnectFailed();
      } else {
        h.receiver.PeerClosed();
      }
      break;
    case ThenPanelAgain:
      h.Arrive(piece);
      if (s.Mode == Mode::Dialog) h.ShowDialog();
      break;
    case SendsFail:
      h.socket.failSend = true;
      h.Arrive(piece);
      break;
  }
}

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const auto stage = static_cast<Stage>(data[0] % StageCount);
  const std::uint8_t flags = data[1];
  const std::uint8_t* at = data + 2;
  const std::uint8_t* end = data + size;

  NetHarness h;
  if (!SetUp(h, stage, flags, at, end)) return;
  // The disconnection mark stands in the red count from the start.
  const bool countsMean = stage != DisconnectSent;
  Checked checked;
  Check(h, countsMean, checked);
  while (at < end) {
    const std::uint8_t control = *at++;
    const std::size_t length = std::min<std::size_t>((control & 31u) + 1u, end - at);
    const std::string piece(reinterpret_cast<const char*>(at), length);
    at += length;
    Feed(h, static_cast<Event>(control >> 5), piece);
    Check(h, countsMean, checked);
  }
}

}  // namespace
}  // namespace morvane::test

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvane::test::Run(data, size);
  return 0;
}
