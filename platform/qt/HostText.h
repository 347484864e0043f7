#pragma once

#include <string_view>

namespace morvane {

// Whether a typed remote host can start a connection attempt: an IPv4 or
// IPv6 address or a host name. Empty text, blanks and control characters
// cannot; whether the name resolves is only known later.
bool isHostText(std::string_view host);

}  // namespace morvane
