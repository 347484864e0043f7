// The window's match against the computer, timed in the real Qt loop with
// the built morvane-opponent: the time from Computer > Play to the first
// frame of the board, and, at each level, the pause between the end of the
// person's flip on the window and the computer's disc beginning to land
// (p50, p99, max); and the time a hint takes on the window's thread at the
// person's turns. The person plays random legal cells at once.
//
// Usage: computer_match [matches per level] [person moves per match]
// (QT_QPA_PLATFORM=offscreen works; the program's own folder must hold
// morvane-opponent: the build's app/ folder is used).

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/HintFinder.h"
#include "platform/FormEvents.h"
#include "platform/headless/MemorySettings.h"
#include "platform/qt/QtAssets.h"
#include "platform/qt/QtDesk.h"
#include "platform/qt/QtFileSystem.h"
#include "screens/BoardPixels.h"
#include "tools/QtCommandLine.h"

namespace morvane {
namespace {

// The real file system, with the program's folder where the build put the
// opponent.
class BuildFolder : public QtFileSystem {
 public:
  std::string programFolder() override { return std::string(MORVANE_BINARY_DIR) + "/app"; }
};

// The real pump, telling the first animation frame after it is armed.
class WatchedPump : public EventPump {
 public:
  WatchedPump(EventPump& real, QElapsedTimer& clock) : real_(real), clock_(clock) {}
  void processPendingEvents() override { real_.processPendingEvents(); }
  void waitForEvents(std::uint32_t dueTick) override { real_.waitForEvents(dueTick); }
  void frameDue(std::uint32_t dueTick) override {
    if (armed_) {
      armed_ = false;
      firstFrameNs = clock_.nsecsElapsed();
    }
    real_.frameDue(dueTick);
  }
  void arm() { armed_ = true; }
  qint64 firstFrameNs = -1;

 private:
  EventPump& real_;
  QElapsedTimer& clock_;
  bool armed_ = false;
};

// Form1 that notes when the person's move has been shown and when the
// computer's begins.
class TimedForm : public Form1 {
 public:
  TimedForm(Ports& ports, QElapsedTimer& clock) : Form1(ports, ""), clock_(clock) {}
  void ApplyMove(int x, int y, int p) override {
    const bool person = p == OwnPlayer(state().Selected);
    if (!person && personShownNs_ >= 0) {
      pausesMs.push_back(static_cast<double>(clock_.nsecsElapsed() - personShownNs_) / 1e6);
      personShownNs_ = -1;
    }
    Form1::ApplyMove(x, y, p);
    if (person && x != 0) personShownNs_ = clock_.nsecsElapsed();
  }
  std::vector<double> pausesMs;

 private:
  QElapsedTimer& clock_;
  qint64 personShownNs_ = -1;
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1) + 0.5));
  return v[i];
}

void RunFor(QElapsedTimer& clock, int ms) {
  const qint64 until = clock.elapsed() + ms;
  while (clock.elapsed() < until) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
}

