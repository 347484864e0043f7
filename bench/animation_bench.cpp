// The board's opening animation paced in the real Qt event loop: 41 frames
// of 30 ms, each composed off screen and copied to a window-sized picture.
// Prints CPU and wall time and how late each frame came against its grid.

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CpuTime.h"
#include "game/MatchState.h"
#include "platform/Ports.h"
#include "platform/WindowLayout.h"
#include "platform/qt/CanberraSound.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSurface.h"
#include "screens/Drawing.h"

namespace {

using namespace morvane;

constexpr int kFrames = 41;
constexpr int kFrameMs = 30;

// A pump that never sleeps, for comparison: what a plain busy frame loop costs.
class BusyPump : public EventPump {
 public:
  void processPendingEvents() override { QCoreApplication::processEvents(); }
  void waitForEvents(std::uint32_t) override {}
};

struct Run {
  double cpu = 0;
  double wall = 0;
  std::vector<double> lateMs;  // per frame, against the grid of the first frame
};

Run animate(Clock& clock, EventPump& pump) {
  MatchState s;
  QtSurface window(WindowLayout::ClientArea.width, WindowLayout::ClientArea.height, BackColor);
  QtSurface picBack(WindowLayout::PlayArea.width, WindowLayout::PlayArea.height, BackColor);
  QtSurface picAction(WindowLayout::PlayArea.width, WindowLayout::PlayArea.height, BackColor);
  Ports ports;
  ports.screen = &window;
  ports.picBack = &picBack;
  ports.picAction = &picAction;
  ports.clock = &clock;
  ports.pump = &pump;
  Drawing drawing(s, ports);

  // Background traffic of a live window: a timer event every 80 ms.
  QTimer timer;
  timer.start(80);

  Run run;
  const double cpu0 = cpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  // Start on a fresh millisecond, so that the grid of the tick counter and
  // the fine clock that measures lateness agree to a few microseconds.
  const std::uint32_t before = clock.tickCount();
  while (clock.tickCount() == before) {
  }
  s.LastTick = static_cast<std::int32_t>(clock.tickCount());
  const auto first = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    constexpr ClientRect area = WindowLayout::PlayArea;
    const int h = area.height * (frame + 1) / kFrames;
    picAction.blit(0, 0, area.width, h, picBack, 0, 0, RasterOp::Copy);
    picAction.fillRect(0, h - 1, area.width - 1, h - 1, 0x00FFFF);
    window.blit(0, 0, area.width, area.height, picAction, 0, 0, RasterOp::Copy);
    drawing.WaitFrame(kFrameMs);
    const double since =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
    run.lateMs.push_back(since - kFrameMs * (frame + 1));
  }
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  run.cpu = cpuSeconds() - cpu0;
  return run;
}

void report(const char* name, Run run) {
  std::vector<double> late = run.lateMs;
  std::sort(late.begin(), late.end());
  const auto at = [&](double q) {
    return late[std::min(late.size() - 1, static_cast<std::size_t>(q * (late.size() - 1) + 0.5))];
  };
  std::printf(
      "%-22s wall %.3f s  cpu %.3f s (%.1f%% of a core)  lateness ms: median %.2f  p99 %.2f"
      "  max %.2f\n",
      name, run.wall, run.cpu, 100.0 * run.cpu / run.wall, at(0.5), at(0.99), late.back());
}

void soundCalls() {
  const char* env = std::getenv("MORVANE_ASSETS");
  const std::string path = std::string(env != nullptr ? env : MORVANE_ASSETS_DIR) + "/reverse.wav";
  CanberraSound sound;
  std::vector<double> ms;
  for (int i = 0; i < 20; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    sound.playAsync(path);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const double first = ms.front();
  std::sort(ms.begin(), ms.end());
  std::printf("CanberraSound::playAsync(%s) x20: first call %.3f ms  median %.3f ms  max %.3f ms\n",
              path.c_str(), first, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QtClock clock;
  QtEventPump pump(clock);
  BusyPump busy;
  std::printf("%d frames x %d ms (%d ms of animation), 3 runs each\n", kFrames, kFrameMs,
              kFrames * kFrameMs);
  for (int i = 0; i < 3; ++i) report("WaitFrame + QtEventPump", animate(clock, pump));
  for (int i = 0; i < 3; ++i) report("busy processEvents", animate(clock, busy));
  soundCalls();
  return 0;
}
