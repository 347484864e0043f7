/*
 * Turns the tournament's command line into settings. One table of rows serves both parsing and the
 * help text: each row joins an option's name and description to a callable that stores a value in
 * the TournamentOptions the table was built over. Parsing starts from the defaults, lets the rows
 * overwrite them, and yields either the settings or an error's text.
 */
#include "tools/tournament/TournamentOptions.h"

#include <cstdint>
#include <vector>

#include "tools/CommandLine.h"

namespace morvane::tournament {
namespace {

// The options' table over the settings it fills.
std::vector<tools::OptionRow> Rows(TournamentOptions& o) {
  using tools::StoreNumber;
  // The callables keep references into o, so o must outlive the table. Defaults quoted in the
  // descriptions are plain text and have to be changed together with the structs' initializers.
  return {
      {"--pairings", "LIST",
       "comma-separated a:b, players random, greedy, mobility, L1..L5, P1..P5;\n"
       "\"default\": each level against random, greedy and mobility,\n"
       "and each level against the one below (the default)",
       [&o](std::string_view value) {
         auto list = Pairing::ParseList(value);
         // A list that does not parse leaves the pairings already in o untouched.
         if (list) o.config.pairings = std::move(*list);
         return list.has_value();
       }},
      {"--games", "N", "games per pairing (200)", StoreNumber(o.config.games, 1, 1000000)},
      {"--threads", "N", "games played at once (6)", StoreNumber(o.config.threads, 1, 256)},
      {"--seed", "S", "the seed of every game's randomness (1)",
       StoreNumber<std::uint64_t>(o.config.seed, 0, UINT64_MAX)},
      {"--table-mib", "M", "each engine player's table, MiB (16)",
       [&o](std::string_view value) {
         const auto n = tools::NumberIn<std::size_t>(value, 1, 4096);
         // MiB to bytes: 16 becomes 16777216.
         if (n) o.engine.tableBytes = *n << 20;
         return n.has_value();
       }},
      {"--nodes", "N",
       "stop every search at N nodes with the time budget off, so\n"
       "the engine's games repeat exactly (0: the levels' recipes)",
       StoreNumber<std::int64_t>(o.engine.nodeLimit, 0, INT64_MAX)},
      {"--move-ms", "M",
       "the budget of every level that has one, ms a move (0: the\n"
       "recipes')",
       StoreNumber(o.engine.moveMs, 0, 600000)},
      {"--engine-threads", "N", "threads of each engine player's search (1)",
       StoreNumber(o.engine.threads, 1, 256)},
      {"--program", "PATH",
       "the outside engine of P1..P5 (tools/engine_player, perhaps\n"
       "built from another version)",
       tools::StoreText(o.engine.program)},
  };
}

}  // namespace

std::string TournamentOptions::Usage() {
  TournamentOptions unused;
  return tools::OptionUsage("tournament", Rows(unused));
}

std::variant<TournamentOptions, std::string> TournamentOptions::Parse(int argc,
                                                                      const char* const* argv) {
  TournamentOptions o;
  // Set before parsing, so a --pairings value replaces this list instead of adding to it.
  o.config.pairings = Pairing::Default();
  const tools::ParsedOptions parsed = tools::ParseOptions(argc, argv, Rows(o));
  // Checked before help is copied, so an error wins when both are set.
  if (parsed.error) return *parsed.error;
  o.help = parsed.help;
  return o;
}

}  // namespace morvane::tournament
