#include "opponent/OpponentOptions.h"

#include <arpa/inet.h>

#include <charconv>
#include <string_view>

#include "engine/Engine.h"

namespace morvane {

namespace {

constexpr std::size_t MaxNameCharacters = 8;
constexpr long long MaxMoveMs = 3600000;
constexpr long long MaxPerftDepth = 20;

bool toInt(std::string_view text, long long low, long long high, long long& out) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

// Characters of UTF-8 text, or -1 when it is not valid UTF-8 or holds a
// control character (a CR would end the name's line on the wire).
long long Characters(std::string_view text) {
  long long n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return -1;
    const std::size_t length = c < 0x80           ? 1
                               : (c >> 5) == 0x6  ? 2
                               : (c >> 4) == 0xE  ? 3
                               : (c >> 3) == 0x1E ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size()) return -1;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
    }
    i += length;
  }
  return n;
}

bool IsAddress(const std::string& text) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, text.c_str(), buffer) == 1 ||
         inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

}  // namespace

bool OpponentOptions::loopback() const {
  return address.rfind("127.", 0) == 0 || address == "::1" || address == "localhost";
}

const char* OpponentOptions::usage() {
  return "Usage: morvane-opponent [--listen [--bind ADDRESS]] [--port PORT] [--name NAME]\n"
         "                        [--level 1..5] [--move-ms MS]\n"
         "       morvane-opponent --connect ADDRESS [--port PORT] [--name NAME] [--level 1..5]\n"
         "                        [--move-ms MS]\n"
         "       morvane-opponent --perft DEPTH | --help | --version\n"
         "\n"
         "A computer player of Morvane on the network.\n"
         "  --listen           serve matches, one peer after another, until interrupted\n"
         "                     (the default)\n"
         "  --bind ADDRESS     the address to serve on (default 127.0.0.1)\n"
         "  --connect ADDRESS  ask the server at ADDRESS for a match; exit when it leaves\n"
         "  --port PORT        the port (default 1113; 0 when serving: any free port)\n"
         "  --name NAME        the player's name, up to 8 characters (default Computer)\n"
         "  --level N          1 (a beginner) to 5 (full strength), default 3\n"
         "  --move-ms MS       the time for one move, in place of the level's\n"
         "  --perft DEPTH      print the move-tree leaf counts from the start, 1 to DEPTH\n"
         "A serving opponent prints \"listening ADDRESS PORT\" each time it listens.\n"
         "Exit status: 0 done, 1 the server refused the match, 2 bad usage or no connection.\n";
}

std::optional<OpponentOptions> OpponentOptions::parse(int argc, const char* const* argv,
                                                      std::string& error) {
  OpponentOptions o;
  bool listen = false;
  bool connect = false;
  bool bind = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const auto number = [&](long long low, long long high, long long& out) {
      std::string_view text;
      if (!value(text)) return false;
      if (!toInt(text, low, high, out)) {
        error = std::string(arg) + " takes a number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not \"" + std::string(text) + "\"";
        return false;
      }
      return true;
    };
    long long n = 0;
    std::string_view text;
    if (arg == "--listen") {
      listen = true;
    } else if (arg == "--bind") {
      if (!value(text)) return std::nullopt;
      o.address = text;
      bind = true;
    } else if (arg == "--connect") {
      if (!value(text)) return std::nullopt;
      o.address = text;
      connect = true;
    } else if (arg == "--port") {
      if (!number(0, 65535, n)) return std::nullopt;
      o.port = static_cast<int>(n);
    } else if (arg == "--name") {
      if (!value(text)) return std::nullopt;
      const long long characters = Characters(text);
      if (characters < 0) {
        error = "--name takes UTF-8 text without control characters";
        return std::nullopt;
      }
      if (characters < 1 || characters > static_cast<long long>(MaxNameCharacters)) {
        error = "--name takes 1 to 8 characters";
        return std::nullopt;
      }
      o.name = text;
    } else if (arg == "--level") {
      std::string_view levelText;
      if (!value(levelText)) return std::nullopt;
      if (!toInt(levelText, 1, 5, n) || !engine::Recipe(static_cast<int>(n))) {
        error = "unknown level \"" + std::string(levelText) + "\" (levels are 1 to 5)";
        return std::nullopt;
      }
      o.level = static_cast<int>(n);
    } else if (arg == "--move-ms") {
      if (!number(1, MaxMoveMs, n)) return std::nullopt;
      o.moveMs = static_cast<int>(n);
    } else if (arg == "--perft") {
      if (!number(1, MaxPerftDepth, n)) return std::nullopt;
      o.perftDepth = static_cast<int>(n);
      o.action = Action::Perft;
    } else if (arg == "--help") {
      o.action = Action::Help;
      return o;
    } else if (arg == "--version") {
      o.action = Action::Version;
      return o;
    } else {
      error = "unknown option \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
  }
  if (listen && connect) {
    error = "--listen and --connect exclude each other";
    return std::nullopt;
  }
  if (connect && bind) {
    error = "--bind is for --listen";
    return std::nullopt;
  }
  o.role = connect ? Role::Connect : Role::Listen;
  if (o.role == Role::Connect && o.port == 0) {
    error = "--connect needs a port from 1 to 65535";
    return std::nullopt;
  }
  if (o.role == Role::Listen && !IsAddress(o.address)) {
    error = "--bind takes an IP address, not \"" + o.address + "\"";
    return std::nullopt;
  }
  if (o.role == Role::Connect && Characters(o.address) < 1) {
    error = "--connect needs an address";
    return std::nullopt;
  }
  return o;
}

}  // namespace morvane
