/*
 * Drives one stream connection as a state machine over Qt sockets and reports to events_ from the
 * event loop. On the listening side each incoming connection waits in pending_ under a request id;
 * the handler closes the listener and then accepts that id. On the dialling side connect() walks a
 * list of addresses until one answers. Both sides meet in watch(), whose queued handlers, like
 * work passed to later(), carry the generation_ they were made under and do nothing once it has
 * moved on. An event handler may call close(), so loops that raise events recheck generation_.
 */
#include "platform/qt/QtSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QHostInfo>
#include <QMetaObject>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/SocketError.h"
#include "platform/SocketEvents.h"
#include "platform/qt/ConnectFailure.h"
#include "platform/qt/HostText.h"

namespace morvane {

namespace {

// How long a closed connection may take to hand its last bytes to the
// system before it is cut.
constexpr int kLingerMs = 5000;

// The result is not checked: an AF_UNIX end takes no TCP options and works without them.
void setIntOption(int fd, int level, int name, int value) {
  ::setsockopt(fd, level, name, &value, sizeof value);
}

}  // namespace

QtSocket::QtSocket(int defaultLocalPort)
    : localPort_(defaultLocalPort), server_(new QTcpServer(this)) {
  server_->setProxy(QNetworkProxy::NoProxy);
  QObject::connect(server_, &QTcpServer::newConnection, this, &QtSocket::onNewConnection);
  connectTimer_.setSingleShot(true);
  connectTimer_.setInterval(kConnectTimeoutMs);
  QObject::connect(&connectTimer_, &QTimer::timeout, this, &QtSocket::onConnectTimeout);
}

// events_ goes first so that nothing below can call back into the owner. close() only queues the
// dropping of requests, and that work would die with this object, so dropPending() is called
// directly.
QtSocket::~QtSocket() {
  events_ = nullptr;
  close();
  dropPending();
  closePrivateEnd();
  if (connectedDescriptor_ >= 0) ::close(connectedDescriptor_);
}

void QtSocket::setEvents(SocketEvents* events) { events_ = events; }

int QtSocket::state() const { return state_; }

// The generation is captured when the work is queued, so close() must bump it before queueing work
// of its own. Qt also discards the call if this object is destroyed first.
template <typename Fn>
void QtSocket::later(Fn fn) {
  QMetaObject::invokeMethod(
      this,
      [this, gen = generation_, fn]() {
        if (gen == generation_) fn();
      },
      Qt::QueuedConnection);
}

void QtSocket::close() {
  if (state_ == SocketState::Closed && socket_ == nullptr && !server_->isListening()) return;
  // Comes before the teardown so that signals already queued by the old connection are ignored.
  // Text not yet fetched with getData() is lost below, while failure_ and connectFailure_ survive
  // for a caller that asks after closing.
  ++generation_;
  connectTimer_.stop();
  server_->close();
  endConnection();
  received_.clear();
  decoder_.reset();
  sends_.clear();
  state_ = SocketState::Closed;
  if (!pending_.empty()) {
    // Requests stay for an accept() in the same handler, then go.
    later([this] { dropPending(); });
  }
}

// Lets go of the socket at once while its unsent bytes drain in the background. Its signals are
// cut first, so the old connection reports nothing while a new one is set up.
void QtSocket::endConnection() {
  QTcpSocket* s = socket_;
  if (s == nullptr) return;
  socket_ = nullptr;
  s->disconnect();
  if (s->state() != QAbstractSocket::ConnectedState) {
    s->abort();
    s->deleteLater();
    return;
  }
  // Unread bytes left in the system would turn the close into a reset, which
  // can cost the peer the last text it was sent.
  const auto fd = static_cast<int>(s->socketDescriptor());
  char scratch[4096];
  // Bounded at 64 reads of 4096 bytes, 256 KiB in all, so a peer that keeps sending cannot hold
  // this loop. MSG_DONTWAIT ends it as soon as nothing is waiting.
  for (int i = 0; fd >= 0 && i < 64; ++i) {
    if (::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT) <= 0) break;
  }
  // Must follow the disconnect() above, which would remove it. The timer below has s as its
  // context and so dies with it.
  QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
  QTimer::singleShot(kLingerMs, s, [s] {
    s->abort();
    s->deleteLater();
  });
  s->disconnectFromHost();
}

