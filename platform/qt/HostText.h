#pragma once

#include <string>
#include <string_view>

namespace morvane {

enum class HostKind { Invalid, IPv4, IPv6, Name };

// A typed remote host as a connect takes it.
struct HostEntry {
  HostKind kind = HostKind::Invalid;
  // The address or name to connect to: an IPv6 literal without its
  // brackets, a name without its final dot.
  std::string host;
};

// Reads a remote host: an IPv4 address in four decimal parts (0-255, no
// leading zeros), an IPv6 address (bare or in brackets, with a zone after
// "%" for a link-local one), or a host name of at most 253 characters in
// labels of 1 to 63 (letters, digits, "-" and "_", not starting or ending
// with "-"; UTF-8 letters for an international name). Anything else,
// blanks and control characters included, is Invalid: text of digits and
// dots that is no IPv4 address ("1.2.3", "256.1.1.1") is neither
// taken for a name.
HostEntry parseHost(std::string_view text);

// Whether a typed remote host can start a connection attempt; whether a
// name resolves is only known later.
bool isHostText(std::string_view host);

}  // namespace morvane
