/*
 * Turns the command line into an OpponentOptions, or into an error text. One table of rows drives
 * both halves: Parser registers a Qt option per row, and parse later walks the same indexes,
 * handing each given value to its row's function, which checks it and stores it. What depends on
 * several options together waits until every row has run and is decided in SettleRole. The small
 * methods at the end derive final figures on request, where a zero field falls back to the level's
 * own value.
 */
#include "opponent/OpponentOptions.h"

#include <arpa/inet.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <charconv>
#include <string_view>

#include "engine/Engine.h"
#include "game/CheckedRecord.h"
#include "game/MatchState.h"
#include "game/TakeBack.h"
#include "platform/Utf8Text.h"

namespace morvane {

namespace {

// One hour. This and the other upper bounds here fit an int, so the casts in the storing functions
// lose nothing.
constexpr long long MaxMoveMs = 3600000;
constexpr long long MaxPerftDepth = 20;
constexpr long long MaxThreads = 256;
// Past the standard input, output and error.
constexpr long long MaxDescriptor = 1 << 20;
// Every disc cell of the board but the six of the start.
constexpr long long MaxExactEmpties = 84;

// The whole text must be the number: "12a" stops at the a and fails, as do an empty text, a
// leading space or plus sign, and a value too large for long long. On failure out keeps its old
// value.
bool ToInt(std::string_view text, long long low, long long high, long long& out) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

// Characters of an option's value, or -1 when it holds a control character
// (a CR would end the name's line on the wire). Every argument is UTF-8: parse
// turns away any other before the options read their values.
long long Characters(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // character; the cast keeps accented letters acceptable.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return -1;
  }
  return static_cast<long long>(Utf8Text::Characters(text));
}

// Text whose bytes are UTF-8 (control characters allowed).
bool IsUtf8(const std::string& text) {
  // Decoding replaces malformed bytes with a substitute character, so only well-formed text comes
  // back from the round trip unchanged.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString() == text;
}

bool IsAddress(const std::string& text) {
  // Sixteen bytes hold an IPv6 address, the longer of the two forms. Only the verdict is used; no
  // name is looked up, so "localhost" does not pass.
  unsigned char buffer[16];
  return inet_pton(AF_INET, text.c_str(), buffer) == 1 ||
         inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

// A number option's value in [low, high], or the error naming the option.
bool Number(const char* option, const std::string& text, long long low, long long high,
            long long& out, std::string& error) {
  // For --port and the text "x" the error reads: --port takes a number from 0 to 65535, not "x".
  if (ToInt(text, low, high, out)) return true;
  error = std::string("--") + option + " takes a number from " + std::to_string(low) + " to " +
          std::to_string(high) + ", not \"" + text + "\"";
  return false;
}

// One option: its names (the first is the one errors and the help use),
// the name of its value (none for a switch), its help text, and how its
// value goes into the options (false with the error set when it cannot).
// A switch's apply gets an empty value.
struct Row {
  QStringList names;
  const char* valueName;
  const char* help;
  bool (*apply)(OpponentOptions& o, const std::string& value, std::string& error);
};

// The checks of the rows: each stores its option's value.
using O = OpponentOptions;

// Nothing to store: Listen is already the default role, and SettleRole asks the parser itself
// whether the switch was given.
bool StoreListen(O&, const std::string&, std::string&) { return true; }

bool StoreBind(O& o, const std::string& v, std::string& error) {
  if (!IsAddress(v)) {
    error = "--bind takes an IP address, not \"" + v + "\"";
    return false;
  }
  o.address = v;
  return true;
}

bool StoreConnect(O& o, const std::string& v, std::string& error) {
  // Catches both the empty text (0) and one with a control character (-1). Unlike --bind, this
  // accepts host names as well as IP addresses.
  if (Characters(v) < 1) {
    error = "--connect needs an address";
    return false;
  }
  o.address = v;
  return true;
}

bool StoreSocketFd(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!Number("socket-fd", v, 3, MaxDescriptor, n, error)) return false;
  o.socketFd = static_cast<int>(n);
  return true;
}

bool StorePort(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  // Zero passes here although --connect cannot use it, because the role is not known until every
  // row has run; SettleRole makes that check.
  if (!Number("port", v, 0, 65535, n, error)) return false;
  o.port = static_cast<int>(n);
  return true;
}

bool StoreName(O& o, const std::string& v, std::string& error) {
  const long long characters = Characters(v);
  // The -1 for a control character gets its own message, so it must be tested before the length,
  // where it would be reported as a name that is too short.
  if (characters < 0) {
    error = "--name takes UTF-8 text without control characters";
    return false;
  }
  if (characters < 1 || characters > NameLength) {
    error = "--name takes 1 to " + std::to_string(NameLength) + " characters";
    return false;
  }
  o.name = v;
  return true;
}

bool StoreLevel(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  // The range check runs first, so Recipe is only asked about levels 1 to 5; a level it has no
  // recipe for is refused with the same message.
  if (!ToInt(v, 1, 5, n) || !engine::Recipe(static_cast<int>(n))) {
    error = "unknown level \"" + v + "\" (levels are 1 to 5)";
    return false;
  }
  o.level = static_cast<int>(n);
  return true;
}

bool StoreMoveMs(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!Number("move-ms", v, 1, MaxMoveMs, n, error)) return false;
  o.moveMs = static_cast<int>(n);
  return true;
}

