#include "platform/qt/Utf8Decoder.h"

#include <cstddef>

namespace morvane {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Bytes that follow the lead byte b, and the range allowed for the first of
// them (which excludes overlong forms, surrogates and values past U+10FFFF).
// False for a byte that cannot start a character.
bool leadInfo(unsigned char b, std::size_t& follow, unsigned char& lo, unsigned char& hi) {
  lo = 0x80;
  hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    follow = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    follow = 2;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    follow = 3;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string Utf8Decoder::decode(std::string_view bytes, bool final) {
  pending_.append(bytes);
  const std::string& in = pending_;
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    std::size_t follow = 0;
    unsigned char lo = 0;
    unsigned char hi = 0;
    if (!leadInfo(b, follow, lo, hi)) {
      out.append(kReplacement);
      ++i;
      continue;
    }
    std::size_t k = 1;
    bool bad = false;
    for (; k <= follow && i + k < in.size(); ++k) {
      const auto c = static_cast<unsigned char>(in[i + k]);
      const unsigned char min = k == 1 ? lo : 0x80;
      const unsigned char max = k == 1 ? hi : 0xBF;
      if (c < min || c > max) {
        bad = true;
        break;
      }
    }
    if (bad) {
      // The valid start of a sequence counts as one bad character.
      out.append(kReplacement);
      i += k;
      continue;
    }
    if (k <= follow) {
      // The character's last bytes have not come yet.
      if (!final) break;
      out.append(kReplacement);
      i = in.size();
      break;
    }
    out.append(in, i, follow + 1);
    i += follow + 1;
  }
  pending_.erase(0, i);
  return out;
}

void Utf8Decoder::reset() { pending_.clear(); }

}  // namespace morvane
