#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Socket.h"
#include "platform/SocketEvents.h"

namespace morvane {

// Records the events of one socket; takes the text on every arrival, as the
// program does, unless told to leave it.
class EventLog : public SocketEvents {
 public:
  explicit EventLog(Socket& socket, bool takeOnArrival = true)
      : socket_(socket), take_(takeOnArrival) {
    socket_.setEvents(this);
  }
  ~EventLog() override { socket_.setEvents(nullptr); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void tcpSocket_DataArrival() override {
    ++arrivals;
    order += 'D';
    if (take_) {
      const std::string piece = socket_.getData();
      pieces.push_back(piece);
      text += piece;
    }
  }
  void tcpSocket_ConnectionRequest(int requestId) override {
    order += 'R';
    requests.push_back(requestId);
    if (onRequest) onRequest(requestId);
  }
  void tcpSocket_SendComplete() override {
    order += 'S';
    ++sendsComplete;
    if (onSendComplete) onSendComplete();
  }
  void tcpSocket_Close() override {
    order += 'C';
    ++closes;
    stateAtClose = socket_.state();
  }
  void tcpSocket_Error() override {
    order += 'E';
    ++errors;
    stateAtError = socket_.state();
  }

  int arrivals = 0;
  int sendsComplete = 0;
  int closes = 0;
  int errors = 0;
  int stateAtClose = -1;
  int stateAtError = -1;
  std::vector<int> requests;
  std::vector<std::string> pieces;
  std::string text;
  // One letter per event: D arrival, R request, S send complete, C close,
  // E error.
  std::string order;
  std::function<void(int)> onRequest;
  std::function<void()> onSendComplete;

 private:
  Socket& socket_;
  bool take_;
};

}  // namespace morvane