bool StorePauseMs(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!Number("pause-ms", v, 0, O::kMaxPauseMs, n, error)) return false;
  o.pauseMs = static_cast<int>(n);
  return true;
}

bool StoreResume(O& o, const std::string& v, std::string& error) {
  // The parsed text must equal the input exactly, so a record that the parser would shorten or
  // alter is refused rather than played in part. The length is checked first, which bounds the
  // parsing: 801 is one starter digit plus 400 moves of two letters.
  if (v.empty() || v.size() > O::kMaxRecord || CheckedRecord::Parse(v).text != v) {
    error = "--resume takes a record of legal moves";
    return false;
  }
  // A scratch state, thrown away afterwards: the record is set up on it only to see whether its
  // last move already ended the match, since there would be nothing left to play.
  MatchState s;
  s.Selected = Role::Client;
  TakeBack::SetUp(s, v);
  if (s.DlgState == Dlg::GameSet) {
    error = "--resume takes a record of a match that goes on";
    return false;
  }
  o.resume = v;
  return true;
}

bool StoreStarter(O& o, const std::string& v, std::string& error) {
  if (v == "random") {
    o.starter = O::Starter::Random;
  } else if (v == "me") {
    // The words are the user's, the fields are this program's: "me" is the person at the window,
    // hence the peer, and "computer" is this program itself.
    o.starter = O::Starter::Peer;
  } else if (v == "computer") {
    o.starter = O::Starter::Own;
  } else {
    error = "--starter takes random, me or computer, not \"" + v + "\"";
    return false;
  }
  return true;
}

bool StoreTableMiB(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!Number("table-mib", v, 1, O::kMaxTableMiB, n, error)) return false;
  o.tableMiB = static_cast<int>(n);
  return true;
}

bool StoreThreads(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!Number("threads", v, 1, MaxThreads, n, error)) return false;
  o.threads = static_cast<int>(n);
  return true;
}

bool StorePerft(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!Number("perft", v, 1, MaxPerftDepth, n, error)) return false;
  o.perftDepth = static_cast<int>(n);
  o.action = O::Action::Perft;
  return true;
}

bool StoreAnalyse(O& o, const std::string& v, std::string& error) {
  if (v.empty()) {
    error = "--analyse needs a record or a file";
    return false;
  }
  o.analyse = v;
  // This row comes after the one for --perft and rows are applied in table order, so when both are
  // given the action ends as Analyse, whichever was typed first.
  o.action = O::Action::Analyse;
  return true;
}

bool StoreExactEmpties(O& o, const std::string& v, std::string& error) {
  long long n = 0;
  if (!Number("exact-empties", v, 0, MaxExactEmpties, n, error)) return false;
  o.exactEmpties = static_cast<int>(n);
  return true;
}

