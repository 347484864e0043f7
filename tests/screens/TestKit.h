#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "screens/Sprites.h"
#include "tests/screens/PixelSurface.h"

namespace morvane::test {

// A sprite sheet whose regions can be told apart pixel by pixel: button face
// i and role icon i carry i in their red channel and the offset inside the
// region in green and blue.
inline Color faceColour(int i, int u, int v) { return makeColor(40 + 40 * i, u, v); }
inline Color iconColour(int i, int u, int v) { return makeColor(20 + 40 * i, 100 + u, 100 + v); }

inline void paintSheet(Surface& sheet) {
  for (int i = 0; i < 5; ++i)
    for (int v = 0; v < Sprites::ButtonHeight; ++v)
      for (int u = 0; u < Sprites::ButtonWidth; ++u)
        sheet.fillRect(Sprites::ButtonX(i) + u, Sprites::ButtonY + v, Sprites::ButtonX(i) + u,
                       Sprites::ButtonY + v, faceColour(i, u, v));
  for (int i = 0; i < 4; ++i)
    for (int v = 0; v < Sprites::IconHeight; ++v)
      for (int u = 0; u < Sprites::IconWidth; ++u)
        sheet.fillRect(Sprites::IconX(i) + u, Sprites::IconY + v, Sprites::IconX(i) + u,
                       Sprites::IconY + v, iconColour(i, u, v));
}

// A clock that reads a given sequence of ticks and a pump that records what
// it was asked to do, for the frame wait's arithmetic.
class ScriptedTime : public Clock, public EventPump {
 public:
  std::vector<std::uint32_t> ticks;
  std::size_t next = 0;
  std::vector<std::string> log;
  std::function<void()> onEvents;

  std::uint32_t tickCount() override {
    if (next >= ticks.size()) throw std::runtime_error("clock read more often than scripted");
    const std::uint32_t t = ticks[next++];
    log.push_back("tick " + std::to_string(t));
    return t;
  }
  void processPendingEvents() override {
    log.push_back("events");
    if (onEvents) onEvents();
  }
  void waitForEvents(std::uint32_t dueTick) override {
    log.push_back("wait " + std::to_string(dueTick));
  }
};

}  // namespace morvane::test
