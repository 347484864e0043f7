/*
 * Puts itself between a program and its socket in both directions. Sends are logged and passed
 * down, while events come up through the tap to the receiver in events_. The destructor undoes
 * both links.
 */
#include "tests/flowtables/WireTap.h"

namespace morvane {

WireTap::WireTap(Player& player)
    : player_(player), inner_(player.socket()), events_(&player.form()) {
  player_.desk().ports().tcpSocket = this;
  inner_.setEvents(this);
}

WireTap::~WireTap() {
  inner_.setEvents(events_);
  player_.desk().ports().tcpSocket = &inner_;
}

std::string WireTap::wire(std::size_t from) const {
  std::string text;
  for (std::size_t i = from; i < sends_.size(); ++i) text += sends_[i].text;
  return text;
}

bool WireTap::sentToClosedPeer() const {
  for (const Sent& s : sends_) {
    if (s.state == SocketState::Closing) return true;
  }
  return false;
}

void WireTap::releaseClose() {
  // Must be cleared first: while holding, tcpSocket_Close would raise held_ again and the loop
  // would never end.
  holding_ = false;
  for (; held_ > 0; --held_) tcpSocket_Close();
}

void WireTap::sendData(const std::string& text) {
  // The state is read before the send, which could change it.
  sends_.push_back({text, inner_.state()});
  inner_.sendData(text);
}

void WireTap::tcpSocket_Close() {
  if (holding_) {
    ++held_;
    return;
  }
  ++closes_;
  if (events_ != nullptr) events_->tcpSocket_Close();
}

}  // namespace morvane
