#include "tools/tournament/TournamentOptions.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace morvane::tournament {
namespace {

template <typename T>
std::optional<T> Number(std::string_view text, T least, T most) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace

const char* TournamentOptions::Usage() {
  return "usage: tournament [--pairings LIST] [--games N] [--threads N] [--seed S]\n"
         "                  [--table-mib M] [--nodes N] [--move-ms M]\n"
         "                  [--engine-threads N] [--program PATH]\n"
         "  --pairings LIST  comma-separated a:b, players random, greedy, mobility, L1..L5, P1..P5;\n"
         "                   \"default\": each level against random, greedy and mobility,\n"
         "                   and each level against the one below (the default)\n"
         "  --games N        games per pairing (200)\n"
         "  --threads N      games played at once (6)\n"
         "  --seed S         the seed of every game's randomness (1)\n"
         "  --table-mib M    each engine player's table, MiB (16)\n"
         "  --nodes N        stop every search at N nodes with the time budget off, so\n"
         "                   the engine's games repeat exactly (0: the levels' recipes)\n"
         "  --move-ms M      the budget of every level that has one, ms a move (0: the\n"
         "                   recipes')\n"
         "  --engine-threads N  threads of each engine player's search (1)\n"
         "  --program PATH   the outside engine of P1..P5 (tools/engine_player, perhaps\n"
         "                   built from another version)\n";
}

std::variant<TournamentOptions, std::string> TournamentOptions::Parse(int argc,
                                                                      const char* const* argv) {
  TournamentOptions o;
  o.config.pairings = Pairing::Default();
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      o.help = true;
      continue;
    }
    if (i + 1 >= argc) return "unknown option or missing value: " + std::string(name);
    const std::string_view value = argv[++i];
    const std::string bad = "bad value for " + std::string(name) + ": " + std::string(value);
    if (name == "--pairings") {
      auto list = Pairing::ParseList(value);
      if (!list) return bad;
      o.config.pairings = std::move(*list);
    } else if (name == "--games") {
      const auto n = Number<int>(value, 1, 1000000);
      if (!n) return bad;
      o.config.games = *n;
    } else if (name == "--threads") {
      const auto n = Number<int>(value, 1, 256);
      if (!n) return bad;
      o.config.threads = *n;
    } else if (name == "--seed") {
      const auto n = Number<std::uint64_t>(value, 0, UINT64_MAX);
      if (!n) return bad;
      o.config.seed = *n;
    } else if (name == "--table-mib") {
      const auto n = Number<std::size_t>(value, 1, 4096);
      if (!n) return bad;
      o.engine.tableBytes = *n << 20;
    } else if (name == "--nodes") {
      const auto n = Number<std::int64_t>(value, 0, INT64_MAX);
      if (!n) return bad;
      o.engine.nodeLimit = *n;
    } else if (name == "--move-ms") {
      const auto n = Number<int>(value, 0, 600000);
      if (!n) return bad;
      o.engine.moveMs = *n;
    } else if (name == "--engine-threads") {
      const auto n = Number<int>(value, 1, 256);
      if (!n) return bad;
      o.engine.threads = *n;
    } else if (name == "--program") {
      o.engine.program = std::string(value);
    } else {
      return "unknown option: " + std::string(name);
    }
  }
  return o;
}

}  // namespace morvane::tournament
