// morvane-opponent: a computer player on the network, the window's own
// connection flow with the person replaced by the engine. No display needed.

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "engine/Perft.h"
#include "engine/Position.h"
#include "morvane/Project.h"
#include "opponent/AnalyseCommand.h"
#include "opponent/EnginePerson.h"
#include "opponent/OpponentDesk.h"
#include "opponent/OpponentForm.h"
#include "opponent/OpponentOptions.h"
#include "platform/qt/SignalPipe.h"

// Parses the options, then either finishes a one-shot action before any Qt application object
// exists, or wires desk, form and player together and runs the event loop. The exit code is 2 for
// bad options or when signals cannot be watched; a played session returns the code the player
// reports when done.
int main(int argc, char** argv) {
  using namespace morvane;
  std::string error;
  const auto parsed = OpponentOptions::parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "morvane-opponent: %s (see --help)\n", error.c_str());
    return 2;
  }
  const OpponentOptions& options = *parsed;
  switch (options.action) {
    case OpponentOptions::Action::Help:
      std::fputs(OpponentOptions::usage().c_str(), stdout);
      return 0;
    case OpponentOptions::Action::Version:
      std::printf("morvane-opponent %s\n", kVersion);
      return 0;
    case OpponentOptions::Action::Perft: {
      const engine::Position start = engine::Position::Start();
      // Depth 3 prints three lines, for 1, 2 and 3; a depth below 1 prints none. Flushing shows
      // each count before the next, longer one starts.
      for (int d = 1; d <= options.perftDepth; ++d) {
        std::printf("perft %d %llu\n", d, static_cast<unsigned long long>(engine::Perft(start, d)));
        std::fflush(stdout);
      }
      return 0;
    }
    case OpponentOptions::Action::Analyse:
      return AnalyseCommand(options, stdout, stderr);
    case OpponentOptions::Action::Play:
      break;
  }

  QCoreApplication app(argc, argv);
  SignalPipe interrupts;
  if (!interrupts.ok()) {
    std::fprintf(stderr, "morvane-opponent: cannot watch for signals\n");
    return 2;
  }
  // Declared outside the block so that it outlives player, form and desk, which are destroyed in
  // that order while app and interrupts still exist.
  int code = 0;
  {
    OpponentDesk desk(QCoreApplication::applicationDirPath().toStdString(), options.loopback());
    OpponentForm form(desk.ports(), "");
    form.setResume(options.resume);
    // A value of -1 keeps the fair coin; 0 or 1 decides every toss.
    desk.starterCoin().fix(options.starterCoin());
    desk.identityTimer().setOnTick([&form] { form.tmrIdentity_Timer(); });
    desk.pump().setSkipFrames([&form] { return form.state().DlgState != Dlg::Playing; });
    form.Load();
    EnginePerson player(form, desk, options);
    interrupts.setOnSignal([&player] { player.stop(); });
    player.setOnDone([](int result) { QCoreApplication::exit(result); });
    code = QCoreApplication::exec();
    // The handler holds a reference to player, so it is dropped before player is destroyed.
    interrupts.setOnSignal(nullptr);
    desk.socket().close();
  }
  return code;
}
