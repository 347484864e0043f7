/*
 * Pins down the text form of the protocol: how messages are built, how a received buffer is cut
 * into lines and how the number in a begin line is read. Both directions meet in the CR, which
 * ends a message and so may not occur inside a field. The caller owns the buffer and the read
 * position, and NextLine moves only the position.
 */
#include "net/Wire.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace morvane {
namespace {

TEST(WireTest, MessagesEndWithOneCrAndNoLf) {
  EXPECT_EQ(Wire::Id("Taro"), "ID:Taro\r");
  EXPECT_EQ(Wire::Ip("192.168.0.5"), "IP:192.168.0.5\r");
  EXPECT_EQ(Wire::Begin(Wire::BeginCode::RedStarts), "BG:0\r");
  EXPECT_EQ(Wire::Begin(Wire::BeginCode::BlueStarts), "BG:1\r");
  EXPECT_EQ(Wire::Begin(Wire::Starter(1)), "BG:1\r");
  EXPECT_EQ(Wire::Begin(Wire::BeginCode::Refuse), "BG:2\r");
  EXPECT_EQ(Wire::Begin(Wire::BeginCode::AcceptRematch), "BG:4\r");
  // A coordinate becomes the letter that many places after '@': 1 is A, 11 is K, 22 is V. The pass
  // is cell (0, 0), which gives "@@".
  EXPECT_EQ(Wire::Move(1, 2), "ST:AB\r");
  EXPECT_EQ(Wire::Move(11, 22), "ST:KV\r");
  EXPECT_EQ(Wire::Move(0, 0), "ST:@@\r");
  EXPECT_EQ(Wire::Chat(0, "a:b"), "P0:a:b\r");
  EXPECT_EQ(Wire::Chat(1, ""), "P1:\r");
  EXPECT_EQ(Wire::Leave(), "DC\r");
}

TEST(WireTest, FieldsCannotBreakTheFraming) {
  // Each CR or LF becomes one blank, so "\r\n" leaves two and the length stays the same.
  EXPECT_EQ(Wire::Clean("a\rb\nc\r\n"), "a b c  ");
  EXPECT_EQ(Wire::Id("x\rDC"), "ID:x DC\r");
  EXPECT_EQ(Wire::Ip("1.2\n"), "IP:1.2 \r");
  EXPECT_EQ(Wire::Chat(1, "hi\rST:AB"), "P1:hi ST:AB\r");
  // Non-ASCII text passes through untouched.
  EXPECT_EQ(Wire::Chat(0, "こんにちは"), "P0:こんにちは\r");
}

TEST(WireTest, NextLineCutsAtTheFirstCrAndKeepsTheRemainder) {
  std::string buffer = "ST:AB\rP0:hi\rID:pa";
  std::size_t pos = 0;
  EXPECT_EQ(Wire::NextLine(buffer, pos), "ST:AB");
  EXPECT_EQ(Wire::NextLine(buffer, pos), "P0:hi");
  // Without a CR the position stays at 12, the start of "ID:pa", so the line comes out whole once
  // the rest is appended.
  EXPECT_EQ(Wire::NextLine(buffer, pos), std::nullopt);
  EXPECT_EQ(buffer.substr(pos), "ID:pa");
  buffer += "rt\r";
  EXPECT_EQ(Wire::NextLine(buffer, pos), "ID:part");
  EXPECT_EQ(pos, buffer.size());
  EXPECT_EQ(Wire::NextLine(buffer, pos), std::nullopt);
}

TEST(WireTest, NextLineGivesEmptyLinesForLoneCrs) {
  const std::string buffer = "\r\rDC\r";
  std::size_t pos = 0;
  // An empty line is a result of its own and differs from nullopt, which means that no full line
  // is there.
  EXPECT_EQ(Wire::NextLine(buffer, pos), "");
  EXPECT_EQ(Wire::NextLine(buffer, pos), "");
  EXPECT_EQ(Wire::NextLine(buffer, pos), "DC");
  EXPECT_EQ(Wire::NextLine(buffer, pos), std::nullopt);
  std::size_t start = 0;
  EXPECT_EQ(Wire::NextLine("", start), std::nullopt);
  // A position past the end reads as the end.
  std::size_t past = 10;
  EXPECT_EQ(Wire::NextLine(buffer, past), std::nullopt);
  EXPECT_EQ(past, 10u);
}

TEST(WireTest, LeadingNumber) {
  struct Case {
    const char* text;
    int value;
  };
  // Blanks are not skipped and a sign without digits counts as 0. Values out of range stop at
  // INT_MAX or INT_MIN, so a long number cannot wrap round into a valid code.
  const Case cases[] = {
      {"0", 0},
      {"1", 1},
      {"4", 4},
      {"12abc", 12},
      {"", 0},
      {"x1", 0},
      {" 1", 0},
      {"-1", -1},
      {"+2", 2},
      {"-", 0},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999999", INT_MAX},
      {"-99999999999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wire::LeadingNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(WireTest, BeginCodes) {
  using Wire::BeginCode;
  struct Case {
    int value;
    std::optional<BeginCode> code;
  };
  const Case cases[] = {
      {0, BeginCode::RedStarts}, {1, BeginCode::BlueStarts},
      {2, BeginCode::Refuse},    {4, BeginCode::AcceptRematch},
      {3, std::nullopt},         {5, std::nullopt},
      {-1, std::nullopt},        {INT_MAX, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wire::BeginCodeOf(c.value), c.code) << c.value;
  }
  // Starter and StarterOf must undo each other for both players.
  for (const int player : {0, 1}) {
    EXPECT_TRUE(Wire::IsStarter(Wire::Starter(player)));
    EXPECT_EQ(Wire::StarterOf(Wire::Starter(player)), player);
  }
  EXPECT_FALSE(Wire::IsStarter(BeginCode::Refuse));
  EXPECT_FALSE(Wire::IsStarter(BeginCode::AcceptRematch));
}

}  // namespace
}  // namespace morvane
