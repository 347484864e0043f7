/*
 * Plays the human at the form: looks at the match state and answers it with clicks, keys and menu
 * commands until the script ends. Events queue a step through poke(), and a timer adds regular
 * ones; step() then goes by the mode to the menu script, onPanel() or onBoard(). fresh() keeps one
 * state from being answered again at every step. Waiting cases return before calling it, so that a
 * wait is not recorded as an action.
 */
#include "tests/real/bot/Person.h"

#include <vector>

#include "game/MatchState.h"
#include "net/MatchFlow.h"
#include "platform/FormEvents.h"
#include "platform/MenuCommand.h"

namespace morvane {

namespace {

// A second look at a state whose action seemingly had no effect.
constexpr std::int64_t kRetryNs = 1000000000;
// Steps also come without an event, which picks up those dropped while a handler was pumping.
constexpr int kBackstopMs = 20;

}  // namespace

Person::Person(BotForm& form, FakeShell& shell, TextBox& txtInput, BotLoop& loop,
               const BotOptions& options, BotReport& report)
    : form_(form),
      shell_(shell),
      txtInput_(txtInput),
      loop_(loop),
      o_(options),
      report_(report),
      random_(options.seed) {
  backstop_.setInterval(kBackstopMs);
  QObject::connect(&backstop_, &QTimer::timeout, [this] { step(); });
  backstop_.start();
  form_.setOnEvent([this] { poke(); });
  poke();
}

// Several pokes before the next step count as one. The zero timer runs the step from the event
// loop instead of inside the handler that poked.
void Person::poke() {
  if (pokeQueued_) return;
  pokeQueued_ = true;
  QTimer::singleShot(0, [this] {
    pokeQueued_ = false;
    step();
  });
}

bool Person::fresh() {
  const ActedState seen = ActedState::Of(form_.state(), matchesStarted_);
  const std::int64_t now = BotReport::nowNs();
  if (acted_ == seen && now - actedAtNs_ < kRetryNs) return false;
  acted_ = seen;
  actedAtNs_ = now;
  return true;
}

void Person::click(int x, int y) {
  // The shell's cursor is in screen coordinates, the mouse events in window coordinates. With the
  // window at (5, 7), a click at (100, 100) puts the cursor at (105, 107).
  const ScreenPoint origin = shell_.windowOrigin();
  shell_.setCursorPos({origin.x + x, origin.y + y});
  form_.Form_MouseDown(MouseButton::Left, 0, x, y);
  form_.Form_MouseUp(MouseButton::Left, 0, x, y);
}

void Person::key(int keyCode) { form_.Form_KeyDown(keyCode, 0); }

void Person::finish(int code, const std::string& line) {
  // Set first, so that a step still queued does nothing.
  done_ = true;
  backstop_.stop();
  report_.line(line);
  if (onDone_) onDone_(code);
}

void Person::step() {
  if (done_ || loop_.nested()) return;
  const MatchState& s = form_.state();
  report_.observe(s);
  const bool playing = s.DlgState == Dlg::Playing;
  // Counts a match on the change into Playing, not at every step during it.
  if (playing && !wasPlaying_) {
    ++matchesStarted_;
    report_.line("match " + std::to_string(matchesStarted_));
    report_.line("peer " + s.PeerName);
  }
  wasPlaying_ = playing;
  switch (s.Mode) {
    case Mode::Title:
      if (fresh()) click(100, 100);
      return;
    case Mode::Menu:
      if (!fresh()) return;
      // The menu is met three times: the first visit opens the entry panel, where registered_ is
      // set, the second starts the role, and the third, after the matches, ends the script.
      if (!registered_) {
        form_.Menu_Click(MenuCommand::Mn_gam, Role::Entry);
      } else if (!roleChosen_) {
        roleChosen_ = true;
        if (o_.role == BotOptions::Role::Computer) {
          form_.Menu_Click(MenuCommand::Mn_col, o_.colour);
          form_.Menu_Click(MenuCommand::Mn_cpl, 0);
        } else {
          form_.Menu_Click(MenuCommand::Mn_gam,
                           o_.role == BotOptions::Role::Server ? Role::Server : Role::Client);
        }
      } else {
        finish(0, "done matches=" + std::to_string(matchesStarted_));
      }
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

void Person::onBoard() {
  const MatchState& s = form_.state();
  if (s.DlgState != Dlg::Playing) return;
  const bool mine = s.Turn == OwnPlayer(s.Selected) && !s.NoMoves;
  if (!mine) return;
  // One key per turn: match 2 with 14 recorded entries gives 2014. Matches stay apart as long as a
  // record has fewer than 1000 entries.
  const std::int64_t turnKey = static_cast<std::int64_t>(matchesStarted_) * 1000 +
                               static_cast<std::int64_t>(s.GameRecord.size());
  const std::int64_t now = BotReport::nowNs();
  // The deadline is set once per turn; later steps of the same turn only compare with it. With no
  // thinking time the move follows in this same step.
  if (thinking_ != turnKey) {
    thinking_ = turnKey;
    thinkUntilNs_ = now + static_cast<std::int64_t>(o_.thinkMs) * 1000000;
    if (o_.thinkMs > 0) {
      report_.line("thinking");
      QTimer::singleShot(o_.thinkMs, [this] { poke(); });
      return;
    }
  }
  // Also catches steps brought by the backstop or other events before the time is up.
  if (now < thinkUntilNs_) return;
  // ownMoves_ runs on through rematches. With --stall-after 3 the moves at counts 0, 1 and 2 are
  // made and the next turn stalls. Checked before the disconnect, so stalling wins when both are
  // due.
  if (o_.stallAfter >= 0 && ownMoves_ >= o_.stallAfter) {
    if (!stalling_) report_.line("stalling");
    stalling_ = true;
    return;
  }
  if (!fresh()) return;
  if (o_.disconnectAfter >= 0 && ownMoves_ >= o_.disconnectAfter) {
    report_.line("disconnecting");
    // The answer has to be waiting before the command, which asks its question while it runs.
    shell_.pushAnswer(true);
    form_.Menu_Click(MenuCommand::Mn_dcn, 0);
    return;
  }
  // Collected in a fixed order, so the seed alone decides among the same legal cells.
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < GridColumns; ++x) {
    for (int y = 0; y < GridRows; ++y) {
      if (s.LegalMap[x][y]) cells.emplace_back(x, y);
    }
  }
  if (cells.empty()) return;
  const auto [x, y] =
      cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random_)];
  ++ownMoves_;
  // Cell (3, 4) is clicked at (60, 32).
  click(20 * x, 8 * y);
}

