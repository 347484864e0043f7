#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/CheckedRecord.h"
#include "game/Rules.h"
#include "tests/support/RandomGame.h"

namespace morvane {
namespace {

TEST(CheckedRecord, KeepsTheLongestValidPrefix) {
  struct Case {
    std::string record;
    int starter;
    std::string text;
  };
  const Case cases[] = {
      {"", -1, ""},
      {"2", -1, ""},
      {"2FH", -1, ""},
      {"x0FH", -1, ""},
      {" 0FH", -1, ""},
      {"\xe3\x81\x82", -1, ""},
      {"0", 0, "0"},
      {"1", 1, "1"},
      {"0FH", 0, "0FH"},
      {"1FP", 1, "1FP"},
      {"0F", 0, "0"},         // half a move
      {"0FHE", 0, "0FH"},     // an odd trailing character
      {"0FI", 0, "0"},        // not a board cell
      {"0fh", 0, "0"},        // lower case
      {"0FL", 0, "0"},        // the neutral stone
      {"0FJ", 0, "0"},        // occupied
      {"0FP", 0, "0"},        // blue's move, red to play
      {"0@@", 0, "0"},        // a pass while red has moves
      {"0@@FH", 0, "0"},      // nothing after the first bad move counts
      {"0FHFH", 0, "0FH"},    // the same cell twice
      {"0FH@@", 0, "0FH"},    // blue has moves after FH
      {"0FHzz", 0, "0FH"},    // garbage after a valid move
      {"0FH\r\n", 0, "0FH"},  // line end characters
      {"1FPFH", 1, "1FP"},    // red's opening after blue's FP: FH turns nothing now
      {std::string("0FH\0\0", 5), 0, "0FH"},
  };
  for (const Case& c : cases) {
    const CheckedRecord checked = CheckedRecord::Parse(c.record);
    EXPECT_EQ(checked.starter, c.starter) << c.record;
    EXPECT_EQ(checked.text, c.text) << c.record;
    EXPECT_EQ(checked.moves.size() * 2 + (checked.starter < 0 ? 0 : 1), checked.text.size())
        << c.record;
  }
}

TEST(CheckedRecord, MovesAreTheCellsOfTheText) {
  const CheckedRecord checked = CheckedRecord::Parse("1FPFHX");
  ASSERT_EQ(checked.text, "1FP");
  ASSERT_EQ(checked.moves.size(), 1u);
  EXPECT_EQ(checked.moves[0], (CellPos{6, 16}));
}

// Random legal games, where a player without a cell passes and a game goes
// on to both players' last pass: every prefix of such a record, with junk
// after it, parses to that prefix.
std::string RandomReplayRecord(std::mt19937& rng) {
  test::RandomGame game(rng, static_cast<int>(rng() % 2));
  game.playOut();
  // After the end nobody has a legal cell: passes up to the third in a row.
  std::string record = game.record();
  while (!record.ends_with("@@@@@@")) record += Cells::PassText;
  return record;
}

TEST(CheckedRecord, EveryPrefixOfAReplayedGameSurvivesJunkAfterIt) {
  std::mt19937 rng(7);
  int withPasses = 0;
  for (int game = 0; game < 60; ++game) {
    const std::string record = RandomReplayRecord(rng);
    withPasses += record.find("@@") != std::string::npos;
    ASSERT_EQ(CheckedRecord::Parse(record).text, record);
    const char* const junks[] = {"", "Z", "@", "ZZ", "FL", "\x80\x80"};
    for (std::size_t len = 1; len <= record.size(); len += 2) {
      const std::string prefix = record.substr(0, len);
      const char* junk = junks[len / 2 % std::size(junks)];
      ASSERT_EQ(CheckedRecord::Parse(prefix + junk).text, prefix) << prefix << "+" << junk;
    }
  }
  EXPECT_GT(withPasses, 0);
}

TEST(CheckedRecord, PassesAfterTheEndOfPlayAreAllAccepted) {
  std::mt19937 rng(11);
  const std::string record = RandomReplayRecord(rng);
  ASSERT_TRUE(record.ends_with("@@@@@@"));
  const std::string longer = record + std::string(2000, '@');
  EXPECT_EQ(CheckedRecord::Parse(longer).text, longer);
}

}  // namespace
}  // namespace morvane
