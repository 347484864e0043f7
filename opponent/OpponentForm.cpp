#include "opponent/OpponentForm.h"

#include "game/TakeBack.h"

namespace morvane {

OpponentForm::OpponentForm(Ports& ports, std::string soundPath)
    : Form1(ports, std::move(soundPath)), ports_(ports) {}

void OpponentForm::ApplyMove(int x, int y, int p) {
  if (p != OwnPlayer(state().Selected)) peerMoveTick_ = ports_.clock->tickCount();
  Form1::ApplyMove(x, y, p);
}

void OpponentForm::StartBoard() {
  Form1::StartBoard();
  if (resume_.empty() || state().DlgState != Dlg::Playing) return;
  // A server that started the match with another starter plays another
  // match: it plays from the start.
  if (state().GameRecord.substr(0, 1) == resume_.substr(0, 1)) TakeBack::SetUp(state(), resume_);
  resume_.clear();
}

}  // namespace morvane