void Person::onPanel() {
  const MatchState& s = form_.state();
  // Returning before fresh() matters: a recorded wait could hold back the real answer for up to a
  // second.
  if (s.DlgState == Dlg::ServerAsk && !MatchFlow::AskShown(s)) return;
  if (s.DlgState == Dlg::AskRematch && o_.role == BotOptions::Role::Client &&
      matchesStarted_ < o_.matches && s.Turn == -1) {
    // The server proposes; the client waits for its "BG:" and accepts.
    return;
  }
  if (!fresh()) return;
  switch (s.DlgState) {
    case Dlg::Entry:
      txtInput_.setText(o_.name);
      registered_ = true;
      key(KeyCode::Enter);
      return;
    case Dlg::ServerAsk:
    case Dlg::GameSet:
    case Dlg::Ending:
      key(KeyCode::Enter);
      return;
    case Dlg::ClientAddress:
      txtInput_.setText(o_.host);
      key(KeyCode::Enter);
      return;
    case Dlg::AskKeep:
      // Enter is the yes of these questions and Escape the no.
      key(o_.keep ? KeyCode::Enter : KeyCode::Escape);
      return;
    case Dlg::AskSaveChat:
      key(KeyCode::Escape);
      return;
    case Dlg::AskRematch: {
      // With --matches 2 the first question finds 1 < 2 and is accepted, the second finds 2 < 2
      // and is declined.
      const bool again = matchesStarted_ < o_.matches && s.Turn != 2;
      key(again ? KeyCode::Enter : KeyCode::Escape);
      return;
    }
    case Dlg::PeerLeftInMatch:
      // When holding, done_ stays false and the bot goes on running with the panel open.
      if (!o_.holdOnPanel10) key(KeyCode::Enter);
      return;
    case Dlg::ClientFailed:
    case Dlg::ClientRefused:
    case Dlg::NoAddress:
    case Dlg::ServerWithdrawn:
      // Code 2 sets a failed connection apart from the 0 of a script played to its end.
      finish(2, "failed dlg=" + std::to_string(s.DlgState));
      return;
    default:
      return;
  }
}

}  // namespace morvane
