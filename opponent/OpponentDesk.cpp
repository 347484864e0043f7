/*
 * Hands the window code its platform by pointing each port at a member of the desk.
 */
#include "opponent/OpponentDesk.h"

namespace morvane {

OpponentDesk::OpponentDesk(std::string programFolder, bool loopback)
    : socket_(loopback), files_(std::move(programFolder)) {
  controls_.startAsWindow();
  controls_.fill(ports_);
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
  // Both callbacks are cleared before the members go, so neither can fire during their
  // destruction.
  identityTimer_.setOnTick({});
  socket_.setEvents(nullptr);
}

}  // namespace morvane
