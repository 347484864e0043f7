/*
 * Turns the command line into a BotOptions by way of one table. Rows() describes each option and
 * how its value is stored; parse() registers the rows with Qt's parser, then applies the rows of
 * the options given, in their order. The first value a row refuses ends the parse with its error.
 * Rules that involve several options are checked last, when all values are in place.
 */
#include "tests/real/bot/BotOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <charconv>
#include <string_view>
#include <vector>

namespace morvane {

namespace {

// Reads the whole text as a decimal number within [low, high]; out is left alone on failure.
bool ToInt(std::string_view text, long long low, long long high, long long& out) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "80x" would pass as 80 without
  // the comparison of end. Empty text and numbers too large for long long come back through ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

// One option: its name, the name of its value (none for a switch) and how
// its value goes into the options (false with the error set when it cannot).
struct Row {
  const char* name;
  const char* valueName;
  bool (*apply)(BotOptions& o, const std::string& value, std::string& error);
};

// A number option's value in [low, high] into out, or the error naming it.
template <long long Low, long long High, typename T>
bool Number(const char* name, const std::string& text, T& out, std::string& error) {
  // The range is checked in long long before the cast, so Low and High must lie within T for the
  // value to survive it.
  long long n = 0;
  if (!ToInt(text, Low, High, n)) {
    error = std::string("--") + name + ": not a number in range: " + text;
    return false;
  }
  out = static_cast<T>(n);
  return true;
}

using O = BotOptions;

// Built on the first call and unchanged after it. The position of a row matters: parse() keeps its
// Qt options in the same order and pairs the two by index.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"server", nullptr, [](O& o, const std::string&, std::string&) {
         // Each role option overwrites the one before: "--server --client" leaves the client.
         o.role = O::Role::Server;
         return true;
       }},
      {"client", nullptr, [](O& o, const std::string&, std::string&) {
         o.role = O::Role::Client;
         return true;
       }},
      {"computer", "OPPONENT_PROGRAM", [](O& o, const std::string& v, std::string&) {
         o.role = O::Role::Computer;
         o.opponent = v;
         return true;
       }},
      {"blue", nullptr, [](O& o, const std::string&, std::string&) {
         o.colour = 1;
         return true;
       }},
      {"host", "ADDR", [](O& o, const std::string& v, std::string&) {
         o.host = v;
         return true;
       }},
      {"listen", "ADDR", [](O& o, const std::string& v, std::string&) {
         // Shares the field with --host, so of "--host A --listen B" B remains.
         o.host = v;
         return true;
       }},
      {"port", "N", [](O& o, const std::string& v, std::string& e) {
         // 0 is accepted here, since the role may come later on the command line; parse() refuses
         // it for a client at the end.
         return Number<0, 65535>("port", v, o.port, e);
       }},
      {"name", "NAME", [](O& o, const std::string& v, std::string&) {
         o.name = v;
         return true;
       }},
      {"seed", "N", [](O& o, const std::string& v, std::string& e) {
         return Number<0, UINT32_MAX>("seed", v, o.seed, e);
       }},
      {"think", "MS", [](O& o, const std::string& v, std::string& e) {
         return Number<0, 3600000>("think", v, o.thinkMs, e);
       }},
      {"stall-after", "N", [](O& o, const std::string& v, std::string& e) {
         // The lowest value is 0, which stalls on the very first turn; the negative "never" comes
         // only from the default.
         return Number<0, 1000000>("stall-after", v, o.stallAfter, e);
       }},
      {"disconnect-after", "N", [](O& o, const std::string& v, std::string& e) {
         return Number<0, 1000000>("disconnect-after", v, o.disconnectAfter, e);
       }},
      {"matches", "N", [](O& o, const std::string& v, std::string& e) {
         return Number<1, 1000000>("matches", v, o.matches, e);
       }},
      {"fast-frames", nullptr, [](O& o, const std::string&, std::string&) {
         o.fastFrames = true;
         return true;
       }},
      {"keep", nullptr, [](O& o, const std::string&, std::string&) {
         o.keep = true;
         return true;
       }},
      {"hold-panel10", nullptr, [](O& o, const std::string&, std::string&) {
         o.holdOnPanel10 = true;
         return true;
       }},
      {"discovery", nullptr, [](O& o, const std::string&, std::string&) {
         o.discovery = true;
         return true;
       }},
  };
  return rows;
}

}  // namespace

const char* BotOptions::usage() {
  // Written by hand and not built from Rows(), so a new option has to be added in both places.
  return "morvane_bot --server [--listen ADDR] [--port N] | --client --host ADDR --port N\n"
         "            | --computer OPPONENT_PROGRAM [--blue]\n"
         "            [--name NAME] [--seed N] [--think MS] [--fast-frames] [--matches N]\n"
         "            [--stall-after N] [--disconnect-after N] [--keep] [--hold-panel10]\n"
         "            [--discovery]\n";
}

std::optional<BotOptions> BotOptions::parse(int argc, char** argv, std::string& error) {
  QCommandLineParser parser;
  std::vector<QCommandLineOption> options;
  for (const Row& row : Rows()) {
    // A row without a value name gets an empty one, which makes Qt treat the option as a switch
    // that takes no value.
    options.emplace_back(QStringList{QString::fromUtf8(row.name)}, QString(),
                         row.valueName != nullptr ? QString::fromUtf8(row.valueName) : QString());
    parser.addOption(options.back());
  }
  QStringList arguments;
  // Qt takes the first argument for the program's name and skips it, so argv goes in whole.
  for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
  // Fails on an option no row names and on a missing value.
  if (!parser.parse(arguments)) {
    error = parser.errorText().toStdString();
    return std::nullopt;
  }
  // The bot takes no bare words, so a forgotten dash ends up here.
  if (!parser.positionalArguments().isEmpty()) {
    error = "unknown option " + parser.positionalArguments().front().toStdString();
    return std::nullopt;
  }
  // In the order of the command line, as the options were read before.
  BotOptions o;
  for (const QString& given : parser.optionNames()) {
    const auto& rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (given != QString::fromUtf8(rows[i].name)) continue;
      // An option given twice is listed twice, but both times its last value is used: "--port 5
      // --port 7" stores 7 both times. A switch has no values and passes an empty string.
      const QStringList values = parser.values(options[i]);
      const std::string value = values.isEmpty() ? std::string() : values.back().toStdString();
      if (!rows[i].apply(o, value, error)) return std::nullopt;
    }
  }
  // Asks whether the option was given, not whether the host is empty, because an empty host is a
  // valid setting for the server.
  const bool hostGiven = parser.isSet("host") || parser.isSet("listen");
  // Checked after the loop, as role, host and port may come in any order. A client that gives no
  // --port keeps MatchPort.
  if (o.role == Role::Client && (!hostGiven || o.port == 0)) {
    error = "a client needs --host and a --port other than 0";
    return std::nullopt;
  }
  return o;
}

}  // namespace morvane
