/*
 * Acts as one socket whose state machine drives the endpoints of a FakeNetwork. A listener
 * collects requests in pending_, and accept, allowed only on a closed socket, turns one of them
 * into the connection; connect reaches the same Connected state from the other side. Peer closes
 * and errors set the new state first and then raise the event, so handlers see the state they are
 * told about. A private listen or connect skips ports and hosts and hands its far end out through
 * takePrivateEnd.
 */
#include "platform/fake/FakeSocket.h"

#include <climits>

#include "platform/SocketError.h"
#include "platform/SocketEvents.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/qt/HostText.h"

namespace morvane {

FakeSocket::FakeSocket(FakeNetwork& network, int id) : network_(network), id_(id) {}

FakeSocket::~FakeSocket() {
  // Cleared first, so nothing below can call a handler on a socket that is being destroyed.
  events_ = nullptr;
  if (orphaned_) return;
  close();
  // Dropped directly, because the clean-up that close() posts would no longer find this socket.
  dropPending();
  if (privateEnd_ != 0) network_.closeEndpoint(privateEnd_);
  network_.detach(this);
}

void FakeSocket::setEvents(SocketEvents* events) { events_ = events; }

int FakeSocket::state() const { return state_; }

void FakeSocket::setLocalIP(const std::string& ip) { localIP_ = ip; }

std::string FakeSocket::localIP() const { return localIP_; }

void FakeSocket::close() {
  if (state_ == SocketState::Closed && endpoint_ == 0 && listeningPort_ < 0) return;
  // Raised before the clean-up is posted below, so that event carries the new generation and still
  // runs, while events posted earlier are dropped.
  ++generation_;
  if (orphaned_) {
    state_ = SocketState::Closed;
    return;
  }
  if (listeningPort_ >= 0) {
    network_.stopListening(listeningPort_);
    listeningPort_ = -1;
  }
  if (endpoint_ != 0) {
    network_.closeEndpoint(endpoint_);
    endpoint_ = 0;
  }
  decoder_.reset();
  state_ = SocketState::Closed;
  if (!pending_.empty()) {
    // Requests stay for an accept() in the same handler, then go.
    network_.postFor(*this, 0, [](FakeSocket& s) { s.dropPending(); });
  }
}

void FakeSocket::dropPending() {
  if (orphaned_) return;
  // The far side of each request hears a close after the latency, as if it had been turned away.
  for (const auto& [request, endpoint] : pending_) network_.closeEndpoint(endpoint);
  pending_.clear();
}

void FakeSocket::setLocalPort(int port) { localPort_ = port; }

void FakeSocket::setListenAddress(const std::string& address) { listenAddress_ = address; }

bool FakeSocket::setPrivateListen(bool on) {
  privateListen_ = on;
  // Only an end not yet taken is closed; once handed out, privateEnd_ is 0 and the connection goes
  // on.
  if (!on && privateEnd_ != 0) {
    network_.closeEndpoint(privateEnd_);
    privateEnd_ = 0;
  }
  return true;
}

int FakeSocket::takePrivateEnd() {
  const int end = privateEnd_;
  privateEnd_ = 0;
  if (end == 0) return -1;
  const int request = privateRequest_;
  // Posted, so the caller has the end in hand before the handler runs. After a private connect
  // privateRequest_ is 0, which no request uses, and no event is raised.
  network_.postFor(*this, 0, [request](FakeSocket& s) {
    if (s.state_ == SocketState::Listening && s.pending_.count(request) > 0 &&
        s.events_ != nullptr) {
      s.events_->tcpSocket_ConnectionRequest(request);
    }
  });
  return end;
}

void FakeSocket::listen() {
  const std::string port = std::to_string(localPort_);
  if (state_ != SocketState::Closed)
    throw SocketError("Cannot listen on port " + port + ": the socket is open");
  if (privateListen_) {
    dropPending();
    if (privateEnd_ != 0) network_.closeEndpoint(privateEnd_);
    const auto [near, far] = network_.makePair();
    privateEnd_ = far;
    const int request = nextRequestId_;
    // The number wraps from INT_MAX to 1, so ids stay positive and 0 can mean no request.
    nextRequestId_ = nextRequestId_ == INT_MAX ? 1 : nextRequestId_ + 1;
    pending_[request] = near;
    privateRequest_ = request;
    state_ = SocketState::Listening;
    return;
  }
  if (localPort_ < 0 || localPort_ > 65535) throw SocketError("Cannot listen on port " + port);
  int chosen = localPort_;
  // Port 0 asks for a free one: with 49152 and 49153 taken, 49154 is chosen. If the search ends at
  // a taken 65535, the check below throws.
  if (chosen == 0) {
    chosen = 49152;
    while (chosen < 65535 && network_.portTaken(chosen)) ++chosen;
  }
  if (network_.portTaken(chosen)) {
    throw SocketError("Cannot listen on port " + port + ": the address is already in use");
  }
  // Done after the checks, so a listen that throws leaves the earlier requests waiting.
  dropPending();
  network_.startListening(chosen, this);
  listeningPort_ = chosen;
  state_ = SocketState::Listening;
}

int FakeSocket::serverPort() const {
  // A private listen has no port and reads as 0 too.
  return state_ == SocketState::Listening && listeningPort_ >= 0 ? listeningPort_ : 0;
}

void FakeSocket::connectionRequest(int endpointId) {
  FakeNetwork::Endpoint* ep = network_.endpoint(endpointId);
  if (ep == nullptr) return;
  if (vanished_ || state_ != SocketState::Listening) {
    network_.closeEndpoint(endpointId);
    return;
  }
  const int request = nextRequestId_;
  nextRequestId_ = nextRequestId_ == INT_MAX ? 1 : nextRequestId_ + 1;
  // Stored before the event, because the handler may call close() and accept() at once.
  pending_[request] = endpointId;
  if (events_ != nullptr) events_->tcpSocket_ConnectionRequest(request);
}

void FakeSocket::accept(int requestId) {
  if (state_ != SocketState::Closed) throw SocketError("Cannot accept: the socket is open");
  const auto it = pending_.find(requestId);
  if (it == pending_.end()) {
    throw SocketError("Cannot accept: no connection request " + std::to_string(requestId));
  }
  const int endpointId = it->second;
  // Removed before dropPending, which would otherwise close the very end being accepted.
  pending_.erase(it);
  dropPending();
  FakeNetwork::Endpoint* ep = network_.endpoint(endpointId);
  if (ep == nullptr) throw SocketError("Cannot accept: the request has gone");
  ep->owner = this;
  endpoint_ = endpointId;
  state_ = SocketState::Connected;
  // What came, or went, while the request waited is reported now.
  network_.postFor(*this, 0, [](FakeSocket& s) {
    FakeNetwork::Endpoint* own = s.network_.endpoint(s.endpoint_);
    if (own == nullptr) return;
    if (!own->received.empty()) s.dataArrived();
    if (own->peerClosed) s.peerClosed();
  });
}

void FakeSocket::setRemoteHost(const std::string& host) { remoteHost_ = host; }

void FakeSocket::setRemotePort(int port) { remotePort_ = port; }

void FakeSocket::connect() {
  if (state_ != SocketState::Closed) throw SocketError("Cannot connect: the socket is open");
  if (privateListen_) {
    dropPending();
    if (privateEnd_ != 0) network_.closeEndpoint(privateEnd_);
    const auto [near, far] = network_.makePair();
    privateEnd_ = far;
    privateRequest_ = 0;
    // This socket takes the near end itself, so no request or accept is involved; only the far end
    // is left to hand out.
    network_.endpoint(near)->owner = this;
    endpoint_ = near;
    state_ = SocketState::Connecting;
    network_.postFor(*this, 0, [](FakeSocket& s) {
      if (s.state_ == SocketState::Connecting) s.state_ = SocketState::Connected;
    });
    return;
  }
  if (remotePort_ <= 0 || remotePort_ > 65535) {
    throw SocketError("Cannot connect to port " + std::to_string(remotePort_));
  }
  if (!isHostText(remoteHost_)) {
    // Set before the throw, so the reason can still be read afterwards.
    failure_ = FailureReason::NotAnAddress;
    throw SocketError("Not an address: \"" + remoteHost_ + "\"");
  }
  failure_ = FailureReason::Unknown;
  dropPending();
  state_ = SocketState::Connecting;
  // A vanished socket starts nothing and stays Connecting until it is closed.
  if (!vanished_) network_.startConnect(*this, remoteHost_, remotePort_);
}

void FakeSocket::connected(int endpointId) {
  if (state_ != SocketState::Connecting) {
    // The socket no longer waits for this connection, so its end is closed and the listening side
    // learns of it.
    network_.closeEndpoint(endpointId);
    return;
  }
  endpoint_ = endpointId;
  state_ = SocketState::Connected;
}

void FakeSocket::connectFailed(int failure) {
  if (state_ != SocketState::Connecting) return;
  failure_ = failure;
  state_ = SocketState::Error;
  if (events_ != nullptr) events_->tcpSocket_Error();
}

void FakeSocket::sendData(const std::string& text) {
  // The text is neither sent nor added to sent_, yet the send still completes, in a later event.
  if (state_ == SocketState::Closing) {
    // The peer has gone; nothing can reach it any more.
    network_.postFor(*this, 0, [](FakeSocket& s) { s.raiseSendComplete(); });
    return;
  }
  if (state_ != SocketState::Connected)
    throw SocketError("Cannot send: the socket is not connected");
  network_.send(endpoint_, text);
  sent_ += text;
  // Posted after the pieces and with the same delay, so completion comes once they have reached
  // the other end. An empty text completes as well, though nothing is sent.
  network_.postFor(*this, network_.latency_, [](FakeSocket& s) { s.raiseSendComplete(); });
}

void FakeSocket::raiseSendComplete() {
  if (events_ != nullptr) events_->tcpSocket_SendComplete();
}

void FakeSocket::dataArrived() {
  // Without a handler the bytes stay in the endpoint, where getData can still fetch them.
  if (vanished_ || events_ == nullptr) return;
  events_->tcpSocket_DataArrival();
}

void FakeSocket::peerClosed() {
  if (vanished_ || state_ != SocketState::Connected) return;
  // endpoint_ is kept, so text that came before the close can still be read.
  state_ = SocketState::Closing;
  if (events_ != nullptr) events_->tcpSocket_Close();
}

void FakeSocket::connectionBroken() {
  if (state_ != SocketState::Connected) return;
  // The peer hears an ordinary close after the latency, while this side drops its unread text and
  // reports an error.
  network_.closeEndpoint(endpoint_);
  endpoint_ = 0;
  state_ = SocketState::Error;
  if (events_ != nullptr) events_->tcpSocket_Error();
}

std::string FakeSocket::getData() {
  if (orphaned_) return {};
  FakeNetwork::Endpoint* ep = network_.endpoint(endpoint_);
  if (ep == nullptr) return {};
  std::string bytes;
  // The swap empties the endpoint's buffer, so each byte is handed out once.
  bytes.swap(ep->received);
  // Arrivals may be cut at any byte, so the decoder is also told whether the peer has closed.
  return decoder_.decode(bytes, state_ == SocketState::Closing);
}

}  // namespace morvane