void QtSocket::dropPending() {
  for (auto& [id, s] : pending_) {
    s->disconnect();
    s->abort();
    s->deleteLater();
  }
  pending_.clear();
}

void QtSocket::setLocalPort(int port) { localPort_ = port; }

void QtSocket::setListenAddress(const std::string& address) {
  listenAddress_ = address.empty() ? QHostAddress(QHostAddress::Any)
                                   : QHostAddress(QString::fromStdString(address));
}

bool QtSocket::setPrivateListen(bool on) {
  privateListen_ = on;
  if (!on) closePrivateEnd();
  return true;
}

// Ownership of the descriptor passes to the caller, and a second call returns -1. The state test
// matters because connect() in private mode also leaves its far end here: the state is then not
// Listening, so no request is raised.
int QtSocket::takePrivateEnd() {
  const int fd = privateEnd_;
  privateEnd_ = -1;
  if (fd < 0) return -1;
  later([this, id = privateRequest_] {
    if (state_ == SocketState::Listening && pending_.count(id) > 0 && events_ != nullptr) {
      events_->tcpSocket_ConnectionRequest(id);
    }
  });
  return fd;
}

void QtSocket::closePrivateEnd() {
  if (privateEnd_ >= 0) ::close(privateEnd_);
  privateEnd_ = -1;
}

// Serves one half of the pair as an already waiting request and keeps the other in privateEnd_. No
// event is raised yet; takePrivateEnd() queues it. A throw leaves the state Closed.
void QtSocket::listenPrivately() {
  dropPending();
  closePrivateEnd();
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    throw SocketError(std::string("Cannot make a socket pair: ") + std::strerror(errno));
  }
  auto* s = new QTcpSocket(this);
  if (!s->setSocketDescriptor(pair[0])) {
    const std::string why = s->errorString().toStdString();
    delete s;
    ::close(pair[0]);
    ::close(pair[1]);
    throw SocketError("Cannot serve a socket pair: " + why);
  }
  privateEnd_ = pair[1];
  const int id = nextRequestId_;
  // Ids run from 1 to INT_MAX and wrap to 1, so 0 and negative numbers are not given out.
  nextRequestId_ = nextRequestId_ == INT_MAX ? 1 : nextRequestId_ + 1;
  pending_[id] = s;
  privateRequest_ = id;
  state_ = SocketState::Listening;
}

// Private mode wins over a given descriptor, and both win over the port, so the port and address
// are checked only when a port is really opened.
void QtSocket::listen() {
  const std::string port = std::to_string(localPort_);
  if (state_ != SocketState::Closed)
    throw SocketError("Cannot listen on port " + port + ": the socket is open");
  if (privateListen_) {
    listenPrivately();
    return;
  }
  if (descriptorGiven_) {
    listenOnDescriptor();
    return;
  }
  // Port 0 is let through and makes the system pick a free one, which serverPort() then tells. The
  // range check must precede the cast to quint16, which would turn 65536 into 0.
  if (localPort_ < 0 || localPort_ > 65535) throw SocketError("Cannot listen on port " + port);
  if (listenAddress_.isNull()) throw SocketError("Cannot listen on port " + port + ": no address");
  dropPending();
  if (!server_->listen(listenAddress_, static_cast<quint16>(localPort_))) {
    throw SocketError("Cannot listen on port " + port + ": " +
                      server_->errorString().toStdString());
  }
  state_ = SocketState::Listening;
}

int QtSocket::serverPort() const { return server_->isListening() ? server_->serverPort() : 0; }

qintptr QtSocket::socketDescriptor() const {
  return socket_ != nullptr ? socket_->socketDescriptor() : -1;
}

// Collects the waiting connections before raising the first event, because a handler may call
// close() and accept() in the middle. The loop then stops, and the requests not yet announced are
// dropped with the rest.
void QtSocket::onNewConnection() {
  std::vector<int> ids;
  while (server_->hasPendingConnections()) {
    QTcpSocket* s = server_->nextPendingConnection();
    s->setParent(this);
    const int id = nextRequestId_;
    nextRequestId_ = nextRequestId_ == INT_MAX ? 1 : nextRequestId_ + 1;
    pending_[id] = s;
    ids.push_back(id);
  }
  const auto gen = generation_;
  for (const int id : ids) {
    if (gen != generation_ || state_ != SocketState::Listening) return;
    if (events_ != nullptr) events_->tcpSocket_ConnectionRequest(id);
  }
}

