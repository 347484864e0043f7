#include "opponent/EnginePerson.h"

#include <malloc.h>

#include <cstdio>
#include <thread>

#include "game/Cells.h"
#include "game/MatchState.h"
#include "net/MatchFlow.h"
#include "platform/FormEvents.h"
#include "platform/MenuCommand.h"
#include "screens/BoardPixels.h"

namespace morvane {

namespace {

// A second look at a state whose action seemingly had no effect.
constexpr int kRetryMs = 1000;
// How long a "DC" sent on a signal may take to go out.
constexpr int kStopGraceMs = 2000;

// A message as one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

EnginePerson::EnginePerson(OpponentForm& form, OpponentDesk& desk, const OpponentOptions& options)
    : form_(form),
      desk_(desk),
      o_(options),
      seeds_(std::random_device{}()) {
  limits_.recipe = *engine::Recipe(o_.level);
  if (o_.moveMs > 0) limits_.recipe.moveMs = o_.moveMs;
  limits_.threads = o_.searchThreads(std::thread::hardware_concurrency());
  form_.SetAfterEvent([this] { poke(); });
  if (o_.socketFd >= 0) desk_.socket().setConnectedDescriptor(o_.socketFd);
  // The flow listens where the options say and connects to their port.
  form_.SetPlace(o_.role == OpponentOptions::Role::Listen ? o_.address : "", o_.port);
  poke();
}

void EnginePerson::poke() {
  if (pokeQueued_ || done_) return;
  pokeQueued_ = true;
  QTimer::singleShot(0, [this] {
    pokeQueued_ = false;
    step();
  });
}

void EnginePerson::finish(int code, const std::string& message) {
  if (done_) return;
  done_ = true;
  if (!message.empty()) std::fprintf(stderr, "morvane-opponent: %s\n", OneLine(message).c_str());
  desk_.socket().close();
  if (onDone_) onDone_(code);
}

void EnginePerson::stop() {
  stopping_ = true;
  const MatchState& s = form_.state();
  if (s.DlgState == Dlg::Playing && desk_.socket().state() == SocketState::Connected) {
    // The window's own Disconnect; its question is answered Yes.
    form_.Menu_Click(MenuCommand::Mn_dcn, 0);
    QTimer::singleShot(kStopGraceMs, [this] { finish(0, ""); });
  }
  poke();
}

bool EnginePerson::fresh() {
  const ActedState seen = ActedState::Of(form_.state(), matches_);
  if (acted_ == seen) {
    QTimer::singleShot(kRetryMs, [this, seen] {
      if (acted_ == seen) acted_.reset();
      poke();
    });
    return false;
  }
  acted_ = seen;
  return true;
}

void EnginePerson::key(int keyCode) { form_.Form_KeyDown(keyCode, 0); }

void EnginePerson::announce() {
  const int port = desk_.socket().serverPort();
  if (port <= 0 || announced_) return;
  announced_ = true;
  // The next peers find it on the same port.
  form_.SetPlace(o_.address, port);
  std::printf("listening %s %d\n", o_.address.c_str(), port);
  std::fflush(stdout);
}

void EnginePerson::step() {
  if (done_ || desk_.pump().nested()) return;
  const MatchState& s = form_.state();
  if (s.Mode == Mode::Busy) return;
  const bool playing = s.DlgState == Dlg::Playing;
  if (playing && !wasPlaying_) ++matches_;
  wasPlaying_ = playing;
  if (!playing && engine_) {
    // Between matches the program holds no search table, and gives its
    // pages back to the system.
    engine_.reset();
    malloc_trim(0);
  }
  if (stopping_) {
    const bool sending = (s.DlgState == Dlg::Playing || s.DlgState == Dlg::DisconnectSent) &&
                         desk_.socket().state() == SocketState::Connected;
    if (!sending) finish(0, "");
    return;
  }
  if (s.DlgState != Dlg::ServerListening) announced_ = false;
  switch (s.Mode) {
    case Mode::Title:
      if (fresh()) form_.Mn_mnu_Click();
      return;
    case Mode::Menu:
      onMenu();
      return;
    case Mode::Dialog:
      onPanel();
      return;
    case Mode::Board:
      onBoard();
      return;
    default:
      return;
  }
}

void EnginePerson::onMenu() {
  std::string error = desk_.shell().takeError();
  if (!error.empty()) {
    // The window's message ends with the socket's own words in brackets.
    const std::size_t open = error.rfind('(');
    if (open != std::string::npos && error.back() == ')') {
      error = error.substr(open + 1, error.size() - open - 2);
    }
    if (o_.role == OpponentOptions::Role::Listen) {
      finish(2,
             "cannot serve on " + o_.address + " port " + std::to_string(o_.port) + ": " + error);
    } else {
      finish(2, error);
    }
    return;
  }
  if (!fresh()) return;
  if (!registered_) {
    form_.Menu_Click(MenuCommand::Mn_gam, Role::Entry);
  } else if (o_.role == OpponentOptions::Role::Listen && o_.socketFd >= 0) {
    // The one peer at the socket's other end: served once; listening again
    // would open a port on the network.
    if (connectedOnce_) {
      finish(0, "");
      return;
    }
    connectedOnce_ = true;
    form_.Menu_Click(MenuCommand::Mn_gam, Role::Server);
  } else if (o_.role == OpponentOptions::Role::Listen) {
    // Back at the menu after a peer: serve the next one.
    form_.Menu_Click(MenuCommand::Mn_gam, Role::Server);
  } else if (!connectedOnce_) {
    connectedOnce_ = true;
    form_.Menu_Click(MenuCommand::Mn_gam, Role::Client);
  } else {
    finish(0, "");
  }
}

void EnginePerson::onPanel() {
  const MatchState& s = form_.state();
  switch (s.DlgState) {
    case Dlg::ServerListening:
      announce();
      return;
    case Dlg::ServerAsk:
      if (MatchFlow::AskShown(s) && fresh()) key(KeyCode::Enter);
      return;
    case Dlg::ClientConnecting:
    case Dlg::ClientWaiting:
    case Dlg::RematchWaiting:
      return;
    case Dlg::ClientFailed: {
      const std::string& why = desk_.socket().connectFailure();
      const std::string where =
          o_.socketFd >= 0 ? "socket " + std::to_string(o_.socketFd)
                           : o_.address + " port " + std::to_string(o_.port);
      finish(2, "cannot connect to " + where + (why.empty() ? "" : ": " + why));
      return;
    }
    case Dlg::ClientRefused:
      finish(1, "the server at " + o_.address + " refused the match");
      return;
    case Dlg::NoAddress:
      finish(2, "this machine has no network address");
      return;
    default:
      break;
  }
  if (!fresh()) return;
  switch (s.DlgState) {
    case Dlg::Entry:
      desk_.txtInput().setText(o_.name);
      registered_ = true;
      key(KeyCode::Enter);
      return;
    case Dlg::ClientAddress:
      desk_.txtInput().setText(o_.address);
      key(KeyCode::Enter);
      return;
    case Dlg::AskKeep:
    case Dlg::AskSaveChat:
      key(KeyCode::Escape);
      return;
    case Dlg::AskRematch:
      // Yes to every rematch while the peer is there.
      key(s.Turn == Turn::PeerGone ? KeyCode::Escape : KeyCode::Enter);
      return;
    default:
      // One-button panels and the game-set screen: OK.
      key(KeyCode::Enter);
      return;
  }
}

void EnginePerson::onBoard() {
  const MatchState& s = form_.state();
  if (s.DlgState != Dlg::Playing || s.Turn != OwnPlayer(s.Selected) || s.NoMoves) return;
  const std::int64_t turn =
      static_cast<std::int64_t>(matches_) * 1000 + static_cast<std::int64_t>(s.GameRecord.size());
  if (turn != turnKey_) {
    limits_.seed = seeds_();
    if (!engine_) {
      engine::Engine::Options options;
      options.tableBytes = o_.tableBytes();
      engine_ = std::make_unique<engine::Engine>(options);
    }
    const engine::MoveChoice choice = engine_->choose(s, limits_, clock_);
    if (SignalPipe::raised()) {
      poke();
      return;
    }
    CellPos cell = choice.cell;
    if (!Cells::IsBoardCell(cell.x, cell.y) ||
        !s.LegalMap[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)]) {
      // Never sent: the window's own pick would refuse it anyway.
      finish(2, "the engine chose the illegal cell " + Cells::Text(cell));
      return;
    }
    turnKey_ = turn;
    chosen_ = cell;
    delayArmed_ = false;
  }
  const std::optional<std::uint32_t> peerMove = form_.peerMoveTick();
  // The search above ran meanwhile: the pause is the longer of the two.
  const std::uint32_t pause =
      o_.level < 5 && o_.pauseMs > 0 ? static_cast<std::uint32_t>(o_.pauseMs) : 0;
  const auto wait = peerMove ? static_cast<std::int32_t>(*peerMove + kReplyDelayMs + pause -
                                                         desk_.pump().tickCount())
                             : 0;
  if (wait > 0) {
    if (!delayArmed_) {
      delayArmed_ = true;
      QTimer::singleShot(wait, [this] {
        delayArmed_ = false;
        poke();
      });
    }
    return;
  }
  play(chosen_);
}

void EnginePerson::play(CellPos cell) {
  const int x = BoardPixels::CentreX(cell.x);
  const int y = BoardPixels::CentreY(cell.y);
  desk_.shell().setCursorPos({x, y});
  form_.Form_MouseMove(0, 0, x, y);
  form_.Form_MouseDown(MouseButton::Left, 0, x, y);
  form_.Form_MouseUp(MouseButton::Left, 0, x, y);
}

}  // namespace morvane
