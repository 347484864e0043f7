#pragma once

#include <cstddef>
#include <string_view>

namespace morvane {

// Characters of UTF-8 text, counted by their lead bytes: a byte that
// continues a character counts with the one before it.
namespace Utf8Text {

constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// The first count characters of text, never cut inside one.
constexpr std::string_view First(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && IsContinuation(text[i])) ++i;
  }
  return text.substr(0, i);
}

}  // namespace Utf8Text
}  // namespace morvane
