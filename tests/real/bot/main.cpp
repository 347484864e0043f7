// A headless player: Form1 on the real socket, clock, event pump and timer
// in the Qt event loop, with headless controls and pictures, driven by a
// scripted person. It prints one machine-readable line per event on stdout.

#include <stdlib.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qt/AvahiDiscovery.h"
#include "platform/qt/QtProcess.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "tests/real/bot/BotDesk.h"
#include "tests/real/bot/BotForm.h"
#include "tests/real/bot/BotLoop.h"
#include "tests/real/bot/BotOptions.h"
#include "tests/real/bot/BotReport.h"
#include "tests/real/bot/BotShell.h"
#include "tests/real/bot/Person.h"
#include "tests/real/bot/PortSocket.h"

namespace {

// mkdtemp() replaces the X's in place, hence the writable, null-terminated copy of the pattern. An
// empty path means the folder could not be made.
std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-bot-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return {};
  return std::filesystem::path(buffer.data());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvane;
  std::string error;
  const auto parsed = BotOptions::parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "morvane_bot: %s\n%s", error.c_str(), BotOptions::usage());
    return 64;
  }
  const BotOptions& options = *parsed;
  // Must come before the QGuiApplication, which picks its platform plugin on construction; a
  // platform already named in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const std::filesystem::path folder = makeFolder();
  if (folder.empty()) {
    std::perror("morvane_bot: temporary folder");
    return 1;
  }

  BotReport report;
  BotLoop loop(options.fastFrames);
  QtSocket qtSocket(options.port);
  // Set on the inner socket, because PortSocket ignores setListenAddress().
  if (options.role == BotOptions::Role::Server && !options.host.empty()) {
    qtSocket.setListenAddress(options.host);
  }
  PortSocket socket(qtSocket, options.port, report);

  BotDesk desk(folder.string());
  BotShell shell(report);
  QtTimer timer1(80);
  Ports& ports = desk.ports();
  ports.tcpSocket = &socket;
  // The window's match against the computer starts the real program, found
  // beside the window's own.
  QtProcess opponent;
  if (options.role == BotOptions::Role::Computer) {
    // The target is made absolute because a relative one would be resolved from the temporary
    // folder instead of the working directory.
    std::error_code linked;
    std::filesystem::create_symlink(std::filesystem::absolute(options.opponent),
                                    folder / "morvane-opponent", linked);
    ports.opponent = &opponent;
  }
  ports.shell = &shell;
  ports.Timer1 = &timer1;
  ports.clock = &loop;
  ports.pump = &loop;
  AvahiDiscovery discovery;
  if (options.discovery) ports.discovery = &discovery;

  // Declared outside the block that follows, which destroys the person and the form while the
  // ports they use still exist and before the folder is removed.
  int code = 0;
  {
    BotForm form(ports, (folder / "reverse.wav").string(), report);
    shell.attach(&form);
    timer1.setOnTick([&form] { form.Timer1_Timer(); });
    loop.setOnPump([&] { report.observe(form.state()); });
    form.Load();
    // Reports the state Load() left without waiting for the first pump.
    report.observe(form.state());

    Person person(form, shell, desk.txtInput(), loop, options, report);
    // Makes exec() return the result instead of ending the process, so the teardown below still
    // runs.
    person.setOnDone([](int result) { QCoreApplication::exit(result); });
    code = QGuiApplication::exec();

    // The pump and timer callbacks capture the form and the shell was given its address, so all
    // three are detached before it is destroyed.
    loop.setOnPump(nullptr);
    timer1.setEnabled(false);
    shell.attach(nullptr);
    qtSocket.close();
  }
  // Takes the error code overload so that a failed removal cannot throw and replace the script's
  // exit code.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return code;
}
