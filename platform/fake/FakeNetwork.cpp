/*
 * Joins sockets through pairs of endpoints held in a map, each naming its peer by id, with 0 for
 * no peer. Sends, closes and connects become events on the loop, and their effect is worked out
 * when the event runs, from ids looked up afresh, so an end or socket that has gone by then is
 * simply skipped. Received bytes collect in the endpoint, and the owning socket, if there is one,
 * is told to fetch them.
 */
#include "platform/fake/FakeNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/fake/FakeSocket.h"
#include "platform/qt/HostText.h"

namespace morvane {

FakeNetwork::FakeNetwork(FakeLoop& loop) : loop_(loop) {}

FakeNetwork::~FakeNetwork() {
  // Sockets that outlive the network stop talking to it.
  for (auto& [id, socket] : sockets_) {
    // Both flags are needed: vanished_ silences the socket's events, and orphaned_ keeps its close
    // and destructor from using the dead network.
    socket->vanished_ = true;
    socket->orphaned_ = true;
  }
}

std::unique_ptr<FakeSocket> FakeNetwork::socket() {
  auto* s = new FakeSocket(*this, nextSocketId_++);
  attach(s);
  return std::unique_ptr<FakeSocket>(s);
}

void FakeNetwork::attach(FakeSocket* socket) { sockets_[socket->id_] = socket; }

void FakeNetwork::detach(FakeSocket* socket) { sockets_.erase(socket->id_); }

void FakeNetwork::addHost(const std::string& host) { hosts_.insert(host); }

void FakeNetwork::addSilentHost(const std::string& host) { silentHosts_.insert(host); }

void FakeNetwork::occupyPort(int port) { occupied_.insert(port); }

void FakeNetwork::setLatency(std::uint32_t ms) { latency_ = ms; }

void FakeNetwork::splitArrivals(std::uint32_t seed) {
  split_ = true;
  random_.seed(seed);
}

void FakeNetwork::setKeepAliveMs(std::uint32_t ms) { keepAliveMs_ = ms; }

void FakeNetwork::vanish(FakeSocket& socket) {
  socket.vanished_ = true;
  Endpoint* own = endpoint(socket.endpoint_);
  if (own == nullptr || own->peer == 0) return;
  const int peer = own->peer;
  // Nothing more passes between the two ends.
  own->peer = 0;
  // With both links cleared, a later close of the vanished socket finds no peer to tell, so only
  // the keep-alive below can end the other side.
  if (Endpoint* other = endpoint(peer)) other->peer = 0;
  if (keepAliveMs_ > 0) postAfter(keepAliveMs_, [this, peer] { peerClosed(peer); });
}

void FakeNetwork::breakConnection(FakeSocket& socket) {
  // Posted even without delay, so the error event comes from the loop and not inside the caller.
  postFor(socket, 0, [](FakeSocket& s) { s.connectionBroken(); });
}

bool FakeNetwork::knownHost(const std::string& host) const {
  if (host == "127.0.0.1" || host == "localhost" || hosts_.count(host) > 0) return true;
  return std::any_of(sockets_.begin(), sockets_.end(), [&](const auto& entry) {
    return !entry.second->localIP_.empty() && entry.second->localIP_ == host;
  });
}

bool FakeNetwork::portTaken(int port) const {
  return occupied_.count(port) > 0 || listeners_.count(port) > 0;
}

void FakeNetwork::startListening(int port, FakeSocket* socket) { listeners_[port] = socket->id_; }

void FakeNetwork::stopListening(int port) { listeners_.erase(port); }

FakeNetwork::Endpoint* FakeNetwork::endpoint(int id) {
  const auto it = endpoints_.find(id);
  return it == endpoints_.end() ? nullptr : &it->second;
}

void FakeNetwork::startConnect(FakeSocket& socket, const std::string& typed, int port) {
  // "[::1]" reaches what "::1" does, "host." what "host" does.
  const std::string host = parseHost(typed).host;
  // Checked before knownHost, so a host added both ways stays silent.
  if (silentHosts_.count(host) > 0) {
    postFor(socket, kConnectTimeoutMs,
            [](FakeSocket& s) { s.connectFailed(FailureReason::NoAnswer); });
    return;
  }
  if (!knownHost(host)) {
    const int failure = parseHost(host).kind == HostKind::Name ? FailureReason::NoSuchName
                                                                : FailureReason::Unreachable;
    postFor(socket, latency_, [failure](FakeSocket& s) { s.connectFailed(failure); });
    return;
  }
  // The listener is looked up when the latency is over, so one that starts or stops listening
  // meanwhile counts.
  postFor(socket, latency_, [this, host, port](FakeSocket& s) {
    const auto it = listeners_.find(port);
    const auto listener = it == listeners_.end() ? sockets_.end() : sockets_.find(it->second);
    const bool loopback = host == "127.0.0.1" || host == "localhost";
    if (listener == sockets_.end() ||
        (listener->second->listenAddress_ == "127.0.0.1" && !loopback)) {
      s.connectFailed(FailureReason::Refused);
      return;
    }
    if (listener->second->vanished_) {
      // The timeout starts only now: with a latency of 5 the connect fails 10005 ms after it
      // began.
      postFor(s, kConnectTimeoutMs,
              [](FakeSocket& late) { late.connectFailed(FailureReason::NoAnswer); });
      return;
    }
    const auto [server, client] = makePair();
    // The client end is owned and connected before the listener hears of it, so if the listener
    // turns the request away, the client sees an ordinary close.
    endpoints_[client].owner = &s;
    s.connected(client);
    listener->second->connectionRequest(server);
  });
}

std::pair<int, int> FakeNetwork::makePair() {
  const int near = nextEndpointId_++;
  const int far = nextEndpointId_++;
  endpoints_[near] = Endpoint{far, nullptr, {}, false};
  endpoints_[far] = Endpoint{near, nullptr, {}, false};
  return {near, far};
}

std::unique_ptr<FakeSocket> FakeNetwork::privateSocket(int end) {
  Endpoint* ep = endpoint(end);
  // An end that already has an owner is refused, since an endpoint reports to one socket only.
  if (ep == nullptr || ep->owner != nullptr) return nullptr;
  std::unique_ptr<FakeSocket> s = socket();
  ep->owner = s.get();
  s->endpoint_ = end;
  s->state_ = SocketState::Connected;
  // What came, or went, before it was taken up is reported now.
  postFor(*s, 0, [](FakeSocket& taken) {
    FakeNetwork::Endpoint* own = taken.network_.endpoint(taken.endpoint_);
    if (own == nullptr) return;
    if (!own->received.empty()) taken.dataArrived();
    if (own->peerClosed) taken.peerClosed();
  });
  return s;
}

void FakeNetwork::closeEndpoint(int id) {
  const auto it = endpoints_.find(id);
  if (it == endpoints_.end()) return;
  // Read before the erase, which ends the entry. Unread text of this end goes with it.
  const int peer = it->second.peer;
  endpoints_.erase(it);
  // With an unchanged latency the close falls due together with the last text sent and, being
  // posted later, runs after it.
  if (peer != 0) postAfter(latency_, [this, peer] { peerClosed(peer); });
}

void FakeNetwork::send(int from, const std::string& bytes) {
  Endpoint* own = endpoint(from);
  if (own == nullptr || own->peer == 0 || bytes.empty()) return;
  const int to = own->peer;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t size = bytes.size() - at;
    // Ten bytes may go as 4, 1 and 5. The pieces share one due time, and the loop's posting order
    // keeps them in sequence.
    if (split_) size = std::uniform_int_distribution<std::size_t>(1, size)(random_);
    postAfter(latency_, [this, to, piece = bytes.substr(at, size)] { deliver(to, piece); });
    at += size;
  }
}