void QtSocket::accept(int requestId) {
  // The handler of a request has to call close() first; that keeps the requests until control is
  // back in the event loop, so the id is still found.
  if (state_ != SocketState::Closed) throw SocketError("Cannot accept: the socket is open");
  const auto it = pending_.find(requestId);
  if (it == pending_.end()) {
    throw SocketError("Cannot accept: no connection request " + std::to_string(requestId));
  }
  QTcpSocket* s = it->second;
  pending_.erase(it);
  dropPending();
  adopt(s);
}

// The socket may have been connected for some time before its signals were watched. A readyRead or
// disconnected that went by then will not come again, hence the queued read and the queued
// peerGone(), in that order so that text is reported before the close.
void QtSocket::adopt(QTcpSocket* s) {
  socket_ = s;
  watch(s);
  setKeepAlive(s);
  state_ = SocketState::Connected;
  // What came, or went, while the request waited is reported now.
  later([this] { onReadyRead(); });
  if (s->state() != QAbstractSocket::ConnectedState) {
    later([this] {
      if (state_ == SocketState::Connected) peerGone();
    });
  }
}

void QtSocket::watch(QTcpSocket* s) {
  // Queued, so that no handler runs inside a call on this object and the
  // signals keep their order.
  const auto gen = generation_;
  QObject::connect(
      s, &QTcpSocket::readyRead, this,
      [this, gen] {
        if (gen == generation_) onReadyRead();
      },
      Qt::QueuedConnection);
  QObject::connect(
      s, &QTcpSocket::connected, this,
      [this, gen] {
        if (gen == generation_) onConnected();
      },
      Qt::QueuedConnection);
  QObject::connect(
      s, &QTcpSocket::disconnected, this,
      [this, gen] {
        if (gen == generation_) onDisconnected();
      },
      Qt::QueuedConnection);
  QObject::connect(
      s, &QTcpSocket::bytesWritten, this,
      [this, gen](qint64 bytes) {
        if (gen == generation_) onBytesWritten(bytes);
      },
      Qt::QueuedConnection);
  QObject::connect(
      s, &QTcpSocket::errorOccurred, this,
      [this, gen](QAbstractSocket::SocketError e) {
        if (gen == generation_) onError(static_cast<int>(e));
      },
      Qt::QueuedConnection);
}

void QtSocket::setKeepAlive(QTcpSocket* s) {
  const auto fd = static_cast<int>(s->socketDescriptor());
  if (fd < 0) return;
  setIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
  setIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepAliveIdleS);
  setIntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepAliveIntervalS);
  setIntOption(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepAliveProbes);
  // Keep-alive probes only run while nothing is unacknowledged; this bounds
  // the wait for a vanished peer while a line is in flight.
  setIntOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, kUserTimeoutMs);
  // Lines are short and each one matters at once.
  setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
}

void QtSocket::setRemoteHost(const std::string& host) { remoteHost_ = host; }

void QtSocket::setRemotePort(int port) { remotePort_ = port; }

// Picks one of three routes: a fresh private pair, a descriptor given earlier, or dialling. Host
// and port are not looked at for a private pair; a given descriptor skips the host but still needs
// a port from 1 to 65535.
void QtSocket::connect() {
  if (state_ != SocketState::Closed) throw SocketError("Cannot connect: the socket is open");
  if (privateListen_) {
    closePrivateEnd();
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
      throw SocketError(std::string("Cannot make a socket pair: ") + std::strerror(errno));
    }
    if (connectedDescriptor_ >= 0) ::close(connectedDescriptor_);
    connectedDescriptor_ = pair[0];
    privateEnd_ = pair[1];
    connectDescriptor();
    return;
  }
  if (remotePort_ <= 0 || remotePort_ > 65535) {
    throw SocketError("Cannot connect to port " + std::to_string(remotePort_));
  }
  if (connectedDescriptor_ >= 0) {
    connectDescriptor();
    return;
  }
  const HostEntry host = parseHost(remoteHost_);
  if (host.kind == HostKind::Invalid) {
    failure_ = FailureReason::NotAnAddress;
    throw SocketError("Not an address: \"" + remoteHost_ + "\"");
  }
  failure_ = FailureReason::Unknown;
  connectFailure_.clear();
  dropPending();
  state_ = SocketState::Connecting;
  addresses_.clear();
  nextAddress_ = 0;
  const QString text = QString::fromStdString(host.host);
  // A literal address becomes a list of one and needs no lookup. For a name the list stays empty,
  // which is how onConnectTimeout() tells a slow lookup from a slow connection.
  if (host.kind != HostKind::Name) {
    addresses_.push_back(QHostAddress(text));
    tryNext();
    return;
  }
  connectTimer_.start();
  QHostInfo::lookupHost(text, this, [this, gen = generation_](const QHostInfo& info) {
    if (gen != generation_ || state_ != SocketState::Connecting || !addresses_.isEmpty()) return;
    onLookedUp(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
  });
}

