#include "tests/real/bot/BotOptions.h"

#include <charconv>
#include <string_view>

namespace morvane {

namespace {

bool toInt(std::string_view text, long long low, long long high, long long& out) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace

const char* BotOptions::usage() {
  return "morvane_bot --server [--listen ADDR] [--port N] | --client --host ADDR --port N\n"
         "            | --computer OPPONENT_PROGRAM [--blue]\n"
         "            [--name NAME] [--seed N] [--think MS] [--fast-frames] [--matches N]\n"
         "            [--stall-after N] [--disconnect-after N] [--keep] [--hold-panel10]\n"
         "            [--discovery]\n";
}

std::optional<BotOptions> BotOptions::parse(int argc, char** argv, std::string& error) {
  BotOptions o;
  bool hostGiven = false;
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
        error = std::string(arg) + ": not a number in range: " + std::string(text);
        return false;
      }
      return true;
    };
    long long n = 0;
    std::string_view text;
    if (arg == "--server") {
      o.role = Role::Server;
    } else if (arg == "--client") {
      o.role = Role::Client;
    } else if (arg == "--computer") {
      if (!value(text)) return std::nullopt;
      o.role = Role::Computer;
      o.opponent = text;
    } else if (arg == "--blue") {
      o.colour = 1;
    } else if (arg == "--host" || arg == "--listen") {
      if (!value(text)) return std::nullopt;
      o.host = text;
      hostGiven = true;
    } else if (arg == "--port") {
      if (!number(0, 65535, n)) return std::nullopt;
      o.port = static_cast<int>(n);
    } else if (arg == "--name") {
      if (!value(text)) return std::nullopt;
      o.name = text;
    } else if (arg == "--seed") {
      if (!number(0, UINT32_MAX, n)) return std::nullopt;
      o.seed = static_cast<std::uint32_t>(n);
    } else if (arg == "--think") {
      if (!number(0, 3600000, n)) return std::nullopt;
      o.thinkMs = static_cast<int>(n);
    } else if (arg == "--stall-after") {
      if (!number(0, 1000000, n)) return std::nullopt;
      o.stallAfter = static_cast<int>(n);
    } else if (arg == "--disconnect-after") {
      if (!number(0, 1000000, n)) return std::nullopt;
      o.disconnectAfter = static_cast<int>(n);
    } else if (arg == "--matches") {
      if (!number(1, 1000000, n)) return std::nullopt;
      o.matches = static_cast<int>(n);
    } else if (arg == "--fast-frames") {
      o.fastFrames = true;
    } else if (arg == "--keep") {
      o.keep = true;
    } else if (arg == "--hold-panel10") {
      o.holdOnPanel10 = true;
    } else if (arg == "--discovery") {
      o.discovery = true;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (o.role == Role::Client && (!hostGiven || o.port == 0)) {
    error = "a client needs --host and a --port other than 0";
    return std::nullopt;
  }
  return o;
}

}  // namespace morvane
