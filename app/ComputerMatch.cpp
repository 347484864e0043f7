#include "app/ComputerMatch.h"

#include "app/ComputerLevel.h"
#include "app/HintFinder.h"
#include "game/Rules.h"
#include "game/TakeBack.h"
#include "net/Wire.h"
#include "platform/SocketError.h"

namespace morvane {

namespace {
constexpr const char* Loopback = "127.0.0.1";
constexpr const char* ErrorTitle = "Morvane";
// morvane-opponent's --starter values, by SettingsStore::Starter.
constexpr const char* StarterWords[3] = {"random", "me", "computer"};

// text with its first from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string ComputerMatch::CannotStart(const std::string& program) const {
  return p_.texts->translate("Box", "コンピュータ対戦のプログラムを起動できませんでした。") +
         "\n(" + program + ")";
}

ComputerMatch::ComputerMatch(MatchState& s, Ports& ports, Procedures& procs, MatchFlow& flow,
                             SettingsStore& store, BoardScreen& board, BoardMarks& marks)
    : s_(s), p_(ports), procs_(procs), flow_(flow), store_(store), board_(board), marks_(marks) {}

ComputerMatch::~ComputerMatch() {
  if (p_.opponent != nullptr) p_.opponent->stop();
}

void ComputerMatch::Load() {
  level_ = store_.ReadLevel();
  starter_ = store_.ReadStarter();
  for (std::size_t i = 0; i < p_.Mn_lvl.size(); ++i) {
    if (p_.Mn_lvl[i] == nullptr) continue;
    p_.Mn_lvl[i]->setChecked(static_cast<int>(i) + 1 == level_);
    NameLevel(static_cast<int>(i) + 1);
  }
  for (std::size_t i = 0; i < p_.Mn_sta.size(); ++i) {
    if (p_.Mn_sta[i] != nullptr) p_.Mn_sta[i]->setChecked(static_cast<int>(i) == starter_);
  }
  colour_ = store_.ReadColour();
  for (std::size_t i = 0; i < p_.Mn_col.size(); ++i) {
    if (p_.Mn_col[i] == nullptr) continue;
    // The colour items' captions, red and blue, each a literal for lupdate.
    p_.Mn_col[i]->setCaption(static_cast<int>(i) == RedPlayer
                                 ? p_.texts->translate("Menu", "赤で打つ(&D)")
                                 : p_.texts->translate("Menu", "青で打つ(&B)"));
    p_.Mn_col[i]->setChecked(static_cast<int>(i) == colour_);
  }
  UpdateItems();
}

void ComputerMatch::ChooseColour(int index) {
  if (index < 0 || index >= static_cast<int>(p_.Mn_col.size())) return;
  colour_ = index;
  store_.SaveColour(colour_);
  for (std::size_t i = 0; i < p_.Mn_col.size(); ++i) {
    if (p_.Mn_col[i] != nullptr) p_.Mn_col[i]->setChecked(static_cast<int>(i) == index);
  }
}

void ComputerMatch::NameLevel(int level) {
  if (level < 1 || level > static_cast<int>(p_.Mn_lvl.size())) return;
  MenuItem* item = p_.Mn_lvl[static_cast<std::size_t>(level - 1)];
  if (item == nullptr) return;
  const ComputerLevel& named = LevelNamed(level);
  const std::string n = std::to_string(level);
  // The Japanese program names the level in both languages.
  std::string caption =
      Replaced(Replaced(Replaced(p_.texts->translate("Menu", "Level %1  %2 (%3)"), "%1", n), "%2",
                        named.name),
               "%3", named.japanese);
  const LevelResults r = store_.ReadResults(level);
  if (r.won + r.drawn + r.lost > 0) {
    const std::string counts = p_.texts->translate("Menu", "%1勝 %2分 %3敗");
    caption += "   " + Replaced(Replaced(Replaced(counts, "%1", std::to_string(r.won)), "%2",
                                         std::to_string(r.drawn)),
                                "%3", std::to_string(r.lost));
  }
  item->setCaption(caption + "(&" + n + ")");
}

void ComputerMatch::ChooseLevel(int index) {
  if (index < 0 || index >= static_cast<int>(p_.Mn_lvl.size())) return;
  level_ = index + 1;
  store_.SaveLevel(level_);
  for (std::size_t i = 0; i < p_.Mn_lvl.size(); ++i) {
    if (p_.Mn_lvl[i] != nullptr) p_.Mn_lvl[i]->setChecked(static_cast<int>(i) == index);
  }
}

void ComputerMatch::ChooseStarter(int index) {
  if (index < 0 || index >= static_cast<int>(p_.Mn_sta.size())) return;
  starter_ = index;
  store_.SaveStarter(starter_);
  for (std::size_t i = 0; i < p_.Mn_sta.size(); ++i) {
    if (p_.Mn_sta[i] != nullptr) p_.Mn_sta[i]->setChecked(static_cast<int>(i) == index);
  }
}

void ComputerMatch::Play() {
  if (active_) return;
  // From the title the menu screen comes first, as when the menu is opened.
  if (s_.Mode == Mode::Title) procs_.ShowMenu();
  if (s_.Mode != Mode::Menu) return;
  const std::string program = p_.files->programFolder() + "/" + ProgramName;
  if (p_.opponent == nullptr || !p_.files->exists(program)) {
    // Told from the menu, before anything listens.
    p_.shell->tellError(CannotStart(program), ErrorTitle);
    return;
  }
  if (s_.MyName.empty()) {
    afterEntry_ = true;
    flow_.Mn_gam_Click(Role::Entry);
    return;
  }
  StartSession();
}

void ComputerMatch::leaveTheRoleMenu() {
  for (MenuItem* item : p_.Mn_gam) {
    item->setVisible(false);
    item->setChecked(false);
    item->setEnabled(false);
  }
  if (p_.Mn_cpl != nullptr) {
    p_.Mn_cpl->setChecked(true);
    p_.Mn_cpl->setEnabled(false);
  }
}

bool ComputerMatch::openOwnEnd(bool blue) {
  Socket& socket = *p_.tcpSocket;
  try {
    if (blue) {
      // The client's steps on its end of the pair, without their panels.
      s_.PeerAddress = Loopback;
      flow_.StartConnect();
      s_.Mode = Mode::Dialog;
      s_.ButtonCount = 0;
      s_.HoverButton = Hover::None;
    } else {
      s_.DlgState = Dlg::ServerListening;
      procs_.ShowDialog();
    }
  } catch (const SocketError& e) {
    Fail(p_.texts->translate("Box", "コンピュータ対戦を開始できませんでした。") + "\n(" +
         e.what() + ")");
    return false;
  }
  return blue ? s_.DlgState == Dlg::ClientConnecting && socket.state() == SocketState::Connecting
              : s_.DlgState == Dlg::ServerListening && socket.state() == SocketState::Listening;
}

std::vector<std::string> ComputerMatch::opponentArguments(bool blue, bool resuming, int end) const {
  std::vector<std::string> arguments;
  if (blue) {
    // The program serves its end and draws the starter (a resumed one
    // takes its record's).
    arguments = {"--listen", "--starter", StarterWords[starter_]};
  }
  const std::vector<std::string> seat = {"--socket-fd", std::to_string(end),
                                         "--level",     std::to_string(levelInPlay_),
                                         "--name",      std::string(LevelNamed(levelInPlay_).name)};
  arguments.insert(arguments.end(), seat.begin(), seat.end());
  if (resuming) {
    arguments.emplace_back("--resume");
    arguments.push_back(resume_);
  }
  return arguments;
}

void ComputerMatch::StartSession() {
  const std::string program = p_.files->programFolder() + "/" + ProgramName;
  // The seat is private: nothing listens on the network. The flow's listen
  // makes a connected pair whose other end only the started program
  // inherits.
  if (!p_.tcpSocket->setPrivateListen(true)) {
    Fail(CannotStart(program));
    return;
  }
  leaveTheRoleMenu();
  const bool resuming = !resume_.empty();
  // A take-back plays on at the level and in the colour of its match.
  if (!resuming) colourInPlay_ = colour_;
  const bool blue = colourInPlay_ == BluePlayer;
  s_.Selected = blue ? Role::Client : Role::Server;
  s_.Captions[s_.Selected] = Heading;
  if (!resuming) {
    levelInPlay_ = level_;
    p_.lblState[StateLabel::Name(person())]->setCaption(s_.MyName);
    p_.lblState[StateLabel::Clock(person())]->setCaption(" 0:00:00");
  }
  // A machine with the loopback alone is enough. The place says the flow
  // serves this machine only (nothing is announced to the network); the
  // private listen itself opens no port.
  s_.MyAddress = Loopback;
  flow_.SetPlace(Loopback, 0);
  Socket& socket = *p_.tcpSocket;
  active_ = true;
  started_ = false;
  counting_ = false;
  if (!openOwnEnd(blue)) return;
  const int end = socket.takePrivateEnd();
  if (end < 0) {
    Fail(CannotStart(program));
    return;
  }
  if (!p_.opponent->start(program, opponentArguments(blue, resuming, end), end)) {
    Fail(CannotStart(program));
    return;
  }
  started_ = true;
  UpdateItems();
}

bool ComputerMatch::TakesPanel() {
  if (!active_) return false;
  if (s_.DlgState == Dlg::ServerListening) {
    if (started_) {
      // The flow's way back to listening (a connection that did not say who
      // it is): the match against the computer is off.
      p_.tcpSocket->close();
      s_.DlgState = Dlg::None;
      procs_.ShowMenu();
      return true;
    }
    // The listening steps without their panel: the screen stays as it is
    // until the board opens, and no button can be answered meanwhile.
    procs_.ListeningSteps();
    s_.Mode = Mode::Dialog;
    s_.ButtonCount = 0;
    s_.HoverButton = Hover::None;
    return true;
  }
  if (s_.DlgState == Dlg::ServerAsk) {
    if (MatchFlow::AskShown(s_)) Accept();
    return true;
  }
  if (s_.DlgState == Dlg::ClientConnecting || s_.DlgState == Dlg::ClientWaiting) {
    s_.Mode = Mode::Dialog;
    s_.ButtonCount = 0;
    s_.HoverButton = Hover::None;
    return true;
  }
  if (s_.DlgState == Dlg::ClientFailed || s_.DlgState == Dlg::ClientRefused) {
    // The program went, or would not play, before the board.
    Fail(p_.texts->translate("Box", "コンピュータ対戦のプログラムが終了しました。"));
    return true;
  }
  return false;
}

bool ComputerMatch::TakesStartBoard() {
  if (!active_ || s_.Selected != Role::Client) return false;
  // Playing blue the program's start begins the match.
  counting_ = true;
  if (resume_.empty()) return false;
  PlayOn();
  return true;
}

void ComputerMatch::Accept() {
  Socket& socket = *p_.tcpSocket;
  if (socket.state() != SocketState::Connected) {
    Fail(p_.texts->translate("Box", "コンピュータ対戦のプログラムが終了しました。"));
    return;
  }
  const bool resuming = !resume_.empty();
  int first = DrawStarter(*p_.random);
  if (starter_ == SettingsStore::Starter::Me) first = person();
  if (starter_ == SettingsStore::Starter::Computer) first = OtherPlayer(person());
  // The opponent plays on from the record: the record's starter.
  if (resuming) first = resume_[0] - '0';
  if (!resuming) s_.Turn = static_cast<std::int16_t>(first);
  try {
    socket.sendData(Wire::Begin(Wire::Starter(first)));
  } catch (const SocketError& e) {
    Fail(p_.texts->translate("Box", "コンピュータ対戦を開始できませんでした。") + "\n(" +
         e.what() + ")");
    return;
  }
  p_.lblState[StateLabel::Name(OtherPlayer(person()))]->setCaption(s_.PeerName);
  counting_ = true;
  if (!resuming) {
    procs_.StartBoard();
    return;
  }
  PlayOn();
}

void ComputerMatch::PlayOn() {
  // The board stands as the take-back set it up: the match goes on, the
  // person to move.
  resume_.clear();
  s_.Turn = static_cast<std::int16_t>(person());
  s_.Mode = Mode::Board;
  s_.DlgState = Dlg::Playing;
  s_.HoverX = Hover::None;
  s_.HoverButton = Hover::None;
  p_.Timer1->setEnabled(true);
  p_.txtSpeak->setText("");
  p_.txtSpeak->setEnabled(true);
  p_.Mn_dcn->setEnabled(true);
  procs_.FindLegalMoves();
  UpdateItems();
}

bool ComputerMatch::CanTakeBack() const {
  if (!active_ || !started_ || !resume_.empty()) return false;
  const bool inMatch =
      s_.DlgState == Dlg::Playing && (s_.Mode == Mode::Board || s_.Mode == Mode::Busy);
  // After an end on the board (or a resignation): its questions.
  const bool afterEnd = s_.Mode == Mode::Dialog && s_.Discs[RedPlayer] != Discs::Disconnected &&
                        (s_.DlgState == Dlg::GameSet || s_.DlgState == Dlg::AskKeep ||
                         s_.DlgState == Dlg::AskSaveChat || s_.DlgState == Dlg::AskRematch);
  return (inMatch || afterEnd) && !TakeBack::Cut(s_.GameRecord, person()).empty();
}

void ComputerMatch::TakeBack() {
  if (!CanTakeBack() || s_.Mode == Mode::Busy) return;
  const std::string cut = TakeBack::Cut(s_.GameRecord, person());
  if (s_.DlgState != Dlg::Playing && !counting_) {
    // The end is taken back: so is its result.
    CountResult(-counted_.won, -counted_.drawn, -counted_.lost);
  }
  // Nothing more from this opponent, thinking or not.
  p_.tcpSocket->close();
  p_.opponent->stop();
  TakeBack::SetUp(s_, cut);
  board_.DrawPosition();
  board_.BlankMarker(0);
  board_.BlankMarker(1);
  resume_ = cut;
  counting_ = false;
  StartSession();
}

bool ComputerMatch::TakesAnswer(bool answer) {
  if (!active_) return false;
  if (s_.DlgState == Dlg::ServerListening || s_.DlgState == Dlg::ServerAsk ||
      s_.DlgState == Dlg::ClientConnecting || s_.DlgState == Dlg::ClientWaiting) {
    // Before the board: Esc calls the match off, nothing else answers.
    if (!answer) {
      p_.tcpSocket->close();
      s_.DlgState = Dlg::None;
      procs_.ShowMenu();
    }
    return true;
  }
  if (s_.DlgState == Dlg::AskRematch) {
    if (answer) {
      // A new opponent, at the level chosen now.
      p_.opponent->stop();
      StartSession();
    } else {
      p_.tcpSocket->close();
      s_.DlgState = Dlg::None;
      procs_.ShowMenu();
    }
    return true;
  }
  return false;
}

void ComputerMatch::Resign() {
  if (!active_ || s_.DlgState != Dlg::Playing || s_.Mode != Mode::Board) return;
  if (!p_.shell->askYesNo(p_.texts->translate("Box", "投了しますか？"), ErrorTitle)) return;
  // The question ran the events meanwhile: the match may have ended.
  if (s_.DlgState != Dlg::Playing || s_.Mode != Mode::Board) return;
  procs_.BlankMarker(s_.Turn);
  board_.showGameSet("You Lose");
  s_.Mode = Mode::Dialog;
  s_.DlgState = Dlg::GameSet;
  s_.Turn = Turn::NoWord;
  if (counting_) {
    counting_ = false;
    CountResult(0, 0, 1);
  }
  UpdateItems();
}

void ComputerMatch::Hint() {
  if (!active_ || s_.DlgState != Dlg::Playing || s_.Mode != Mode::Board) return;
  if (s_.Turn != person() || s_.NoMoves) return;
  const CellPos cell = HintFinder::Find(s_);
  if (!Cells::IsBoardCell(cell.x, cell.y)) return;
  marks_.ShowHint(cell, person());
}

void ComputerMatch::AfterMove() {
  if (!active_) return;
  if (counting_ && s_.DlgState == Dlg::GameSet) {
    counting_ = false;
    const std::string result = Rules::ResultText(s_);
    CountResult(result == "You Win" ? 1 : 0, result == "Draw" ? 1 : 0,
                result == "You Lose" ? 1 : 0);
  }
  UpdateItems();
}

void ComputerMatch::CountResult(int won, int drawn, int lost) {
  counted_ = {won, drawn, lost};
  LevelResults r = store_.ReadResults(levelInPlay_);
  r.won += won;
  r.drawn += drawn;
  r.lost += lost;
  store_.SaveResults(levelInPlay_, r);
  NameLevel(levelInPlay_);
}

bool ComputerMatch::onBoard() const {
  return active_ && (s_.DlgState == Dlg::Playing || IsAfterMatch(s_.DlgState));
}

void ComputerMatch::UpdateItems() {
  const bool playing = active_ && s_.DlgState == Dlg::Playing;
  if (p_.Mn_rsg != nullptr) p_.Mn_rsg->setEnabled(playing);
  if (p_.Mn_hnt != nullptr) p_.Mn_hnt->setEnabled(playing);
  if (p_.Mn_tbk != nullptr) p_.Mn_tbk->setEnabled(CanTakeBack());
}

void ComputerMatch::End() {
  if (!active_) return;
  active_ = false;
  started_ = false;
  counting_ = false;
  resume_.clear();
  if (p_.opponent != nullptr) p_.opponent->stop();
  p_.tcpSocket->setPrivateListen(false);
  flow_.RestorePlace();
  s_.Captions[Role::Server] = FixedCaptions[Role::Server];
  s_.Captions[Role::Client] = FixedCaptions[Role::Client];
  UpdateItems();
}

void ComputerMatch::AfterMenu() {
  if (!afterEntry_) return;
  afterEntry_ = false;
  if (!s_.MyName.empty()) Play();
}

void ComputerMatch::ProgramEnded() {
  // Once connected, the socket tells how the match goes on; before that
  // nothing else would.
  if (!active_ || !started_ ||
      (s_.DlgState != Dlg::ServerListening && s_.DlgState != Dlg::ClientConnecting &&
       s_.DlgState != Dlg::ClientWaiting)) {
    return;
  }
  Fail(p_.texts->translate("Box", "コンピュータ対戦のプログラムが終了しました。"));
}

void ComputerMatch::Fail(const std::string& text) {
  p_.tcpSocket->close();
  p_.shell->tellError(text, ErrorTitle);
  s_.DlgState = Dlg::None;
  procs_.ShowMenu();
}

}  // namespace morvane
