#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace morvane::engine {

// A fixed-size table of search results, four entries to a 64-byte bucket,
// shared by the threads of one search. Each search starts a new
// generation. A search that must be repeatable reads only entries of its
// own generation, so that its result depends on its own inputs alone; a
// timed search may also read those of the searches before it.
//
// Threads read and write entries without a lock: an entry is two words,
// the result and the key XOR the result, so a read that meets a write
// half done finds a key that does not match and sees no entry.
class TranspositionTable {
 public:
  enum Bound : std::uint8_t { None = 0, Lower = 1, Upper = 2, Exact = 3 };
  // Depth of an entry whose score is proven to the end of the match.
  static constexpr int SolvedDepth = 127;
  static constexpr int NoMove = 255;
  // The room one entry takes in the table.
  static constexpr std::size_t EntryBytes = 16;

  struct Entry {
    std::int16_t score = 0;
    std::uint16_t generation = 0;
    std::int8_t depth = 0;
    std::uint8_t move = NoMove;
    std::uint8_t bound = None;
  };

  // Whether a stored score with its bound settles a search of (alpha,
  // beta): an exact score, a lower bound at or above beta, or an upper
  // bound at or below alpha.
  static bool Settles(int bound, int score, int alpha, int beta) {
    return bound == Exact || (bound == Lower && score >= beta) || (bound == Upper && score <= alpha);
  }
  // What a fail-soft result of a search of (alpha, beta) proves.
  static Bound BoundOf(int best, int alpha, int beta) {
    return best >= beta ? Lower : best <= alpha ? Upper : Exact;
  }

  // Rounds bytes down to a power of two buckets; at least one bucket.
  explicit TranspositionTable(std::size_t bytes);

  // Between searches only, with no thread searching.
  void newSearch(bool readEarlier = false);
  // The readable entry of key.
  bool find(std::uint64_t key, Entry& out) const {
    const Slot* b = &slots_[(key & mask_) * 4];
    for (int i = 0; i < 4; ++i) {
      const std::uint64_t data = b[i].data.load(std::memory_order_relaxed);
      if ((b[i].check.load(std::memory_order_relaxed) ^ data) != key) continue;
      const Entry e = Unpack(data);
      if (e.generation >= oldest_ && e.bound != None) {
        out = e;
        return true;
      }
    }
    return false;
  }
  // Starts fetching the bucket of key into the cache.
  void prefetch(std::uint64_t key) const { __builtin_prefetch(&slots_[(key & mask_) * 4]); }
  void store(std::uint64_t key, int depth, int score, Bound bound, int move);
  std::size_t bytes() const { return buckets_ * 64; }
  // Changes with every newSearch().
  std::uint16_t generation() const { return generation_; }

 private:
  struct Slot {
    std::atomic<std::uint64_t> check{0};
    std::atomic<std::uint64_t> data{0};
  };
  static std::uint64_t Pack(const Entry& e) {
    return static_cast<std::uint16_t>(e.score) | std::uint64_t{e.generation} << 16 |
           std::uint64_t{static_cast<std::uint8_t>(e.depth)} << 32 | std::uint64_t{e.move} << 40 |
           std::uint64_t{e.bound} << 48;
  }
  static Entry Unpack(std::uint64_t d) {
    Entry e;
    e.score = static_cast<std::int16_t>(d & 0xFFFF);
    e.generation = static_cast<std::uint16_t>(d >> 16);
    e.depth = static_cast<std::int8_t>(d >> 32);
    e.move = static_cast<std::uint8_t>(d >> 40);
    e.bound = static_cast<std::uint8_t>(d >> 48);
    return e;
  }

  struct FreeSlots {
    void operator()(Slot* slots) const;
  };

  std::size_t buckets_ = 0;
  std::unique_ptr<Slot[], FreeSlots> slots_;
  std::uint64_t mask_ = 0;
  std::uint16_t generation_ = 0;
  std::uint16_t oldest_ = 1;  // the first generation find reads
};

}  // namespace morvane::engine
