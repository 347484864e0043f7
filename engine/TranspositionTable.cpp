#include "engine/TranspositionTable.h"

#include <algorithm>
#include <bit>

namespace morvane::engine {

static_assert(sizeof(TranspositionTable::Entry) == 16);

TranspositionTable::TranspositionTable(std::size_t bytes) {
  const std::size_t buckets = std::bit_floor(std::max<std::size_t>(bytes / 64, 1));
  entries_.assign(buckets * 4, Entry{});
  mask_ = buckets - 1;
}

void TranspositionTable::newSearch(bool readEarlier) {
  if (++generation_ == 0) {
    // After 65535 searches the generation numbers come round again.
    std::fill(entries_.begin(), entries_.end(), Entry{});
    generation_ = 1;
    oldest_ = 1;
  }
  if (!readEarlier) oldest_ = generation_;
}

void TranspositionTable::store(std::uint64_t key, int depth, int score, Bound bound, int move) {
  Entry* b = &entries_[(key & mask_) * 4];
  Entry* slot = nullptr;
  for (int i = 0; i < 4 && !slot; ++i) {
    if (b[i].key == key && b[i].generation >= oldest_) slot = &b[i];
  }
  if (slot) {
    // A shallower result of this search leaves a deeper exact one alone.
    if (slot->generation == generation_ && depth < slot->depth && slot->bound == Exact) return;
    if (move == NoMove) move = slot->move;
  } else {
    slot = &b[0];
    for (int i = 0; i < 4; ++i) {
      if (b[i].generation != generation_) {
        slot = &b[i];
        break;
      }
      if (b[i].depth < slot->depth) slot = &b[i];
    }
  }
  slot->key = key;
  slot->score = static_cast<std::int16_t>(score);
  slot->generation = generation_;
  slot->depth = static_cast<std::int8_t>(depth);
  slot->move = static_cast<std::uint8_t>(move);
  slot->bound = bound;
}

}  // namespace morvane::engine
