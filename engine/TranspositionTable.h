#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane::engine {

// A fixed-size table of search results, four entries to a 64-byte bucket.
// Each search starts a new generation. A search that must be repeatable
// reads only entries of its own generation, so that its result depends on
// its own inputs alone; a timed search may also read those of the searches
// before it.
class TranspositionTable {
 public:
  enum Bound : std::uint8_t { None = 0, Lower = 1, Upper = 2, Exact = 3 };
  // Depth of an entry whose score is proven to the end of the match.
  static constexpr int SolvedDepth = 127;
  static constexpr int NoMove = 255;

  struct Entry {
    std::uint64_t key = 0;
    std::int16_t score = 0;
    std::uint16_t generation = 0;
    std::int8_t depth = 0;
    std::uint8_t move = NoMove;
    std::uint8_t bound = None;
    std::uint8_t unused = 0;
  };

  // Rounds bytes down to a power of two buckets; at least one bucket.
  explicit TranspositionTable(std::size_t bytes);

  void newSearch(bool readEarlier = false);
  // The readable entry of key, or nothing.
  const Entry* find(std::uint64_t key) const {
    const Entry* b = &entries_[(key & mask_) * 4];
    for (int i = 0; i < 4; ++i) {
      if (b[i].key == key && b[i].generation >= oldest_ && b[i].bound != None) return &b[i];
    }
    return nullptr;
  }
  void store(std::uint64_t key, int depth, int score, Bound bound, int move);
  std::size_t bytes() const { return entries_.size() * sizeof(Entry); }

 private:
  std::vector<Entry> entries_;
  std::uint64_t mask_ = 0;
  std::uint16_t generation_ = 0;
  std::uint16_t oldest_ = 1;  // the first generation find reads
};

}  // namespace morvane::engine
