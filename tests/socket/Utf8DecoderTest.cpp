/*
 * Feeds bytes in pieces to a decoder that gives out whole UTF-8 characters. An unfinished tail is
 * held back until later bytes, a final call or a reset settle it, and malformed bytes come out as
 * U+FFFD.
 */
#include "platform/qt/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <string>


namespace morvane {
namespace {

const std::string kBad = "\xEF\xBF\xBD";

TEST(Utf8DecoderTest, TextCutAnywhereComesOutWhole) {
  const std::string text = "A\xC3\xA9日本語𠮷\r";  // one to four bytes per character
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    Utf8Decoder decoder;
    // The first piece may be shorter than the cut: a cut at 2 splits é, so only "A" comes out and
    // C3 waits for the second call.
    const std::string first = decoder.decode(text.substr(0, cut));
    EXPECT_LE(first.size(), cut);
    EXPECT_EQ(text.compare(0, first.size(), first), 0);
    EXPECT_EQ(first + decoder.decode(text.substr(cut)), text);
    EXPECT_FALSE(decoder.hasPending());
  }
}

TEST(Utf8DecoderTest, BytesThatFormNoCharacterBecomeReplacements) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Two literals are split because a hex escape would take the following b or A as one more digit.
  const Case cases[] = {
      {"a\xFF"
       "b",
       "a" + kBad + "b"},
      {"\xC0\xAF", kBad + kBad},                        // overlong
      {"\xED\xA0\x80", kBad + kBad + kBad},             // a surrogate
      {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},  // past U+10FFFF
      {"\xE3\x81"
       "A",
       kBad + "A"},               // a character cut short
      {"\x80\x80", kBad + kBad},  // stray continuation bytes
  };
  for (const Case& c : cases) {
    Utf8Decoder decoder;
    EXPECT_EQ(decoder.decode(c.in), c.out);
  }
}

TEST(Utf8DecoderTest, AnUnfinishedCharacterWaitsUnlessFinal) {
  Utf8Decoder decoder;
  EXPECT_EQ(decoder.decode("P0:\xE3\x81"), "P0:");
  EXPECT_TRUE(decoder.hasPending());
  EXPECT_EQ(decoder.decode("", true), kBad);
  EXPECT_FALSE(decoder.hasPending());
  EXPECT_EQ(decoder.decode("\xE3"), "");
  decoder.reset();
  // Without the held E3, which 81 82 would have completed, both are stray bytes.
  EXPECT_EQ(decoder.decode("\x81\x82"), kBad + kBad);
}

}  // namespace
}  // namespace morvane
