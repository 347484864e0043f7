#include "app/ComputerMatch.h"

#include "platform/SocketError.h"

namespace morvane {

namespace {
constexpr const char* Loopback = "127.0.0.1";
constexpr const char* ErrorTitle = "Morvane";

std::string CannotStart(const std::string& program) {
  return "コンピュータ対戦のプログラムを起動できませんでした。\n(" + program + ")";
}
}  // namespace

ComputerMatch::ComputerMatch(MatchState& s, Ports& ports, Procedures& procs, MatchFlow& flow,
                             SettingsStore& store)
    : s_(s), p_(ports), procs_(procs), flow_(flow), store_(store) {}

ComputerMatch::~ComputerMatch() {
  if (p_.opponent != nullptr) p_.opponent->stop();
}

void ComputerMatch::Load() {
  level_ = store_.ReadLevel();
  for (std::size_t i = 0; i < p_.Mn_lvl.size(); ++i) {
    if (p_.Mn_lvl[i] != nullptr) p_.Mn_lvl[i]->setChecked(static_cast<int>(i) + 1 == level_);
  }
}

void ComputerMatch::ChooseLevel(int index) {
  if (index < 0 || index >= static_cast<int>(p_.Mn_lvl.size())) return;
  level_ = index + 1;
  store_.SaveLevel(level_);
  for (std::size_t i = 0; i < p_.Mn_lvl.size(); ++i) {
    if (p_.Mn_lvl[i] != nullptr) p_.Mn_lvl[i]->setChecked(static_cast<int>(i) == index);
  }
}

void ComputerMatch::Play() {
  if (s_.Mode != Mode::Menu || s_.MyName.empty() || active_) return;
  const std::string program = p_.files->programFolder() + "/" + ProgramName;
  // The seat is private: nothing listens on the network. The flow's listen
  // makes a connected pair whose other end only the started program
  // inherits.
  if (p_.opponent == nullptr || !p_.files->exists(program) ||
      !p_.tcpSocket->setPrivateListen(true)) {
    // Told from the menu, before anything listens.
    p_.shell->tellError(CannotStart(program), ErrorTitle);
    return;
  }
  // The menu as a role choice leaves it: only Play, checked, until the menu
  // screen comes back.
  for (MenuItem* item : p_.Mn_gam) {
    item->setVisible(false);
    item->setChecked(false);
    item->setEnabled(false);
  }
  if (p_.Mn_cpl != nullptr) {
    p_.Mn_cpl->setChecked(true);
    p_.Mn_cpl->setEnabled(false);
  }
  s_.Selected = Role::Server;
  p_.lblState[0]->setCaption(s_.MyName);
  p_.lblState[1]->setCaption(" 0:00:00");
  // A machine with the loopback alone is enough.
  s_.MyAddress = Loopback;
  Socket& socket = *p_.tcpSocket;
  active_ = true;
  started_ = false;
  s_.DlgState = Dlg::ServerListening;
  try {
    procs_.ShowDialog();
  } catch (const SocketError& e) {
    Fail(std::string("コンピュータ対戦を開始できませんでした。\n(") + e.what() + ")");
    return;
  }
  if (s_.DlgState != Dlg::ServerListening || socket.state() != SocketState::Listening) return;
  const int end = socket.takePrivateEnd();
  if (end < 0) {
    Fail(CannotStart(program));
    return;
  }
  const std::vector<std::string> arguments = {"--socket-fd", std::to_string(end), "--level",
                                              std::to_string(level_)};
  if (!p_.opponent->start(program, arguments, end)) {
    Fail(CannotStart(program));
    return;
  }
  started_ = true;
}

bool ComputerMatch::TakesPanel() {
  if (!active_ || !started_ || s_.DlgState != Dlg::ServerListening) return false;
  p_.tcpSocket->close();
  s_.DlgState = Dlg::None;
  procs_.ShowMenu();
  return true;
}

void ComputerMatch::End() {
  if (!active_) return;
  active_ = false;
  started_ = false;
  if (p_.opponent != nullptr) p_.opponent->stop();
  p_.tcpSocket->setPrivateListen(false);
}

void ComputerMatch::ProgramEnded() {
  // Once connected, the socket tells how the match goes on; before that
  // nothing else would.
  if (!active_ || !started_ || s_.DlgState != Dlg::ServerListening || s_.Mode != Mode::Dialog) {
    return;
  }
  Fail("コンピュータ対戦のプログラムが終了しました。");
}

void ComputerMatch::Fail(const std::string& text) {
  p_.tcpSocket->close();
  p_.shell->tellError(text, ErrorTitle);
  s_.DlgState = Dlg::None;
  procs_.ShowMenu();
}

}  // namespace morvane
