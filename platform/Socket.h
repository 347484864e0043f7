#pragma once

#include <string>

namespace morvane {

class SocketEvents;

// Values of Socket::state().
namespace SocketState {
inline constexpr int Closed = 0;
inline constexpr int Listening = 2;
inline constexpr int Connecting = 6;
inline constexpr int Connected = 7;
inline constexpr int Closing = 8;  // the peer has closed its end
inline constexpr int Error = 9;
}  // namespace SocketState

// Why the last connection attempt failed: Socket::failureReason().
namespace FailureReason {
inline constexpr int Unknown = 0;
inline constexpr int NotAnAddress = 1;  // the text is no address and no name
inline constexpr int NoSuchName = 2;    // the name resolves to no address
inline constexpr int Refused = 3;       // nobody listens there
inline constexpr int NoAnswer = 4;      // no answer in time
inline constexpr int Unreachable = 5;   // the network does not reach it
}  // namespace FailureReason

// The TCP port a match is played over: the server listens on it, the client
// connects to it, and the local network's announcements name it.
inline constexpr int MatchPort = 1113;

// The one TCP socket of the main window. Text is UTF-8 on the wire. Calls
// that fail at once throw SocketError.
class Socket {
 public:
  virtual ~Socket() = default;

  virtual void setEvents(SocketEvents* events) = 0;

  virtual int state() const = 0;
  // Afterwards state() is Closed; closing a closed socket does nothing.
  virtual void close() = 0;

  virtual void setLocalPort(int port) = 0;
  // The address listen() binds to, as text; empty for every address.
  virtual void setListenAddress(const std::string& address) = 0;
  // Port 0 lets the system choose a free port.
  virtual void listen() = 0;
  // The port listened on (the system's choice for port 0), 0 while not
  // listening.
  virtual int serverPort() const = 0;
  // While on, listen() opens nothing on the network: it makes a connected
  // pair and keeps the other end for takePrivateEnd(). No other program can
  // reach such a listen. connect() likewise connects to one end of a new
  // pair, whatever the remote host and port, and keeps the other end for
  // takePrivateEnd(). False when this socket cannot listen so; turning it
  // off always succeeds.
  virtual bool setPrivateListen(bool on) { return !on; }
  // The other end of the pair made by the last private listen(), handed
  // over once: a descriptor (Process::start passes it on) that the caller
  // owns from then on; -1 when there is none. After a listen() this socket's
  // end then comes as a connection request from the loop, as a listener's
  // first client.
  virtual int takePrivateEnd() { return -1; }
  // Takes the pending connection requestId; may be called after close() has
  // ended the listening. The socket is then connected to the client.
  virtual void accept(int requestId) = 0;

  virtual void setRemoteHost(const std::string& host) = 0;
  virtual void setRemotePort(int port) = 0;
  // Starts connecting: to the address, or to each address the name
  // resolves to in turn until one answers. A failure reported later leaves
  // state() Error.
  virtual void connect() = 0;
  // Why the last connect failed, at once or later; kept until the next
  // connect.
  virtual int failureReason() const { return FailureReason::Unknown; }

  virtual void sendData(const std::string& text) = 0;
  // All text received and not yet taken.
  virtual std::string getData() = 0;

  // The machine's own IPv4 address; its IPv6 address on a machine with
  // IPv6 only; empty without a network beyond loopback.
  virtual std::string localIP() const = 0;
};

}  // namespace morvane
