/*
 * Receives what the window, menus, timers, sockets, the opponent process, the analysis and network
 * discovery report, and hands each event to the part that deals with it. The parts share one match
 * state and the ports; they reach each other mostly through the form's own Procedures, where the
 * computer match and the analysis get their say around the usual steps. Event handlers run inside
 * Handle, which counts nesting, because an animation can let further events in before the first
 * handler is done. Menu commands that arrive meanwhile are queued and run once the outermost
 * handler's work has finished. Load prepares the state and the title picture before events have
 * anything to act on.
 */
#include "app/Form1.h"

#include <algorithm>

#include "form/CaptionRule.h"
#include "game/Rules.h"
#include "platform/SocketError.h"
#include "platform/WindowLayout.h"

namespace morvane {

namespace {
constexpr ClientRect PlayArea = WindowLayout::PlayArea;
constexpr ClientRect ClientArea = WindowLayout::ClientArea;
// Where the title picture stands, centred in the client area.
constexpr int TitleX = (ClientArea.width - PlayArea.width) / 2;
constexpr int TitleY = (ClientArea.height - PlayArea.height) / 2;
// Half the spare space on each side, rounded down: a client area 144 wider and 80 higher than the
// play area gives 72 and 40. A layout change that moves the title picture stops the build here.
static_assert(TitleX == 72 && TitleY == 40);
}  // namespace

// Members are built in the order the header declares them, not the order written here.
// view_.marks() and flow_.Port() are called during this list, so view_ must stay declared before
// computer_, and flow_ before hosts_. The parts receive *this while later members do not exist
// yet, so a part's constructor must not call back into a Procedure.
Form1::Form1(Ports& ports, std::string soundPath)
    : p_(ports),
      drawing_(s_, p_),
      board_(s_, p_, *this, drawing_, std::move(soundPath)),
      dialog_(s_, p_, *this, drawing_),
      titleMenu_(s_, p_, *this, drawing_),
      receiver_(s_, p_, *this),
      flow_(s_, p_, *this, receiver_),
      chat_(s_, p_, *this),
      store_(s_, p_),
      chatLog_(s_, p_),
      view_(s_, p_, store_, drawing_),
      computer_(s_, p_, *this, flow_, store_, board_, view_.marks()),
      matchFiles_(s_, p_, store_),
      analysis_(s_, p_, store_, board_),
      hosts_(s_, p_, flow_.Port()),
      presence_(s_, p_, flow_) {
  // Events are connected only now that every part exists. The TCP socket must be present;
  // discovery, the opponent process and the analysis may be null.
  p_.tcpSocket->setEvents(this);
  if (p_.discovery != nullptr) p_.discovery->setEvents(this);
  dialog_.setHostList(&hosts_);
  if (p_.opponent != nullptr) p_.opponent->setEvents(this);
  if (p_.analysis != nullptr) p_.analysis->setEvents(this);
}

// The ports are only referenced and can outlive the form, so they are disconnected here, before
// the members are destroyed and an event could reach a part that is gone.
Form1::~Form1() {
  if (p_.analysis != nullptr) p_.analysis->setEvents(nullptr);
  if (p_.discovery != nullptr) p_.discovery->setEvents(nullptr);
  if (p_.opponent != nullptr) p_.opponent->setEvents(nullptr);
  p_.tcpSocket->setEvents(nullptr);
}

// Runs outside Handle, so it neither syncs the network presence nor calls the after-event
// function. Captions and palette are set before the title is built, and the mode becomes Title
// last.
void Form1::Load() {
  p_.random->seedFromClock();
  store_.Load();
  s_.PeerAddress.clear();
  p_.shell->setCaption(CaptionFor(s_.MyName));
  s_.Captions = FixedCaptions;
  s_.Palette = FixedPalette;
  computer_.Load();
  view_.Load();
  titleMenu_.BuildTitle();
  s_.Mode = Mode::Title;
  s_.HoverButton = Hover::None;
  s_.HoverX = Hover::None;
}

void Form1::Handle(const std::function<void()>& handler) {
  ++depth_;
  try {
    handler();
    // A nested handler sees depth 2 or more and leaves the queue alone, since the handler beneath
    // it is still in the middle of its work. A SocketError skips this line too; the queued
    // commands then wait for the next outermost event.
    if (depth_ == 1) RunDeferred();
  } catch (const SocketError&) {
    // A socket call that failed at once ends this handler's work silently.
  } catch (...) {
    // Without this the count would never come back to 1 and queued commands would never run again.
    // The presence sync and the after-event call are skipped on this path.
    --depth_;
    throw;
  }
  // The network hears at once that the window waits, or no longer does.
  presence_.Sync();
  // Once the window stops browsing, the found games are dropped, so a later visit to the address
  // panel does not start with stale entries.
  if (!presence_.Browsing()) hosts_.Clear();
  --depth_;
  if (afterEvent_) afterEvent_();
}

void Form1::RunDeferred() {
  for (;;) {
    // Still busy: what is queued stays queued for a later outermost event.
    if (s_.Mode == Mode::Busy) return;
    if (!deferred_.empty()) {
      // The entry is copied and removed before it runs, because the command may start an animation
      // whose events append to this same vector. Availability is checked per entry, just before
      // running: with Resign and Take Back queued, the second is judged by the state the first
      // left.
      const auto [command, index] = deferred_.front();
      deferred_.erase(deferred_.begin());
      if (CommandAvailable(command, index)) RunCommand(command, index);
      continue;
    }
    // Reached only with an empty queue. Resuming can itself animate and let new commands in, so
    // the queue is looked at again below and the loop goes round if it has filled.
    receiver_.ResumeAfterAnimation();
    if (analysis_.RunPending()) view_.marks().Refresh();
    if (deferred_.empty()) return;
  }
}

// A command chosen during an animation runs afterwards only if the menu would
// still offer it: the animation may have ended the match or the choice.
bool Form1::CommandAvailable(MenuCommand command, int index) const {
  const MenuItem* item = nullptr;
  if (command == MenuCommand::Mn_dcn) {
    item = p_.Mn_dcn;
  } else if (command == MenuCommand::Mn_cpl) {
    item = p_.Mn_cpl;
  } else if (command == MenuCommand::Mn_rsg) {
    item = p_.Mn_rsg;
  } else if (command == MenuCommand::Mn_tbk) {
    item = p_.Mn_tbk;
  } else if (index >= 0 && index < static_cast<int>(p_.Mn_gam.size())) {
    item = p_.Mn_gam[static_cast<std::size_t>(index)];
  }
  // Null stands for an item the platform does not provide as well as for a Mn_gam index out of
  // range: with three items, index 3 finds none. Either way the command is dropped.
  return item != nullptr && item->visible() && item->enabled();
}

// Anything not named here is taken as a Mn_gam index. A further command that Menu_Click may defer
// needs its own branch both here and in CommandAvailable.
void Form1::RunCommand(MenuCommand command, int index) {
  if (command == MenuCommand::Mn_dcn) {
    flow_.Mn_dcn_Click();
  } else if (command == MenuCommand::Mn_cpl) {
    computer_.Play();
  } else if (command == MenuCommand::Mn_rsg) {
    computer_.Resign();
  } else if (command == MenuCommand::Mn_tbk) {
    computer_.TakeBack();
  } else {
    flow_.Mn_gam_Click(index);
  }
}

// FormEvents

void Form1::Form_Paint(int x, int y, int width, int height) {
  Handle([&] {
    // picBack at the play area's place, as far as it lies in the exposed
    // rectangle: the rest of the window keeps what was drawn there.
    const bool title = s_.Mode == Mode::Title;
    const int areaX = title ? TitleX : 0;
    const int areaY = title ? TitleY : 0;
    // The exposed rectangle is cut to the play area. On the title screen, an exposure from x 0
    // with width 100 gives left 72 and source column 0, as the picture starts at 72.
    const int left = std::max(x, areaX);
    const int top = std::max(y, areaY);
    const int right = std::min(x + width, areaX + PlayArea.width);
    const int bottom = std::min(y + height, areaY + PlayArea.height);
    if (left >= right || top >= bottom) return;
    p_.screen->blit(left, top, right - left, bottom - top, *p_.picBack, left - areaX, top - areaY,
                    RasterOp::Copy);
    view_.marks().Refresh();
  });
}

void Form1::Form_MouseDown(int button, int /*shift*/, int x, int y) {
  Handle([&] {
    switch (s_.Mode) {
      case Mode::Title:
      case Mode::Menu:
        titleMenu_.MouseDown(button, x, y);
        break;
      case Mode::Dialog: {
        if (s_.DlgState == Dlg::ClientAddress && hosts_.MouseDown(x, y)) break;
        // Read before the dialog gets the click, since its answer may change both values. On the
        // game-set panel a click beside the buttons also goes to the board.
        const bool peek = s_.DlgState == Dlg::GameSet && s_.HoverButton == Hover::None;
        dialog_.MouseDown(button, x, y);
        if (peek) board_.MouseDown(button, x, y);
        break;
      }
      case Mode::Board:
      // Clicks still reach the board during an animation, whereas keys pressed in Busy mode are
      // dropped and not queued.
      case Mode::Busy:
        board_.MouseDown(button, x, y);
        break;
      default:
        break;
    }
  });
}

void Form1::Form_MouseUp(int button, int /*shift*/, int x, int y) {
  // Sent in every mode, so a button pressed on the board is also released there if the mode
  // changed in between.
  Handle([&] { board_.MouseUp(button, x, y); });
}

void Form1::Form_MouseMove(int /*button*/, int /*shift*/, int x, int y) {
  Handle([&] {
    switch (s_.Mode) {
      case Mode::Menu:
        titleMenu_.MouseMove(x, y);
        dialog_.TrackHover(x, y);
        break;
      case Mode::Dialog:
        dialog_.MouseMove(x, y);
        break;
      case Mode::Board:
        board_.MouseMove(x, y);
        dialog_.TrackHover(x, y);
        break;
      default:
        dialog_.TrackHover(x, y);
        break;
    }
  });
}

void Form1::Form_KeyDown(int keyCode, int shift) {
  Handle([&] {
    switch (s_.Mode) {
      case Mode::Title:
      case Mode::Menu:
        titleMenu_.KeyDown(keyCode, shift);
        break;
      case Mode::Dialog:
        if (s_.DlgState == Dlg::ClientAddress && hosts_.KeyDown(keyCode)) break;
        dialog_.KeyDown(keyCode, shift);
        break;
      case Mode::Board:
        board_.KeyDown(keyCode, shift);
        break;
      default:
        break;
    }
  });
}

bool Form1::Form_QueryUnload() {
  // Asks only while the socket is in some state other than Closed; answering no keeps both window
  // and connection. The quit command goes through the same question.
  if (p_.tcpSocket->state() != SocketState::Closed &&
      !p_.shell->askYesNo(p_.texts->translate("Box", "終了しますか？"),
                          p_.texts->translate("Box", "Morvane [切断]"))) {
    return false;
  }
  p_.tcpSocket->close();
  return true;
}

void Form1::Timer1_Timer() {
  Handle([&] {
    board_.Timer1_Timer();
    view_.marks().Tick();
  });
}

void Form1::tmrIdentity_Timer() {
  Handle([&] { flow_.tmrIdentity_Timer(); });
}

void Form1::txtSpeak_KeyDown(int keyCode, int shift) {
  Handle([&] { chat_.txtSpeak_KeyDown(keyCode, shift); });
}

void Form1::Mn_mnu_Click() {
  Handle([&] {
    // Comes first because it can change the screen, and the items below are enabled by the state
    // that results.
    titleMenu_.MenuTitleOpened();
    if (p_.Mn_sav != nullptr) p_.Mn_sav->setEnabled(matchFiles_.CanSave());
    if (p_.Mn_opn != nullptr) p_.Mn_opn->setEnabled(matchFiles_.CanOpen());
    if (p_.Mn_ana != nullptr) p_.Mn_ana->setEnabled(analysis_.CanOpen());
  });
}

void Form1::OpenMatchFile(const std::string& path) {
  Handle([&] {
    if (s_.Mode == Mode::Title) titleMenu_.MenuTitleOpened();
    if (matchFiles_.OpenPath(path)) ReviewOpenedMatch();
  });
}

void Form1::ReviewOpenedMatch() {
  // A review already on screen is replaced in place: the timer stops so that automatic replay does
  // not run on into the new match, and the captions are loaded before the board is started. From
  // elsewhere the review begins as if its role had been chosen from the menu.
  if (s_.Selected == Role::Review) {
    p_.Timer1->setEnabled(false);
    LoadReviewCaptions();
    StartBoard();
  } else {
    flow_.Mn_gam_Click(Role::Review);
  }
}

void Form1::Menu_Click(MenuCommand command, int index) {
  Handle([&] {
    switch (command) {
      case MenuCommand::Mn_gam:
      case MenuCommand::Mn_dcn:
      case MenuCommand::Mn_cpl:
      case MenuCommand::Mn_rsg:
      case MenuCommand::Mn_tbk:
        // Running these in the middle of an animation would change the match under the code that
        // is drawing it, so they wait for RunDeferred.
        if (s_.Mode == Mode::Busy) {
          deferred_.emplace_back(command, index);
        } else {
          RunCommand(command, index);
        }
        break;
      case MenuCommand::Mn_atf:
      case MenuCommand::Mn_atf2:
        p_.Timer1->setEnabled(true);
        break;
      case MenuCommand::Mn_rst:
        p_.Timer1->setEnabled(false);
        // During an animation the request only stops the timer; the restart is not queued.
        if (s_.Mode != Mode::Busy) StartBoard();
        break;
      case MenuCommand::Mn_rst2:
        StartBoard();
        break;
      case MenuCommand::Mn_exr:
        p_.Timer1->setEnabled(false);
        if (s_.Mode == Mode::Busy) break;
        p_.Mn_atf->setVisible(false);
        p_.Mn_rst->setVisible(false);
        p_.Mn_exr->setVisible(false);
        ShowMenu();
        break;
      case MenuCommand::Mn_exr2:
        p_.Mn_atf->setVisible(false);
        p_.Mn_rst->setVisible(false);
        p_.Mn_exr->setVisible(false);
        p_.Timer1->setEnabled(false);
        ShowMenu();
        break;
      case MenuCommand::Mn_qit:
        if (Form_QueryUnload()) p_.shell->endProgram();
        break;
      case MenuCommand::Mn_ver:
        p_.shell->showAbout();
        break;
      case MenuCommand::Mn_lvl:
        computer_.ChooseLevel(index);
        break;
      case MenuCommand::Mn_sav:
        matchFiles_.Save();
        break;
      case MenuCommand::Mn_opn:
        if (matchFiles_.Open()) ReviewOpenedMatch();
        break;
      case MenuCommand::Mn_ana:
        analysis_.Open();
        break;
      case MenuCommand::Mn_sta:
        computer_.ChooseStarter(index);
        break;
      case MenuCommand::Mn_col:
        computer_.ChooseColour(index);
        break;
      case MenuCommand::Mn_hnt:
        computer_.Hint();
        break;
      case MenuCommand::Mn_lmv:
      case MenuCommand::Mn_lgl:
        view_.Toggle(command);
        break;
    }
  });
}

// SocketEvents

void Form1::tcpSocket_DataArrival() {
  Handle([&] { receiver_.DataArrival(); });
}

void Form1::tcpSocket_ConnectionRequest(int requestId) {
  Handle([&] { flow_.ConnectionRequest(requestId); });
}

void Form1::tcpSocket_SendComplete() {
  Handle([&] { flow_.SendComplete(); });
}

void Form1::tcpSocket_Close() {
  Handle([&] { receiver_.PeerClosed(); });
}

void Form1::tcpSocket_Error() {
  Handle([&] {
    if (s_.DlgState == Dlg::ClientConnecting) {
      flow_.ConnectFailed();
    } else {
      // A connection that broke is as over as one the peer closed.
      receiver_.PeerClosed();
    }
  });
}

void Form1::process_Finished() {
  Handle([&] { computer_.ProgramEnded(); });
}

// AnalysisEvents

void Form1::analysis_MoveChosen(int moves, int bestX, int bestY) {
  Handle([&] {
    if (analysis_.MoveChosen(moves, bestX, bestY)) view_.marks().Refresh();
  });
}

void Form1::analysis_Finished(const std::string& record, const std::string& lines) {
  Handle([&] { analysis_.Finished(record, lines); });
}

void Form1::discovery_HostFound(const FoundHost& host) {
  Handle([&] { hosts_.Found(host); });
}

void Form1::discovery_HostLost(const std::string& key) {
  Handle([&] { hosts_.Lost(key); });
}

// Procedures

void Form1::ShowDialog() {
  // Parts open panels through this Procedure and not on the dialog directly, which lets a computer
  // match act in the panel's place.
  if (!computer_.TakesPanel()) dialog_.ShowDialog();
}

void Form1::ShowMenu() {
  computer_.End();
  titleMenu_.ShowMenu();
  computer_.AfterMenu();
}
void Form1::BlankMarker(int p) { board_.BlankMarker(p); }
void Form1::StartBoard() {
  // When a take-back has already set the board up, the normal start would overwrite that position,
  // so everything below is skipped.
  if (computer_.TakesStartBoard()) return;
  Rules::StartBoard(s_, board_);
  computer_.AfterMove();
  if (s_.Selected == Role::Review) analysis_.ReviewMoved();
  view_.marks().Refresh();
}
void Form1::ApplyMove(int x, int y, int p) {
  Rules::ApplyMove(s_, board_, x, y, p);
  computer_.AfterMove();
}
void Form1::FindLegalMoves() {
  Rules::FindLegalMoves(s_);
  view_.marks().Refresh();
}
void Form1::ReviewStep() {
  // The analysis is called on both sides of the step: first while the old position still stands,
  // then with the new one. The marks are refreshed last, from the final state.
  analysis_.BeforeReviewStep();
  Rules::ReviewStep(s_, board_);
  analysis_.ReviewMoved();
  view_.marks().Refresh();
}
void Form1::ProcessReceived() { receiver_.ProcessReceived(); }
void Form1::AnswerDialog(bool answer) {
  // A computer match sees the answer first; only what it leaves goes to the connection flow.
  if (!computer_.TakesAnswer(answer)) flow_.AnswerDialog(answer);
}
void Form1::PlayOwnMove() { flow_.PlayOwnMove(); }
void Form1::ListeningSteps() { flow_.ListeningSteps(); }
void Form1::PeerGoneSteps() { flow_.PeerGoneSteps(); }
void Form1::AddChatLine(const std::string& message) { chat_.AddChatLine(message); }
void Form1::SaveChatLog() { chatLog_.SaveChatLog(); }
void Form1::KeepMatch() {
  // The match is stored before the analysis is told that it has been kept.
  store_.KeepMatch();
  analysis_.MatchKept();
}
void Form1::LoadReviewCaptions() { store_.LoadReviewCaptions(); }
void Form1::SaveName() { store_.SaveName(); }

}  // namespace morvane
