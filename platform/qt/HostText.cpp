#include "platform/qt/HostText.h"

namespace morvane {

bool isHostText(std::string_view host) {
  // The longest name DNS carries.
  if (host.empty() || host.size() > 253) return false;
  for (const char ch : host) {
    const auto c = static_cast<unsigned char>(ch);
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '-' || c == '.' || c == '_' || c == ':' || c == '%' || c >= 0x80;
    if (!ok) return false;
  }
  return true;
}

}  // namespace morvane
