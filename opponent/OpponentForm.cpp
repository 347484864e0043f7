#include "opponent/OpponentForm.h"

#include "game/TakeBack.h"

namespace morvane {

OpponentForm::OpponentForm(Ports& ports, std::string soundPath)
    : Form1(ports, std::move(soundPath)), ports_(ports) {}

void OpponentForm::after() {
  if (onEvent_) onEvent_();
}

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

void OpponentForm::Form_MouseDown(int button, int shift, int x, int y) {
  Form1::Form_MouseDown(button, shift, x, y);
  after();
}

void OpponentForm::Form_KeyDown(int keyCode, int shift) {
  Form1::Form_KeyDown(keyCode, shift);
  after();
}

void OpponentForm::Mn_mnu_Click() {
  Form1::Mn_mnu_Click();
  after();
}

void OpponentForm::tmrIdentity_Timer() {
  Form1::tmrIdentity_Timer();
  after();
}

void OpponentForm::Menu_Click(MenuCommand command, int index) {
  Form1::Menu_Click(command, index);
  after();
}

void OpponentForm::tcpSocket_DataArrival() {
  Form1::tcpSocket_DataArrival();
  after();
}

void OpponentForm::tcpSocket_ConnectionRequest(int requestId) {
  Form1::tcpSocket_ConnectionRequest(requestId);
  after();
}

void OpponentForm::tcpSocket_SendComplete() {
  Form1::tcpSocket_SendComplete();
  after();
}

void OpponentForm::tcpSocket_Close() {
  Form1::tcpSocket_Close();
  after();
}

void OpponentForm::tcpSocket_Error() {
  Form1::tcpSocket_Error();
  after();
}

}  // namespace morvane