// Built on the first call and shared from then on. Parser and parse both index this one table, and
// its order is also the order in which values are checked.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {{"listen"}, nullptr,
       "Serve matches, one peer after another, until interrupted (the default).", StoreListen},
      {{"bind"}, "ADDRESS",
       "The address to serve on (default 127.0.0.1, this machine only; 0.0.0.0 for every "
       "network it is on).",
       StoreBind},
      {{"connect"}, "ADDRESS", "Ask the server at ADDRESS for a match; exit when it leaves.",
       StoreConnect},
      {{"socket-fd"}, "FD",
       "Play as the client on the connected socket FD this program was started with (the "
       "window's own match against the computer), in place of --connect; with --listen, "
       "serve the one peer at its other end.",
       StoreSocketFd},
      {{"port"}, "PORT", "The port (default 1113; 0 when serving: any free port).", StorePort},
      {{"name"}, "NAME", "The player's name, 1 to 8 characters (default Computer).", StoreName},
      {{"level"}, "N", "1 (a beginner) to 5 (full strength), default 3.", StoreLevel},
      {{"move-ms"}, "MS", "The time for one move, in place of the level's.", StoreMoveMs},
      {{"pause-ms"}, "MS",
       "At levels 1 to 4, the pause between the end of the peer's move on the board and "
       "the own move, in ms (default 500; 0: none). Level 5 takes its own time.",
       StorePauseMs},
      {{"resume"}, "RECORD",
       "Once the match starts, play it on from RECORD (the starter digit 0 or 1, then "
       "every move's two letters), as a window does after a take-back.",
       StoreResume},
      {{"starter"}, "WHO",
       "Who moves first in a match this program serves: random (default), me (the peer) "
       "or computer (this program).",
       StoreStarter},
      {{"table-mib"}, "MIB",
       "The search table's size in MiB (default 2 at levels 1 to 4, 64 at level 5); it is "
       "held only during a match.",
       StoreTableMiB},
      {{"threads"}, "N",
       "The threads of each search (default 1 at levels 1 to 4; at level 5 every core but "
       "one, at most 4; with --analyse every core but one).",
       StoreThreads},
      {{"perft"}, "DEPTH", "Print the move-tree leaf counts from the start, 1 to DEPTH.",
       StorePerft},
      {{"analyse"}, "RECORD",
       "Print the analysis of a match, one line per move: RECORD is a record text "
       "(0 or 1 for who moves first, then cells such as FH, @@ for a pass), a file that holds "
       "one, or a match file.",
       StoreAnalyse},
      {{"exact-empties"}, "N",
       "With --analyse: prove the values of the positions with N or fewer empty cells "
       "(default 20); estimate the others.",
       StoreExactEmpties},
  };
  return rows;
}

// The help texts name the default port and the longest name.
static_assert(MatchPort == 1113);
// If either constant changes, the build stops here until the help texts in the table are brought
// into line.
static_assert(NameLength == 8);

constexpr const char* Description =
    "A computer player of Morvane on the network.\n"
    "\n"
    "To host a computer player on a LAN, run on one machine\n"
    "  morvane-opponent --listen --bind 0.0.0.0\n"
    "and in the window on another machine choose \"Play as Client\" and type this\n"
    "machine's address: the window joins on port 1113, the default --port. Without\n"
    "--bind only this machine can reach it.";

constexpr const char* Closing =
    "\n"
    "A serving opponent prints \"listening ADDRESS PORT\" each time it listens.\n"
    "With --analyse it prints \"<n> <red|blue> <cell> <value> <best-cell> <best-value>\n"
    "<exact|estimate>\" for each move, values as final disc differences for the player\n"
    "to move, then \"analysed <moves> moves in <seconds> s\".\n"
    "Exit status: 0 done, 1 the server refused the match, 2 bad usage, no connection or\n"
    "a record that breaks the rules.\n";

// The parser with every row, help and version.
struct Parser {
  QCommandLineParser parser;
  // options[i] belongs to Rows()[i]. Help and version are kept outside the vector, so they cannot
  // shift these indexes.
  std::vector<QCommandLineOption> options;
  QCommandLineOption help = QCommandLineOption(QStringList{"h", "help"}, "Show this help.");
  QCommandLineOption version = QCommandLineOption(QStringList{"version"}, "Show the version.");

  Parser() {
    parser.setApplicationDescription(QString::fromUtf8(Description));
    for (const Row& row : Rows()) {
      // Qt treats an option with an empty value name as a switch, so a row with a null valueName
      // takes no value on the command line.
      options.emplace_back(row.names, QString::fromUtf8(row.help),
                           row.valueName != nullptr ? QString::fromUtf8(row.valueName) : QString());
      parser.addOption(options.back());
    }
    parser.addOption(help);
    parser.addOption(version);
  }
};

// The role that --listen, --connect, --bind and --socket-fd give together,
// or false with the error of a combination that makes none.
bool SettleRole(const QCommandLineParser& parser, OpponentOptions& o, std::string& error) {
  using Role = OpponentOptions::Role;
  const bool listen = parser.isSet("listen");
  const bool connect = parser.isSet("connect");
  const bool bind = parser.isSet("bind");
  if (listen && connect) {
    error = "--listen and --connect exclude each other";
    return false;
  }
  if (connect && bind) {
    error = "--bind is for --listen";
    return false;
  }
  // With --listen the socket is allowed: the program then serves the peer at its other end. The
  // field was filled by its row before this function runs.
  if (o.socketFd >= 0 && (connect || bind)) {
    error = "--socket-fd excludes --connect and --bind";
    return false;
  }
  // With --socket-fd 5 alone the role is Connect; adding --listen makes it Listen; with none of
  // these options it is Listen too.
  o.role = connect || (o.socketFd >= 0 && !listen) ? Role::Connect : Role::Listen;
  // Tests the switch and not the role, because a client on an inherited socket is already
  // connected and needs no port.
  if (connect && o.port == 0) {
    error = "--connect needs a port from 1 to 65535";
    return false;
  }
  return true;
}

}  // namespace

