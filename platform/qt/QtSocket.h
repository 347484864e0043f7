#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/Socket.h"
#include "platform/qt/Utf8Decoder.h"

class QTcpServer;
class QTcpSocket;

namespace morvane {

// The socket over QTcpServer and QTcpSocket. Every event is raised from the
// event loop, never from inside a call on this object.
//
// A connected socket uses TCP keep-alive (idle 10 s, probes every 5 s, 3
// probes) and gives up unacknowledged data after 30 s, so a peer whose
// machine vanishes reads as closed (state 8) within about half a minute.
class QtSocket : public QObject, public Socket {
  Q_OBJECT

 public:
  static constexpr int kKeepAliveIdleS = 10;
  static constexpr int kKeepAliveIntervalS = 5;
  static constexpr int kKeepAliveProbes = 3;
  static constexpr int kUserTimeoutMs = 30000;
  static constexpr int kConnectTimeoutMs = 10000;

  explicit QtSocket(int defaultLocalPort = MatchPort);
  ~QtSocket() override;

  void setEvents(SocketEvents* events) override;
  int state() const override;
  void close() override;
  void setLocalPort(int port) override;
  // Throws SocketError naming the port when it cannot be had.
  void listen() override;
  // Throws SocketError when the socket is not closed or the request is
  // unknown (or was dropped because the socket was closed earlier).
  void accept(int requestId) override;
  void setRemoteHost(const std::string& host) override;
  void setRemotePort(int port) override;
  // Throws SocketError when the socket is not closed, the port is out of
  // range or the host text can be no address or name. A name is looked up
  // (for at most kConnectTimeoutMs) and each of its addresses tried in the
  // order the system gives, each for at most kConnectTimeoutMs. When none
  // answers (refused, unknown name, unreachable, no answer in time) the
  // socket ends in state 9 with tcpSocket_Error; failureReason() and
  // connectFailure() tell why the last try failed.
  void connect() override;
  int failureReason() const override { return failure_; }
  // In state 8 the text is dropped and SendComplete still follows, so a
  // flow that waits for it goes on. In any other state but 7 it throws.
  void sendData(const std::string& text) override;
  std::string getData() override;
  std::string localIP() const override;

  // A private listen makes an AF_UNIX socket pair; QTcpSocket serves this
  // end as it serves a TCP connection. Its connection request follows the
  // hand-over of the far end, as a client's follows its start.
  bool setPrivateListen(bool on) override;
  int takePrivateEnd() override;
  // The next connect() takes this connected stream socket (such as the end
  // of a pair that the program was started with) in place of dialling out;
  // the descriptor is the socket's from then on. Or the next listen()
  // serves it: its peer comes as the one connection request, and no later
  // listen() opens anything (it throws).
  void setConnectedDescriptor(int fd);

  // Any address unless set; text that is no address is refused by listen().
  void setListenAddress(const std::string& address) override;
  int serverPort() const override;
  // Why the last connect ended in state 9, in a few words
  // (ConnectFailure::Text); empty while none has failed.
  const std::string& connectFailure() const { return connectFailure_; }
  // The connected socket's descriptor, -1 without a connection.
  qintptr socketDescriptor() const;

 private:
  void listenPrivately();
  void listenOnDescriptor();
  void closePrivateEnd();
  void connectDescriptor();
  void adopt(QTcpSocket* socket);
  void watch(QTcpSocket* socket);
  void setKeepAlive(QTcpSocket* socket);
  void dropPending();
  void endConnection();
  void onNewConnection();
  void onReadyRead();
  void onBytesWritten(qint64 bytes);
  void onError(int error);
  void onDisconnected();
  void onConnected();
  void onConnectTimeout();
  void onLookedUp(const QList<QHostAddress>& addresses);
  // Starts the attempt at the next address, or fails when none is left.
  void tryNext();
  // The attempt in progress failed for failure: the next address follows.
  // words: connectFailure()'s text for it.
  void attemptFailed(int failure, const std::string& words);
  void peerGone();
  void fail();
  // Runs fn from the event loop unless the socket has been closed since.
  template <typename Fn>
  void later(Fn fn);

  SocketEvents* events_ = nullptr;
  int state_ = SocketState::Closed;
  int localPort_;
  std::string remoteHost_;
  int remotePort_ = 0;
  int failure_ = FailureReason::Unknown;
  // The addresses of the connect in progress, and the next one to try; none
  // while the name is looked up.
  QList<QHostAddress> addresses_;
  qsizetype nextAddress_ = 0;
  QHostAddress listenAddress_ = QHostAddress(QHostAddress::Any);
  QTcpServer* server_;
  QTcpSocket* socket_ = nullptr;
  std::map<int, QTcpSocket*> pending_;
  int nextRequestId_ = 1;
  // Bumped by close(): work queued for an older connection is dropped.
  std::uint64_t generation_ = 0;
  QByteArray received_;
  Utf8Decoder decoder_;
  // Bytes of each unfinished send still to be written, oldest first.
  std::deque<qint64> sends_;
  QTimer connectTimer_;
  std::string connectFailure_;
  bool privateListen_ = false;
  // The far end of a private listen's pair until it is taken.
  int privateEnd_ = -1;
  int privateRequest_ = 0;
  // For the next connect(), -1 for none.
  int connectedDescriptor_ = -1;
  // A descriptor was given: listen() never opens a port.
  bool descriptorGiven_ = false;
};

}  // namespace morvane
