/*
 * Checks counting, cutting and byte classing of UTF-8 text against fixed strings and against all
 * 256 byte values.
 */
#include "platform/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

struct Case {
  std::string text;
  std::size_t characters;
  std::size_t count;  // characters asked of First
  std::string first;
};

// The literals before "abcdefgh" are split because a hex escape takes every hex digit after it, so
// \xA5 would swallow the letters a to f.
TEST(Utf8Text, CountsAndCutsAtWholeCharacters) {
  // One to four bytes a character: a, é (2), 日 (3), 😀 (4).
  const std::vector<Case> cases = {
      {"", 0, 3, ""},
      {"abc", 3, 2, "ab"},
      {"abc", 3, 5, "abc"},
      {"\xC3\xA9t\xC3\xA9", 3, 1, "\xC3\xA9"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 2, 1, "\xE6\x97\xA5"},
      {"a\xF0\x9F\x98\x80z", 3, 2, "a\xF0\x9F\x98\x80"},
      {"\xE6\x97\xA5"
       "abcdefgh",
       9, 8,
       "\xE6\x97\xA5"
       "abcdefg"},
      {"abc", 3, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf8Text::Characters(c.text), c.characters);
    EXPECT_EQ(std::string(Utf8Text::First(c.text, c.count)), c.first);
  }
}

TEST(Utf8Text, ContinuationBytesAreTheTenPrefixedOnes) {
  for (int b = 0; b < 256; ++b) {
    // The int b holds 128 to 255 even where plain char is signed.
    EXPECT_EQ(Utf8Text::IsContinuation(static_cast<char>(b)), b >= 0x80 && b <= 0xBF) << b;
  }
}

}  // namespace
}  // namespace morvane
