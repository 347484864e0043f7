/*
 * Lends the addresses of the struct's own controls to a bundle of ports, so the struct must stay
 * in place and outlive the use of that bundle. startAsWindow() changes the controls themselves and
 * works before or after fill().
 */
#include "platform/headless/HeadlessControls.h"

namespace morvane {

void HeadlessControls::fill(Ports& ports) {
  ports.screen = &screen;
  ports.picBack = &picBack;
  ports.picAction = &picAction;
  ports.picChara = &picChara;
  // Each loop runs to the size of the array here, so the matching array in Ports needs at least as
  // many places.
  for (std::size_t i = 0; i < lblState.size(); ++i) ports.lblState[i] = &lblState[i];
  for (std::size_t i = 0; i < lblChatText.size(); ++i) ports.lblChatText[i] = &lblChatText[i];
  for (std::size_t i = 0; i < frameLine.size(); ++i) ports.FrameLine[i] = &frameLine[i];
  ports.txtSpeak = &txtSpeak;
  ports.txtInput = &txtInput;
  for (std::size_t i = 0; i < mnGam.size(); ++i) ports.Mn_gam[i] = &mnGam[i];
  ports.Mn_dcn = &mnDcn;
  ports.Mn_atf = &mnAtf;
  ports.Mn_rst = &mnRst;
  ports.Mn_exr = &mnExr;
  for (std::size_t i = 0; i < mnLvl.size(); ++i) ports.Mn_lvl[i] = &mnLvl[i];
  ports.Mn_cpl = &mnCpl;
  ports.Mn_sav = &mnSav;
  ports.Mn_opn = &mnOpn;
  ports.Mn_ana = &mnAna;
  ports.Mn_tbk = &mnTbk;
  ports.Mn_hnt = &mnHnt;
  ports.Mn_rsg = &mnRsg;
  for (std::size_t i = 0; i < mnSta.size(); ++i) ports.Mn_sta[i] = &mnSta[i];
  for (std::size_t i = 0; i < mnCol.size(); ++i) ports.Mn_col[i] = &mnCol[i];
  ports.Mn_lmv = &mnLmv;
  ports.Mn_lgl = &mnLgl;
  ports.Timer1 = &timer1;
}

void HeadlessControls::startAsWindow() {
  txtSpeak.setText("(Disable)");
  txtSpeak.setEnabled(false);
  // A MemoryLabel starts hidden, so the chat lines have to be shown explicitly.
  for (MemoryLabel& label : lblChatText) label.setVisible(true);
}

}  // namespace morvane