void QtSocket::onLookedUp(const QList<QHostAddress>& addresses) {
  connectTimer_.stop();
  if (addresses.isEmpty()) {
    failure_ = FailureReason::NoSuchName;
    connectFailure_ = ConnectFailure::UnknownHost;
    fail();
    return;
  }
  addresses_ = addresses;
  nextAddress_ = 0;
  tryNext();
}

// Restarts the timer for each address, so a name with three silent addresses can take 3 x 10 s
// after its lookup. When the list runs out, failure_ and connectFailure_ still hold the outcome of
// the last attempt.
void QtSocket::tryNext() {
  if (nextAddress_ >= addresses_.size()) {
    fail();
    return;
  }
  const QHostAddress address = addresses_[nextAddress_++];
  auto* s = new QTcpSocket(this);
  s->setProxy(QNetworkProxy::NoProxy);
  socket_ = s;
  watch(s);
  connectTimer_.start();
  s->connectToHost(address, static_cast<quint16>(remotePort_));
}

void QtSocket::attemptFailed(int failure, const std::string& words) {
  connectTimer_.stop();
  failure_ = failure;
  connectFailure_ = words;
  if (socket_ != nullptr) {
    QTcpSocket* s = socket_;
    socket_ = nullptr;
    s->disconnect();
    s->abort();
    s->deleteLater();
  }
  // What the abandoned attempt still has queued is dropped.
  ++generation_;
  tryNext();
}

void QtSocket::setConnectedDescriptor(int fd) {
  if (connectedDescriptor_ >= 0 && connectedDescriptor_ != fd) ::close(connectedDescriptor_);
  connectedDescriptor_ = fd;
  descriptorGiven_ = true;
}

void QtSocket::listenOnDescriptor() {
  if (connectedDescriptor_ < 0) throw SocketError("Cannot listen: the one peer has gone");
  const int fd = connectedDescriptor_;
  // Cleared before anything can throw, so that the destructor does not close a descriptor that s
  // owns or that was closed below.
  connectedDescriptor_ = -1;
  dropPending();
  // Kept from any program this one starts.
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  int type = 0;
  socklen_t length = sizeof type;
  const bool stream =
      ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM;
  auto* s = new QTcpSocket(this);
  s->setProxy(QNetworkProxy::NoProxy);
  if (!stream || !s->setSocketDescriptor(fd)) {
    delete s;
    ::close(fd);
    throw SocketError("Cannot listen: descriptor " + std::to_string(fd) +
                      " is not a connected stream socket");
  }
  const int id = nextRequestId_;
  nextRequestId_ = nextRequestId_ == INT_MAX ? 1 : nextRequestId_ + 1;
  pending_[id] = s;
  state_ = SocketState::Listening;
  later([this, id] {
    if (state_ == SocketState::Listening && pending_.count(id) > 0 && events_ != nullptr) {
      events_->tcpSocket_ConnectionRequest(id);
    }
  });
}