bool RunUntil(QElapsedTimer& clock, int ms, const std::function<bool()>& done) {
  const qint64 until = clock.elapsed() + ms;
  while (!done()) {
    if (clock.elapsed() > until) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  using namespace morvane;
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("matches"),
                               QStringLiteral("Matches per level, 1 to 1000 (2)."), "[matches]");
  parser.addPositionalArgument(QStringLiteral("moves"),
                               QStringLiteral("Person moves per match, 1 to 100 (15)."), "[moves]");
  tools::ParseOrExit(parser, app);
  const QStringList numbers = parser.positionalArguments();
  if (numbers.size() > 2) {
    std::fprintf(stderr, "computer_match: at most two arguments\n%s", qPrintable(parser.helpText()));
    return 2;
  }
  const int matches =
      numbers.size() > 0 ? tools::NumberOrExit(numbers[0], "matches", 1, 1000) : 2;
  const int movesPerMatch =
      numbers.size() > 1 ? tools::NumberOrExit(numbers[1], "moves", 1, 100) : 15;

  QElapsedTimer clock;
  clock.start();
  QtDesk desk(QtAssets::besideProgram(QString::fromUtf8(MORVANE_BINARY_DIR) + "/app"));
  BuildFolder files;
  WatchedPump pump(*desk.ports().pump, clock);
  Ports& ports = desk.ports();
  ports.files = &files;
  ports.pump = &pump;
  // The person's name and the choices, in memory of this run only.
  MemorySettings settings;
  ports.settings = &settings;
  ports.settings->write("Morvane", "User", "ID", "Bench");
  TimedForm form(ports, clock);
  desk.attach(form);
  form.Load();
  MatchState& s = form.state();
  form.Menu_Click(MenuCommand::Mn_sta, 1);
  form.Mn_mnu_Click();
  std::mt19937 random(1);

  std::vector<double> toBoardMs;
  std::vector<double> hintMs;
  std::printf("level  moves  pause p50 ms  p99 ms  max ms\n");
  for (int level = 1; level <= 5; ++level) {
    form.Menu_Click(MenuCommand::Mn_lvl, level - 1);
    form.pausesMs.clear();
    for (int m = 0; m < matches; ++m) {
      if (!RunUntil(clock, 10000, [&] { return s.Mode == Mode::Menu; })) return 1;
      pump.arm();
      const qint64 play = clock.nsecsElapsed();
      form.Menu_Click(MenuCommand::Mn_cpl, 0);
      if (!RunUntil(clock, 20000, [&] { return pump.firstFrameNs >= 0; })) {
        std::fprintf(stderr, "the board did not open\n");
        return 1;
      }
      toBoardMs.push_back(static_cast<double>(pump.firstFrameNs - play) / 1e6);
      pump.firstFrameNs = -1;
      int moves = 0;
      while (moves < movesPerMatch) {
        if (!RunUntil(clock, 60000, [&] {
              return (s.Mode == Mode::Board && s.Turn == 0) || s.DlgState != Dlg::Playing;
            })) {
          return 1;
        }
        if (s.DlgState != Dlg::Playing) break;
        std::vector<CellPos> legal;
        for (const CellPos c : Cells::All) {
          if (s.LegalMap[c.x][c.y]) legal.push_back(c);
        }
        if (legal.empty()) {
          RunFor(clock, 50);
          continue;
        }
        const qint64 hintStart = clock.nsecsElapsed();
        const CellPos hinted = HintFinder::Find(s);
        hintMs.push_back(static_cast<double>(clock.nsecsElapsed() - hintStart) / 1e6);
        if (!s.LegalMap[hinted.x][hinted.y]) return 2;
        const CellPos c = legal[random() % legal.size()];
        form.Form_MouseMove(0, 0, BoardPixels::CentreX(c.x), BoardPixels::CentreY(c.y));
        form.Form_MouseDown(MouseButton::Left, 0, BoardPixels::CentreX(c.x), BoardPixels::CentreY(c.y));
        ++moves;
      }
      // The last reply, then back to the menu.
      RunUntil(clock, 60000, [&] { return s.Turn == 0 || s.DlgState != Dlg::Playing; });
      ports.shell->setCursorPos({0, 0});
      form.ShowMenu();
    }
    std::printf("%5d  %5zu  %12.0f  %6.0f  %6.0f\n", level, form.pausesMs.size(),
                Percentile(form.pausesMs, 0.5), Percentile(form.pausesMs, 0.99),
                Percentile(form.pausesMs, 1.0));
  }
  std::printf("Play to the board's first frame: p50 %.0f ms, max %.0f ms (%zu starts)\n",
              Percentile(toBoardMs, 0.5), Percentile(toBoardMs, 1.0), toBoardMs.size());
  std::printf("Hint (%lld nodes): p50 %.0f ms, p99 %.0f ms, max %.0f ms (%zu hints)\n",
              static_cast<long long>(HintFinder::NodeBudget), Percentile(hintMs, 0.5),
              Percentile(hintMs, 0.99), Percentile(hintMs, 1.0), hintMs.size());
  return 0;
}
