#include "opponent/OpponentDesk.h"

namespace morvane {

OpponentDesk::OpponentDesk(std::string programFolder, bool loopback)
    : socket_(loopback), files_(std::move(programFolder)) {
  txtSpeak_.setText("(Disable)");
  txtSpeak_.setEnabled(false);
  for (MemoryLabel& label : lblChatText_) label.setVisible(true);

  ports_.screen = &screen_;
  ports_.picBack = &picBack_;
  ports_.picAction = &picAction_;
  ports_.picChara = &picChara_;
  for (std::size_t i = 0; i < lblState_.size(); ++i) ports_.lblState[i] = &lblState_[i];
  for (std::size_t i = 0; i < lblChatText_.size(); ++i) ports_.lblChatText[i] = &lblChatText_[i];
  for (std::size_t i = 0; i < frameLine_.size(); ++i) ports_.FrameLine[i] = &frameLine_[i];
  ports_.txtSpeak = &txtSpeak_;
  ports_.txtInput = &txtInput_;
  for (std::size_t i = 0; i < mnGam_.size(); ++i) ports_.Mn_gam[i] = &mnGam_[i];
  ports_.Mn_dcn = &mnDcn_;
  ports_.Mn_atf = &mnAtf_;
  ports_.Mn_rst = &mnRst_;
  ports_.Mn_exr = &mnExr_;
  ports_.Timer1 = &timer_;
  ports_.tmrIdentity = &identityTimer_;
  ports_.tcpSocket = &socket_;
  ports_.shell = &shell_;
  ports_.clock = &pump_;
  ports_.pump = &pump_;
  ports_.settings = &settings_;
  ports_.files = &files_;
  ports_.sound = &sound_;
  ports_.calendar = &calendar_;
  ports_.random = &coin_;
}

OpponentDesk::~OpponentDesk() {
  identityTimer_.setOnTick({});
  socket_.setEvents(nullptr);
}

}  // namespace morvane