// Unlike in listenOnDescriptor(), a bad descriptor is not thrown but reported through a queued
// fail(), so the caller sees the same error event as for a dial that failed.
void QtSocket::connectDescriptor() {
  const int fd = connectedDescriptor_;
  connectedDescriptor_ = -1;
  dropPending();
  connectFailure_.clear();
  // Kept from any program this one starts.
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  auto* s = new QTcpSocket(this);
  s->setProxy(QNetworkProxy::NoProxy);
  int type = 0;
  socklen_t length = sizeof type;
  const bool stream = ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 &&
                      type == SOCK_STREAM;
  state_ = SocketState::Connecting;
  if (!stream || !s->setSocketDescriptor(fd)) {
    delete s;
    ::close(fd);
    connectFailure_ = "descriptor " + std::to_string(fd) + " is not a connected stream socket";
    later([this] { fail(); });
    return;
  }
  socket_ = s;
  watch(s);
  // No connected signal reaches watch() for a descriptor that was open already, so the step is
  // queued by hand. Until it runs the state is Connecting and onReadyRead() leaves the text in the
  // socket.
  later([this] {
    onConnected();
    // What arrived before the connection was taken up.
    if (state_ == SocketState::Connected) onReadyRead();
  });
}

void QtSocket::onConnected() {
  if (state_ != SocketState::Connecting || socket_ == nullptr) return;
  connectTimer_.stop();
  setKeepAlive(socket_);
  state_ = SocketState::Connected;
}

void QtSocket::onConnectTimeout() {
  if (state_ != SocketState::Connecting) return;
  if (addresses_.isEmpty()) {
    // The name's lookup took too long.
    ++generation_;
    // An empty list counts as an unknown name, and the bump keeps a late lookup result from
    // starting an attempt.
    onLookedUp({});
    return;
  }
  attemptFailed(FailureReason::NoAnswer, ConnectFailure::TimedOut);
}

// Returns without waiting; a SendComplete follows for each accepted call, in order, once its bytes
// have left the socket's buffer. A close() in between cancels it.
void QtSocket::sendData(const std::string& text) {
  if (state_ == SocketState::Closing) {
    // The peer has gone; nothing can reach it any more.
    later([this] {
      if (events_ != nullptr) events_->tcpSocket_SendComplete();
    });
    return;
  }
  if (state_ != SocketState::Connected || socket_ == nullptr) {
    throw SocketError("Cannot send: the socket is not connected");
  }
  const auto size = static_cast<qint64>(text.size());
  if (size > 0 && socket_->write(text.data(), size) != size) {
    throw SocketError("Cannot send: " + socket_->errorString().toStdString());
  }
  if (size > 0) {
    // Hand the line to the system now, before the caller's animation starts.
    socket_->flush();
  }
  // Nothing will be written for an empty text, so no bytesWritten would complete it. Behind
  // unfinished sends it instead takes a place as 0 and completes after them.
  if (size == 0 && sends_.empty()) {
    later([this] {
      if (events_ != nullptr) events_->tcpSocket_SendComplete();
    });
    return;
  }
  // Can follow flush() because bytesWritten is delivered through the event queue and so finds the
  // entry in place.
  sends_.push_back(size);
}

// Spreads the written bytes over the sends, oldest first. With 5, 0 and 3 queued, 6 bytes finish
// the first two and leave 2 of the third, giving two SendComplete events. They are raised after
// the counting, as a handler may call sendData() or close() and change sends_.
void QtSocket::onBytesWritten(qint64 bytes) {
  int done = 0;
  for (;;) {
    while (!sends_.empty() && sends_.front() == 0) {
      sends_.pop_front();
      ++done;
    }
    if (bytes <= 0 || sends_.empty()) break;
    const qint64 take = std::min(bytes, sends_.front());
    sends_.front() -= take;
    bytes -= take;
  }
  const auto gen = generation_;
  for (int i = 0; i < done && gen == generation_; ++i) {
    if (events_ != nullptr) events_->tcpSocket_SendComplete();
  }
}

void QtSocket::onReadyRead() {
  // A connection taken from a descriptor may be readable before its
  // connect is reported; the text waits in the socket until then.
  if (socket_ == nullptr || state_ == SocketState::Connecting) return;
  const QByteArray bytes = socket_->readAll();
  if (bytes.isEmpty()) return;
  received_.append(bytes);
  if (events_ != nullptr) events_->tcpSocket_DataArrival();
}

std::string QtSocket::getData() {
  const std::string_view bytes(received_.constData(), static_cast<std::size_t>(received_.size()));
  // The flag turns true once the peer has gone and no more bytes can complete an unfinished
  // character. bytes points into received_, so the clearing must wait until after decoding.
  std::string text = decoder_.decode(bytes, state_ == SocketState::Closing);
  received_.clear();
  return text;
}

