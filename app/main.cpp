// The program: one copy per user; the splash, then the main window.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "analysis/QtAnalysisWindow.h"
#include "app/Form1.h"
#include "morvane/Project.h"
#include "platform/MenuCommand.h"
#include "platform/qt/QtAssets.h"
#include "platform/qt/QtDesk.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtSplash.h"
#include "platform/qt/SignalPipe.h"
#include "platform/qt/WholeScale.h"

namespace {

// What the command line asks for; --help and --version answer it and end
// the program.
struct Wanted {
  bool playComputer = false;
  // A match file given on the command line (the desktop opens one so), to
  // read into review once the window shows; empty for none.
  std::string matchFile;
};

Wanted readCommandLine(const QApplication& app) {
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Reversi on a hexagonal board."));
  options.addHelpOption();
  options.addVersionOption();
  const QCommandLineOption computer(QStringLiteral("computer"),
                                    QStringLiteral("Play the computer at once (Computer > Play)."));
  options.addOption(computer);
  options.addPositionalArgument(QStringLiteral("file"),
                                QStringLiteral("A match file to open into review."),
                                QStringLiteral("[file]"));
  options.process(app);
  Wanted wanted;
  wanted.playComputer = options.isSet(computer);
  const QStringList files = options.positionalArguments();
  if (!files.isEmpty()) wanted.matchFile = files.front().toStdString();
  return wanted;
}

// The one-copy lock, in the user's runtime folder.
QString lockPath() {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  return QDir(runtime).filePath(QStringLiteral("morvane.lock"));
}

// The analysis leaves a core to the window and its desktop.
morvane::engine::Analysis::Options analysisOptions() {
  morvane::engine::Analysis::Options analysis;
  analysis.threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
  return analysis;
}

}  // namespace

int main(int argc, char** argv) {
  // Dense screens and fractional desktop scales scale by whole factors, so
  // the pictures stay sharp.
  morvane::WholeScale::beforeApplication();
  // The window repaints small blocks; X's shared-memory images would cost a
  // completion event, and two thread wake-ups, for each of them.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setApplicationVersion(QString::fromUtf8(morvane::kVersion));

  const Wanted wanted = readCommandLine(app);

  // Stale time 0: a lock left by a killed copy is taken over at once, since
  // its owner no longer runs.
  QLockFile lock(lockPath());
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return 0;

  const QString programDir = QCoreApplication::applicationDirPath();
  const morvane::QtAssets assets = morvane::QtAssets::besideProgram(programDir);
  for (const QString& line : assets.missingReport()) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  }

  morvane::QtDesk desk(assets);
  morvane::QtFileDialogs dialogs(&desk.window());
  desk.ports().dialogs = &dialogs;
  morvane::QtAnalysisWindow analysisWindow(&desk.window(), analysisOptions());
  desk.ports().analysis = &analysisWindow;
  QString sound = assets.path(QStringLiteral("reverse.wav"));
  if (sound.isEmpty()) sound = programDir + QStringLiteral("/reverse.wav");
  morvane::Form1 form(desk.ports(), sound.toStdString());
  desk.attach(form);

  morvane::QtSplash splash(assets.image(QStringLiteral("logo.png")));
  splash.setOnShowMain([&] {
    morvane::QtMainWindow& window = desk.window();
    window.centre();
    form.Load();
    splash.close();
    window.show();
    window.activateWindow();
    if (!wanted.matchFile.empty()) form.OpenMatchFile(wanted.matchFile);
    // Once the window is up, as if Computer > Play had been chosen.
    if (wanted.playComputer) {
      QTimer::singleShot(0, &window, [&form] { form.Menu_Click(morvane::MenuCommand::Mn_cpl, 0); });
    }
  });
  splash.start();

  // SIGTERM or SIGINT (the session ending, a terminal's Ctrl+C) asks the
  // window to close, as its close box does; before it is shown, the program
  // just ends.
  morvane::SignalPipe interrupts;
  interrupts.setOnSignal([&] {
    morvane::QtMainWindow& window = desk.window();
    if (window.isVisible()) {
      window.close();
    } else {
      QCoreApplication::exit(0);
    }
  });

  const int code = QApplication::exec();
  lock.unlock();
  return code;
}
