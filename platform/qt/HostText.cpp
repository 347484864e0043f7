/*
 * Judges typed host text by its syntax alone, without asking a resolver. parseHost tries the forms
 * in a fixed order: brackets, then a colon, then digits and dots, then a name. The first form the
 * text matches decides, so text that fails there is Invalid and is not tried as a later form. The
 * helpers work on views into the caller's text, and only an accepted result is copied.
 */
#include "platform/qt/HostText.h"

#include <vector>

namespace morvane {

namespace {

// The longest name DNS carries, and its longest label.
constexpr std::size_t kMaxName = 253;
constexpr std::size_t kMaxLabel = 63;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Separators numbering n give n + 1 parts, empty ones included: "a..b" splits into "a", "" and
// "b". Callers rely on the empty parts to refuse doubled or trailing separators.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(at, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool isIPv4(std::string_view text) {
  const auto parts = split(text, '.');
  if (parts.size() != 4) return false;
  for (const std::string_view p : parts) {
    // Three digits at most keep value at 999 or below before the range test. A lone "0" passes
    // where "01" does not.
    if (p.empty() || p.size() > 3 || (p.size() > 1 && p[0] == '0')) return false;
    int value = 0;
    for (const char c : p) {
      if (!isDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
  }
  return true;
}

// Groups of one to four hex digits between ":", at most one "::" standing
// for one or more zero groups, the last two groups perhaps written as an
// IPv4 address: eight groups in all.
bool isIPv6Address(std::string_view text) {
  if (text.size() < 2) return false;
  const std::size_t gap = text.find("::");
  // Searching from gap + 1 also catches ":::", whose second "::" overlaps the first.
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos) {
    return false;
  }
  const auto groupsOf = [](std::string_view part, int& count, bool last) {
    // An empty side of "::" adds no groups, so "::" alone counts 0 and "::1" counts 1.
    if (part.empty()) return true;
    const auto groups = split(part, ':');
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const std::string_view g = groups[i];
      if (last && i + 1 == groups.size() && g.find('.') != std::string_view::npos) {
        if (!isIPv4(g)) return false;
        count += 2;
        continue;
      }
      if (g.empty() || g.size() > 4) return false;
      for (const char c : g) {
        if (!isHex(c)) return false;
      }
      ++count;
    }
    return true;
  };
  int count = 0;
  if (gap == std::string_view::npos) {
    return groupsOf(text, count, true) && count == 8;
  }
  const std::string_view head = text.substr(0, gap);
  const std::string_view tail = text.substr(gap + 2);
  if (!groupsOf(head, count, false) || !groupsOf(tail, count, true)) return false;
  return count <= 7;
}

bool isIPv6(std::string_view text) {
  const std::size_t percent = text.find('%');
  if (percent == std::string_view::npos) return isIPv6Address(text);
  const std::string_view zone = text.substr(percent + 1);
  if (zone.empty() || zone.size() > 15) return false;
  for (const char c : zone) {
    const bool ok = isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return isIPv6Address(text.substr(0, percent));
}

bool isLabel(std::string_view label) {
  if (label.empty() || label.size() > kMaxLabel) return false;
  if (label.front() == '-' || label.back() == '-') return false;
  for (const char ch : label) {
    // A char may be signed, so the test for UTF-8 bytes from 0x80 up needs the unsigned value.
    // Lengths here count bytes, not letters.
    const auto c = static_cast<unsigned char>(ch);
    const bool ok = isDigit(ch) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                    c == '_' || c >= 0x80;
    if (!ok) return false;
  }
  return true;
}

bool isName(std::string_view text) {
  if (text.empty() || text.size() > kMaxName) return false;
  for (const std::string_view label : split(text, '.')) {
    if (!isLabel(label)) return false;
  }
  return true;
}

bool onlyDigitsAndDots(std::string_view text) {
  for (const char c : text) {
    if (!isDigit(c) && c != '.') return false;
  }
  return true;
}

}  // namespace

HostEntry parseHost(std::string_view text) {
  // One character beyond kMaxName leaves room for the final dot removed below.
  if (text.empty() || text.size() > kMaxName + 1) return {};
  if (text.front() == '[') {
    // A lone "[" already fails the test of its last character, so size() - 2 is not reached with a
    // size of 1.
    if (text.back() != ']' || !isIPv6(text.substr(1, text.size() - 2))) return {};
    return {HostKind::IPv6, std::string(text.substr(1, text.size() - 2))};
  }
  if (text.find(':') != std::string_view::npos) {
    if (!isIPv6(text)) return {};
    return {HostKind::IPv6, std::string(text)};
  }
  if (onlyDigitsAndDots(text)) {
    if (!isIPv4(text)) return {};
    return {HostKind::IPv4, std::string(text)};
  }
  // A final dot marks a name as complete; it is not part of it.
  std::string_view name = text;
  // Only one dot goes: "host.." keeps an empty last label and is refused.
  if (name.size() > 1 && name.back() == '.') name.remove_suffix(1);
  if (!isName(name)) return {};
  return {HostKind::Name, std::string(name)};
}

bool isHostText(std::string_view host) { return parseHost(host).kind != HostKind::Invalid; }

}  // namespace morvane
