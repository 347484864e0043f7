/*
 * Counts every coin asked for and takes the engine's lowest bit once the script is empty.
 */
#include "platform/fake/FakeRandom.h"

namespace morvane {

int FakeRandom::coin() {
  ++coins_;
  if (!script_.empty()) {
    const int value = script_.front();
    script_.pop_front();
    return value;
  }
  return static_cast<int>(engine_() & 1u);
}

}  // namespace morvane
