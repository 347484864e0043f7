// The few words a failed connect is told in.

#include "platform/qt/ConnectFailure.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ConnectFailure, EachSocketErrorGetsTheWordsAPersonActsOn) {
  struct Case {
    QAbstractSocket::SocketError error;
    std::string qtText;
    std::string told;
  };
  const std::vector<Case> cases = {
      {QAbstractSocket::ConnectionRefusedError, "Connection refused", "connection refused"},
      {QAbstractSocket::SocketTimeoutError, "Socket operation timed out", "timed out"},
      {QAbstractSocket::HostNotFoundError, "Host not found", "unknown host"},
      // Qt tells the two kinds of unreachable only in its text.
      {QAbstractSocket::NetworkError, "Network unreachable", "no route to the host"},
      {QAbstractSocket::NetworkError, "Host unreachable", "no route to the host"},
      {QAbstractSocket::NetworkError, "Connection reset", "Connection reset"},
      {QAbstractSocket::SocketAccessError, "Permission denied", "Permission denied"},
      {QAbstractSocket::UnknownSocketError, "", "unknown error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConnectFailure::Text(c.error, c.qtText), c.told) << c.qtText;
  }
}

}  // namespace
}  // namespace morvane
