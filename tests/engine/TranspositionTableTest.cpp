#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/TranspositionTable.h"

namespace morvane::engine {
namespace {

using Table = TranspositionTable;

// Keys of bucket 0 of any table, which compete for the same four entries,
// and keys of bucket 1 of a table of two buckets.
constexpr std::uint64_t Key(int n) {
  return (0x9E3779B97F4A7C15ull * static_cast<unsigned>(n + 1)) << 1;
}
constexpr std::uint64_t OtherBucketKey(int n) { return Key(n) | 1; }

bool Holds(const Table& t, int n) {
  Table::Entry e;
  return t.find(Key(n), e);
}

// Which of keys 0..n-1 the table still holds.
std::vector<int> Held(const Table& t, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    if (Holds(t, i)) out.push_back(i);
  }
  return out;
}

TEST(TranspositionTable, GivesBackWhatWasStoredUnderItsKeyOnly) {
  Table t(std::size_t{1} << 16);
  t.newSearch();
  t.store(Key(1), 5, -1234, Table::Lower, 17);
  t.store(Key(2), Table::SolvedDepth, 42, Table::Exact, Table::NoMove);
  Table::Entry e;
  ASSERT_TRUE(t.find(Key(1), e));
  EXPECT_EQ(e.depth, 5);
  EXPECT_EQ(e.score, -1234);
  EXPECT_EQ(e.bound, Table::Lower);
  EXPECT_EQ(e.move, 17);
  ASSERT_TRUE(t.find(Key(2), e));
  EXPECT_EQ(e.depth, Table::SolvedDepth);
  EXPECT_EQ(e.score, 42);
  EXPECT_EQ(e.bound, Table::Exact);
  EXPECT_EQ(e.move, Table::NoMove);
  EXPECT_FALSE(t.find(Key(3), e));
  EXPECT_FALSE(t.find(Key(1) ^ 1, e));
  // A new result for a key replaces the old in place; one without a move
  // keeps the move known.
  t.store(Key(1), 6, 99, Table::Upper, Table::NoMove);
  ASSERT_TRUE(t.find(Key(1), e));
  EXPECT_EQ(e.depth, 6);
  EXPECT_EQ(e.score, 99);
  EXPECT_EQ(e.bound, Table::Upper);
  EXPECT_EQ(e.move, 17);
}

TEST(TranspositionTable, SizeIsAPowerOfTwoBucketsAndAtLeastOne) {
  EXPECT_EQ(Table(0).bytes(), 64u);
  EXPECT_EQ(Table(100).bytes(), 64u);
  EXPECT_EQ(Table(3 * 64).bytes(), 128u);
  EXPECT_EQ(Table(std::size_t{1} << 20).bytes(), std::size_t{1} << 20);
}

// A full bucket takes a new entry in the place of one from an earlier search
// first, however deep, and then in the place of this search's shallowest.
TEST(TranspositionTable, ReplacesAnEarlierSearchsEntryFirstThenTheShallowest) {
  Table t(64);
  t.newSearch();
  for (int i = 0; i < 4; ++i) t.store(Key(i), 20 + i, i, Table::Exact, i);
  EXPECT_EQ(Held(t, 4), (std::vector<int>{0, 1, 2, 3}));

  t.newSearch(true);  // reads the earlier entries too
  const int depths[] = {3, 1, 9, 5};
  for (int i = 0; i < 4; ++i) {
    t.store(Key(10 + i), depths[i], i, Table::Exact, i);
    // The new entry, this search's before it, and all but one of the earlier
    // search's that were left.
    EXPECT_EQ(Held(t, 4).size(), static_cast<std::size_t>(3 - i)) << i;
    for (int j = 0; j <= i; ++j) EXPECT_TRUE(Holds(t, 10 + j)) << i << " " << j;
  }
  // Depths 3, 1, 9, 5 of this search: each new key takes the shallowest.
  for (const auto& [key, gone] : {std::pair{20, 11}, std::pair{21, 10}, std::pair{22, 13}}) {
    t.store(Key(key), key - 14, 0, Table::Lower, Table::NoMove);  // depths 6, 7, 8
    EXPECT_FALSE(Holds(t, gone)) << key;
    EXPECT_TRUE(Holds(t, key)) << key;
  }
  EXPECT_TRUE(Holds(t, 12));  // depth 9
  EXPECT_TRUE(Holds(t, 20));
  EXPECT_TRUE(Holds(t, 21));
  EXPECT_TRUE(Holds(t, 22));
}

// A search that reads only its own generation sees nothing of the earlier
// ones, and one that reads earlier entries sees them all.
TEST(TranspositionTable, ASearchReadsEarlierEntriesOnlyWhenToldTo) {
  Table t(std::size_t{1} << 16);
  t.newSearch();
  t.store(Key(1), 4, 10, Table::Exact, 3);
  t.newSearch(true);
  t.store(Key(2), 4, 20, Table::Exact, 3);
  EXPECT_TRUE(Holds(t, 1));
  EXPECT_TRUE(Holds(t, 2));
  t.newSearch(true);
  EXPECT_TRUE(Holds(t, 1));
  EXPECT_TRUE(Holds(t, 2));
  t.newSearch();
  EXPECT_FALSE(Holds(t, 1));
  EXPECT_FALSE(Holds(t, 2));
  t.store(Key(3), 4, 30, Table::Exact, 3);
  EXPECT_TRUE(Holds(t, 3));
  // A later search that reads earlier entries reads back to the last search
  // that read only its own, not beyond.
  t.newSearch(true);
  EXPECT_TRUE(Holds(t, 3));
  EXPECT_FALSE(Holds(t, 1));
}

// The generation number runs through its whole range and comes round
// again. Before, at and after the wrap: an entry of the first search is never
// read by a search that reads only its own; a search that reads earlier
// entries reads the last search's; a full bucket gives up the earlier
// search's entries first, however deep, then this search's shallowest.
TEST(TranspositionTable, TheContractHoldsWhenTheGenerationComesRound) {
  Table t(128);
  t.newSearch();
  Table::Entry e;
  t.store(OtherBucketKey(0), 30, 7, Table::Exact, 1);
  int checked = 0;
  for (int search = 2; search < 3 * 65536; ++search) {
    t.newSearch();
    ASSERT_FALSE(t.find(OtherBucketKey(0), e)) << "search " << search;
    const int sinceWrap = search % 65535;
    if (sinceWrap > 5 && sinceWrap < 65530) continue;
    ++checked;
    for (int i = 1; i <= 4; ++i) t.store(Key(i), 30, i, Table::Exact, i);
    t.newSearch(true);
    ++search;
    ASSERT_EQ(Held(t, 5), (std::vector<int>{1, 2, 3, 4})) << "search " << search;
    for (int i = 5; i <= 7; ++i) t.store(Key(i), i - 4, 0, Table::Exact, 1);  // depths 1, 2, 3
    ASSERT_EQ(Held(t, 5).size(), 1u) << "search " << search;
    t.store(Key(8), 10, 0, Table::Exact, 1);
    ASSERT_EQ(Held(t, 10), (std::vector<int>{5, 6, 7, 8})) << "search " << search;
    t.store(Key(9), 10, 0, Table::Exact, 1);
    ASSERT_EQ(Held(t, 10), (std::vector<int>{6, 7, 8, 9})) << "search " << search;
    t.newSearch();
    ++search;
    ASSERT_TRUE(Held(t, 10).empty()) << "search " << search;
  }
  EXPECT_GT(checked, 6);
}

}  // namespace
}  // namespace morvane::engine