void QtSocket::onError(int error) {
  if (socket_ == nullptr) return;
  if (state_ == SocketState::Connecting) {
    const auto e = static_cast<QAbstractSocket::SocketError>(error);
    const std::string words = ConnectFailure::Text(e, socket_->errorString().toStdString());
    switch (e) {
      case QAbstractSocket::ConnectionRefusedError:
        attemptFailed(FailureReason::Refused, words);
        return;
      case QAbstractSocket::SocketTimeoutError:
        attemptFailed(FailureReason::NoAnswer, words);
        return;
      default:
        attemptFailed(FailureReason::Unreachable, words);
        return;
    }
  }
  if (state_ != SocketState::Connected) return;
  switch (static_cast<QAbstractSocket::SocketError>(error)) {
    case QAbstractSocket::RemoteHostClosedError:  // an orderly close or a reset
    case QAbstractSocket::NetworkError:           // keep-alive or retransmission gave up
    case QAbstractSocket::SocketTimeoutError:
      peerGone();
      return;
    default:
      // An error that leaves the connection up is ignored.
      if (socket_->state() != QAbstractSocket::ConnectedState) fail();
      return;
  }
}

void QtSocket::onDisconnected() {
  if (state_ == SocketState::Connected) {
    peerGone();
  } else if (state_ == SocketState::Connecting && socket_ != nullptr) {
    // Keeps a reason from an earlier address: if the first was refused and the second closes, the
    // result stays Refused.
    attemptFailed(failure_ != FailureReason::Unknown ? failure_ : FailureReason::Unreachable,
                  ConnectFailure::Closed);
  }
}

// Needs a live socket_, which Connected guarantees. The rest is read before abort() throws the
// buffer away, and the state becomes Closing before any event, so a handler that calls sendData()
// gets its SendComplete rather than an exception. Events go out as DataArrival, one SendComplete
// per unfinished send, then Close, and stop if a handler closes the socket.
void QtSocket::peerGone() {
  const QByteArray rest = socket_->readAll();
  received_.append(rest);
  QTcpSocket* s = socket_;
  socket_ = nullptr;
  s->disconnect();
  s->abort();
  s->deleteLater();
  state_ = SocketState::Closing;
  // Sends still under way can go nowhere now; their callers hear of them
  // all the same.
  const auto unfinished = sends_.size();
  sends_.clear();
  const auto gen = generation_;
  if (!rest.isEmpty() && events_ != nullptr) events_->tcpSocket_DataArrival();
  for (std::size_t i = 0; i < unfinished && gen == generation_; ++i) {
    if (events_ != nullptr) events_->tcpSocket_SendComplete();
  }
  if (gen == generation_ && events_ != nullptr) events_->tcpSocket_Close();
}

// Leaves the state at Error, from which only close() leads back to a new connect(), listen() or
// accept(). Text that had arrived can still be fetched with getData(), though no DataArrival
// announces it.
void QtSocket::fail() {
  connectTimer_.stop();
  if (socket_ != nullptr) {
    const QByteArray rest = socket_->readAll();
    received_.append(rest);
    QTcpSocket* s = socket_;
    socket_ = nullptr;
    s->disconnect();
    s->abort();
    s->deleteLater();
  }
  sends_.clear();
  state_ = SocketState::Error;
  if (events_ != nullptr) events_->tcpSocket_Error();
}

std::string QtSocket::localIP() const {
  // IPv4 when the machine has it; else IPv6, an address beyond the link
  // before a link-local one.
  std::string ipv6;
  std::string linkLocal;
  const auto interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& i : interfaces) {
    const auto flags = i.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        flags.testFlag(QNetworkInterface::IsLoopBack)) {
      continue;
    }
    const auto entries = i.addressEntries();
    for (const QNetworkAddressEntry& e : entries) {
      const QHostAddress a = e.ip();
      if (a.isLoopback()) continue;
      if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString().toStdString();
      if (a.protocol() != QAbstractSocket::IPv6Protocol) continue;
      if (a.isLinkLocal()) {
        if (linkLocal.empty()) linkLocal = a.toString().toStdString();
      } else if (ipv6.empty()) {
        ipv6 = a.toString().toStdString();
      }
    }
  }
  // IPv6 waits until here because a later interface may still have IPv4. The result is empty when
  // no running interface offers a usable address.
  return !ipv6.empty() ? ipv6 : linkLocal;
}

}  // namespace morvane
