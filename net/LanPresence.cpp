/*
 * Compares what the match state calls for with what was last asked of the discovery service, and
 * calls the service only where the two differ, so that Sync can be run again and again without
 * repeating a request.
 */
#include "net/LanPresence.h"

namespace morvane {

LanPresence::LanPresence(MatchState& s, Ports& ports, const MatchFlow& flow)
    : s_(s), p_(ports), flow_(flow) {}

LanPresence::~LanPresence() {
  if (p_.discovery == nullptr) return;
  if (announcing_) p_.discovery->withdraw();
  if (browsing_) p_.discovery->stopBrowsing();
}

void LanPresence::Sync() {
  Discovery* d = p_.discovery;
  if (d == nullptr) return;
  const bool waiting = s_.Selected == Role::Server && flow_.ServesTheNetwork() &&
                       p_.tcpSocket->state() == SocketState::Listening && !s_.MyName.empty();
  // A changed name is announced again at once, without a withdraw in between; announcedName_ is
  // kept for this test.
  if (waiting && (!announcing_ || announcedName_ != s_.MyName)) {
    d->announce(s_.MyName, flow_.Port());
    announcing_ = true;
    announcedName_ = s_.MyName;
  } else if (!waiting && announcing_) {
    d->withdraw();
    announcing_ = false;
  }
  const bool choosing = s_.Selected == Role::Client && s_.DlgState == Dlg::ClientAddress;
  if (choosing && !browsing_) {
    d->startBrowsing();
    browsing_ = true;
  } else if (!choosing && browsing_) {
    d->stopBrowsing();
    browsing_ = false;
  }
}

}  // namespace morvane