bool OpponentOptions::loopback() const {
  return address.rfind("127.", 0) == 0 || address == "::1" || address == "localhost";
}

std::size_t OpponentOptions::tableBytes() const {
  // With no --table-mib, level 3 gives 2 MiB, or 2097152 bytes, and level 5 gives 64 MiB. The
  // widening comes before the shift because the largest size, 4096 MiB, is 4294967296 bytes and
  // overflows a 32-bit int.
  const int mib = tableMiB > 0 ? tableMiB : level >= 5 ? kTimedLevelTableMiB : kDepthLevelTableMiB;
  return static_cast<std::size_t>(mib) << 20;
}

int OpponentOptions::searchThreads(unsigned cores) const {
  // The core count matters only when --threads was not given; an explicit number is taken as it
  // is, even above the cores present.
  return threads > 0 ? threads : engine::DefaultThreads(level, cores);
}

std::string OpponentOptions::usage() {
  Parser p;
  std::string text = p.parser.helpText().toStdString();
  // Qt's first line names the program as it was started, or not at all
  // before the application exists.
  const std::size_t firstLine = text.find('\n');
  // The newline itself is kept, so the rest of Qt's text still starts on its own line.
  text.replace(0, firstLine, "Usage: morvane-opponent [options]");
  return text + Closing;
}

std::optional<OpponentOptions> OpponentOptions::parse(const std::vector<std::string>& arguments,
                                                      std::string& error) {
  Parser p;
  // Qt skips the first element as the program's name; without this entry the first real argument
  // would be lost.
  QStringList list{"morvane-opponent"};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Checked on the raw bytes, since the conversion to QString below would silently replace
    // malformed ones and the rows would then see altered text.
    if (!IsUtf8(a)) {
      // Told as the option whose value it is.
      const std::size_t equals = a.find('=');
      // A bad value in "--name=..." is reported under --name, and one standing alone under the
      // argument before it. A first argument with no option to blame becomes "an argument".
      const std::string option = a.rfind("--", 0) == 0 && equals != std::string::npos
                                     ? a.substr(0, equals)
                                 : i > 0 ? arguments[i - 1]
                                         : std::string("an argument");
      // The part before the equals sign may be malformed itself, and the error must not repeat
      // such bytes.
      error = (IsUtf8(option) ? option : std::string("an argument")) + " takes UTF-8 text";
      return std::nullopt;
    }
    list << QString::fromStdString(a);
  }
  // Unlike Qt's process(), parse() returns on a bad command line instead of ending the program,
  // which leaves the error to the caller.
  if (!p.parser.parse(list)) {
    error = p.parser.errorText().toStdString();
    // Qt ends its sentences with a full stop; the caller adds its own words.
    if (!error.empty() && error.back() == '.') error.pop_back();
    return std::nullopt;
  }
  OpponentOptions o;
  // Help and then version are answered before any value is checked, so --help works beside an
  // out-of-range --level. An unknown option has already failed above.
  if (p.parser.isSet(p.help)) {
    o.action = Action::Help;
    return o;
  }
  if (p.parser.isSet(p.version)) {
    o.action = Action::Version;
    return o;
  }
  const QStringList positional = p.parser.positionalArguments();
  if (!positional.isEmpty()) {
    error = "unexpected argument \"" + positional.front().toStdString() + "\"";
    return std::nullopt;
  }
  const auto& rows = Rows();
  // Goes in table order, not the order typed, so with two bad values the error names the one whose
  // row comes first.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!p.parser.isSet(p.options[i])) continue;
    // A value given twice: the last one counts.
    const QStringList values = p.parser.values(p.options[i]);
    // A switch has no values, so its function receives an empty text.
    const std::string value = values.isEmpty() ? std::string() : values.back().toStdString();
    if (!rows[i].apply(o, value, error)) return std::nullopt;
  }
  // Must come last: it reads the socket and port that the rows have just stored.
  return SettleRole(p.parser, o, error) ? std::optional<OpponentOptions>(o) : std::nullopt;
}

int OpponentOptions::starterCoin() const {
  // A take-back plays on with the record's starter.
  if (!resume.empty()) return resume[0] - '0';
  if (starter == Starter::Peer) return 1;
  if (starter == Starter::Own) return 0;
  return -1;
}

std::optional<OpponentOptions> OpponentOptions::parse(int argc, const char* const* argv,
                                                      std::string& error) {
  std::vector<std::string> arguments;
  // Starts at 1 because the other overload puts in a program name of its own.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return parse(arguments, error);
}

}  // namespace morvane
