/*
 * Puts report lines around the form's own handlers: each override prints and hands on to Form1, so
 * the game runs as usual while a test reads along. Once a handler is through, the after-event hook
 * reports the state first and then calls onEvent_, so the state line precedes any reaction.
 */
#include "tests/real/bot/BotForm.h"

#include "game/Rules.h"

namespace morvane {

BotForm::BotForm(Ports& ports, std::string soundPath, BotReport& report)
    : Form1(ports, std::move(soundPath)), report_(report) {
  SetAfterEvent([this] {
    report_.observe(state());
    if (onEvent_) onEvent_();
  });
}

void BotForm::ShowDialog() {
  report_.observe(state());
  report_.line("panel " + std::to_string(state().DlgState));
  Form1::ShowDialog();
}

void BotForm::ApplyMove(int x, int y, int p) {
  // Taken before the base class runs, so the stamp leaves out the time the move itself takes.
  const auto t = BotReport::nowNs();
  report_.line("moved " + Cells::Text(x, y) + " player=" + std::to_string(p) +
               " t=" + std::to_string(t));
  Form1::ApplyMove(x, y, p);
  const MatchState& s = state();
  // Only after the base call does the state tell whether this move ended the match.
  if (s.DlgState == Dlg::GameSet && s.Mode == Mode::Dialog) {
    report_.line("gameset " + Rules::ResultText(s) + " red=" + std::to_string(s.Discs[0]) +
                 " blue=" + std::to_string(s.Discs[1]));
  }
  report_.observe(s);
}

void BotForm::tcpSocket_Close() {
  report_.line("closed");
  Form1::tcpSocket_Close();
}

void BotForm::tcpSocket_Error() {
  report_.line("error");
  Form1::tcpSocket_Error();
}

}  // namespace morvane
