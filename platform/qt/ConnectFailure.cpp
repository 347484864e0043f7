#include "platform/qt/ConnectFailure.h"

namespace morvane {

std::string ConnectFailure::Text(QAbstractSocket::SocketError error, const std::string& qtText) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return Refused;
    case QAbstractSocket::SocketTimeoutError:
      return TimedOut;
    case QAbstractSocket::HostNotFoundError:
      return UnknownHost;
    case QAbstractSocket::NetworkError:
      // Qt tells an unreachable network or host (no route) only in its text.
      if (qtText.find("nreachable") != std::string::npos) return NoRoute;
      break;
    default:
      break;
  }
  return qtText.empty() ? std::string("unknown error") : qtText;
}

}  // namespace morvane
