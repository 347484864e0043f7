#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "tools/CommandLine.h"

namespace morvane::tools {

// Reads the application's arguments into parser, which has its help option
// added. An unknown option or a missing value is told on stderr and ends the
// program with status 2; --help prints the usage and ends it with status 0.
inline void ParseOrExit(QCommandLineParser& parser, const QCoreApplication& app) {
  if (!parser.parse(app.arguments())) {
    std::fprintf(stderr, "%s: %s\n%s", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(parser.errorText()), qPrintable(parser.helpText()));
    std::exit(2);
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
}

// text, the value of what (an option or a positional argument, as the usage
// names it), as a whole number within [least, most]. Any other text is told
// on stderr and ends the program with status 2.
inline int NumberOrExit(const QString& text, const char* what, int least, int most) {
  const QByteArray bytes = text.toUtf8();
  const std::optional<int> n = NumberIn<int>(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), least, most);
  if (!n) {
    std::fprintf(stderr, "%s: %s takes a whole number from %d to %d, not \"%s\"\n",
                 qPrintable(QCoreApplication::applicationName()), what, least, most,
                 bytes.constData());
    std::exit(2);
  }
  return *n;
}

}  // namespace morvane::tools