void FakeNetwork::deliver(int to, const std::string& bytes) {
  Endpoint* ep = endpoint(to);
  if (ep == nullptr) return;
  // Kept here until getData takes it, so text for an end that nobody has accepted yet is not lost.
  ep->received += bytes;
  if (ep->owner != nullptr) ep->owner->dataArrived();
}

void FakeNetwork::peerClosed(int id) {
  Endpoint* ep = endpoint(id);
  if (ep == nullptr || ep->peerClosed) return;
  // Remembered for an end without an owner, so that the socket taking it up later can still report
  // the close. Clearing peer makes later sends from here go nowhere.
  ep->peerClosed = true;
  ep->peer = 0;
  if (ep->owner != nullptr) ep->owner->peerClosed();
}

void FakeNetwork::postAfter(std::uint32_t delayMs, std::function<void()> fn) {
  // The weak pointer expires with the network, and the event then does nothing instead of using a
  // dead object.
  std::weak_ptr<int> alive = alive_;
  loop_.postAt(loop_.tickCount() + delayMs, [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

void FakeNetwork::postFor(const FakeSocket& socket, std::uint32_t delayMs,
                          std::function<void(FakeSocket&)> fn) {
  const int id = socket.id_;
  // close() raises the generation, so an event posted for generation 3 is dropped once the socket
  // is at 4, even if it has connected again.
  const auto gen = socket.generation_;
  postAfter(delayMs, [this, id, gen, fn = std::move(fn)] {
    const auto it = sockets_.find(id);
    if (it == sockets_.end()) return;
    FakeSocket& s = *it->second;
    if (s.generation_ != gen || s.vanished_) return;
    fn(s);
  });
}

}  // namespace morvane
