#pragma once

#include <QAbstractSocket>
#include <string>

namespace morvane {

// Why a connect failed, in the few words a person acts on: the far side
// refused it, nothing answered in time, no route leads there, or the name is
// unknown. Anything else is Qt's own description.
struct ConnectFailure {
  static constexpr const char* Refused = "connection refused";
  static constexpr const char* TimedOut = "timed out";
  static constexpr const char* NoRoute = "no route to the host";
  static constexpr const char* UnknownHost = "unknown host";
  static constexpr const char* Closed = "closed by the far side";

  // error and qtText are the failed socket's error() and errorString().
  static std::string Text(QAbstractSocket::SocketError error, const std::string& qtText);
};

}  // namespace morvane
