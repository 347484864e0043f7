// CPU cost of one flip animation (18 frames of 30 ms) in the real Qt event
// loop, for a placement that turns a long list of cells, and for one that
// turns a single cell: CPU and wall time per animation, CPU per frame and
// per turned cell. --zoom N draws as the window does at zoom N: the window's
// pictures keep a detailed copy N times finer (QtSurface::setDetail) and the
// window's surface compares what each operation changes.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/CpuTime.h"
#include "form/NullProcedures.h"
#include "game/MatchState.h"
#include "game/Rules.h"
#include "platform/Ports.h"
#include "platform/Sound.h"
#include "platform/WindowLayout.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSurface.h"
#include "screens/BoardScreen.h"
#include "screens/Drawing.h"
#include "tools/QtCommandLine.h"

namespace {

using namespace morvane;

constexpr int kRuns = 20;
constexpr int kFrames = 18;

class SilentSound : public Sound {
 public:
  void playAsync(const std::string&) override {}
};

constexpr std::array<std::array<int, 2>, 6> kSteps = {
    {{-1, -1}, {-1, +1}, {0, -2}, {0, +2}, {+1, -1}, {+1, +1}}};

// A board on which red placing at (x, y) turns every blue disc on all six
// rays to the board's edge, where a red disc closes each ray.
void SetUpLongFlip(MatchState& s, int x, int y) {
  Rules::SetUpBoard(s);
  for (int c = 0; c < GridColumns; ++c) {
    for (int r = 0; r < GridRows; ++r) {
      if (Cells::IsBoardCell(c, r) && s.Board[c][r] != Cell::Neutral) s.Board[c][r] = Cell::Blue;
    }
  }
  s.Board[x][y] = Cell::Empty;
  for (const auto& [dx, dy] : kSteps) {
    int c = x + dx;
    int r = y + dy;
    int lastC = -1;
    int lastR = -1;
    while (Cells::IsBoardCell(c, r) && s.Board[c][r] == Cell::Blue) {
      lastC = c;
      lastR = r;
      c += dx;
      r += dy;
    }
    if (lastC >= 0) s.Board[lastC][lastR] = Cell::Red;
  }
  s.Turn = 0;
}

// A board with one blue disc between (x, y) and a red one below it.
void SetUpShortFlip(MatchState& s, int x, int y) {
  Rules::SetUpBoard(s);
  for (int c = 0; c < GridColumns; ++c) {
    for (int r = 0; r < GridRows; ++r) {
      if (Cells::IsBoardCell(c, r) && s.Board[c][r] != Cell::Neutral) s.Board[c][r] = Cell::Empty;
    }
  }
  s.Board[x][y + 2] = Cell::Blue;
  s.Board[x][y + 4] = Cell::Red;
  s.Turn = 0;
}

struct Figures {
  std::size_t cells = 0;
  double cpuMs = 0;
  double wallMs = 0;
};

Figures measure(MatchState& s, BoardScreen& board, int x, int y) {
  Figures f;
  const std::string list = Rules::FlipList(s, x, y);
  f.cells = list.size() / 2;
  std::vector<CellPos> turned;
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    turned.push_back(Cells::Decode(list[i], list[i + 1]));
  }
  const auto board0 = s.Board;
  const double cpu0 = cpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) {
    s.Board = board0;
    board.playFlip(0, turned);
  }
  f.cpuMs = (cpuSeconds() - cpu0) * 1000.0 / kRuns;
  f.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count() /
      kRuns;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  MatchState s;
  QtSurface window(WindowLayout::ClientArea.width, WindowLayout::ClientArea.height, BackColor);
  QtSurface picBack(WindowLayout::PlayArea.width, WindowLayout::PlayArea.height, BackColor);
  QtSurface picAction(WindowLayout::PlayArea.width, WindowLayout::PlayArea.height, BackColor);
  QtSurface picChara(620, 72, 0);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption zoomOption(
      QStringLiteral("zoom"), QStringLiteral("With the pictures' detailed copies of zoom N, 1 to 4."),
      QStringLiteral("N"));
  parser.addOption(zoomOption);
  tools::ParseOrExit(parser, app);
  if (!parser.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "flip_cpu: no arguments but --zoom\n%s", qPrintable(parser.helpText()));
    return 2;
  }
  // 0: the pictures without detailed copies.
  const int zoom =
      parser.isSet(zoomOption) ? tools::NumberOrExit(parser.value(zoomOption), "--zoom", 1, 4) : 0;
  if (zoom > 0) {
    for (QtSurface* picture : {&window, &picBack, &picAction, &picChara}) picture->setDetail(zoom);
    window.setChangeCallback([](const QRect&) {});
  }
  const bool sheet = picChara.load(std::string(MORVANE_ASSETS_DIR) + "/sheet.png");
  QtClock clock;
  QtEventPump pump(clock);
  SilentSound sound;
  NullProcedures procs;
  Ports ports;
  ports.screen = &window;
  ports.picBack = &picBack;
  ports.picAction = &picAction;
  ports.picChara = &picChara;
  ports.clock = &clock;
  ports.pump = &pump;
  ports.sound = &sound;
  Drawing drawing(s, ports);
  BoardScreen board(s, ports, procs, drawing, "reverse.wav");

  // The cell whose six rays turn the most.
  int bestX = 0;
  int bestY = 0;
  std::size_t best = 0;
  for (int x = 1; x <= 11; ++x) {
    for (int y = 2; y <= 22; ++y) {
      if (!Cells::IsBoardCell(x, y)) continue;
      SetUpLongFlip(s, x, y);
      if (s.Board[x][y] != Cell::Empty) continue;
      const std::size_t n = Rules::FlipList(s, x, y).size() / 2;
      if (n > best) {
        best = n;
        bestX = x;
        bestY = y;
      }
    }
  }
  // A first animation warms the caches and the sheet's conversion.
  SetUpShortFlip(s, 6, 4);
  measure(s, board, 6, 4);
  SetUpLongFlip(s, bestX, bestY);
  const Figures longFlip = measure(s, board, bestX, bestY);
  SetUpShortFlip(s, 6, 4);
  const Figures shortFlip = measure(s, board, 6, 4);

  std::printf("flip animation, %d frames of 30 ms, mean of %d runs%s%s:\n", kFrames, kRuns,
              zoom > 0 ? (", as at zoom " + std::to_string(zoom)).c_str() : "",
              sheet ? "" : " (no sprite sheet found: black sprites)");
  for (const auto* f : {&longFlip, &shortFlip}) {
    std::printf("  %2zu cells: CPU %.2f ms per animation (%.3f ms per frame), wall %.1f ms\n",
                f->cells, f->cpuMs, f->cpuMs / kFrames, f->wallMs);
  }
  if (longFlip.cells > shortFlip.cells) {
    std::printf("  per turned cell and frame: %.1f us\n",
                (longFlip.cpuMs - shortFlip.cpuMs) * 1000.0 / kFrames /
                    static_cast<double>(longFlip.cells - shortFlip.cells));
  }
  return 0;
}
