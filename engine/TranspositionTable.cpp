#include "engine/TranspositionTable.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace morvane::engine {

static_assert(sizeof(std::atomic<std::uint64_t>) == 8);
static_assert(4 * TranspositionTable::EntryBytes == 64);

namespace {
// A table of this size or more lies on pages of this size where the system
// offers them: a probe at a random place then seldom misses the address
// translation cache as well as the data cache.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}  // namespace

void TranspositionTable::FreeSlots::operator()(Slot* slots) const { std::free(slots); }

TranspositionTable::TranspositionTable(std::size_t bytes)
    : buckets_(std::bit_floor(std::max<std::size_t>(bytes / 64, 1))), mask_(buckets_ - 1) {
  const std::size_t size = buckets_ * 4 * sizeof(Slot);
  const std::size_t align = size >= kLargePage ? kLargePage : 64;
  void* memory = std::aligned_alloc(align, (size + align - 1) / align * align);
  if (!memory) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (align == kLargePage) madvise(memory, size, MADV_HUGEPAGE);
#endif
  Slot* slots = static_cast<Slot*>(memory);
  for (std::size_t i = 0; i < buckets_ * 4; ++i) new (&slots[i]) Slot();
  slots_.reset(slots);
}

void TranspositionTable::newSearch(bool readEarlier) {
  if (++generation_ == 0) {
    // After 65535 searches the generation numbers come round again.
    for (std::size_t i = 0; i < buckets_ * 4; ++i) {
      slots_[i].check.store(0, std::memory_order_relaxed);
      slots_[i].data.store(0, std::memory_order_relaxed);
    }
    generation_ = 1;
    oldest_ = 1;
  }
  if (!readEarlier) oldest_ = generation_;
}

void TranspositionTable::store(std::uint64_t key, int depth, int score, Bound bound, int move) {
  Slot* b = &slots_[(key & mask_) * 4];
  Slot* slot = nullptr;
  Entry old;
  for (int i = 0; i < 4 && !slot; ++i) {
    const std::uint64_t data = b[i].data.load(std::memory_order_relaxed);
    if ((b[i].check.load(std::memory_order_relaxed) ^ data) != key) continue;
    old = Unpack(data);
    if (old.generation >= oldest_) slot = &b[i];
  }
  if (slot) {
    // A shallower result of this search leaves a deeper exact one alone.
    if (old.generation == generation_ && depth < old.depth && old.bound == Exact) return;
    if (move == NoMove) move = old.move;
  } else {
    slot = &b[0];
    int slotDepth = SolvedDepth + 1;
    for (int i = 0; i < 4; ++i) {
      const Entry e = Unpack(b[i].data.load(std::memory_order_relaxed));
      if (e.generation != generation_) {
        slot = &b[i];
        break;
      }
      if (e.depth < slotDepth) {
        slot = &b[i];
        slotDepth = e.depth;
      }
    }
  }
  Entry e;
  e.score = static_cast<std::int16_t>(score);
  e.generation = generation_;
  e.depth = static_cast<std::int8_t>(depth);
  e.move = static_cast<std::uint8_t>(move);
  e.bound = bound;
  const std::uint64_t data = Pack(e);
  slot->check.store(key ^ data, std::memory_order_relaxed);
  slot->data.store(data, std::memory_order_relaxed);
}

}  // namespace morvane::engine
