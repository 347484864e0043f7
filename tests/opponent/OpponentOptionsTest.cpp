// The computer player's command line: each option in its two forms, the
// checks of its values, and help and version before anything else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opponent/OpponentOptions.h"
#include "platform/Socket.h"

namespace morvane {
namespace {

using Args = std::vector<std::string>;

// Brackets around each argument make an empty one or a stray blank visible in a failure message:
// {"--name", "a=b"} reads [--name][a=b], and a line without arguments reads as empty text.
std::string Shown(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += "[" + a + "]";
  return text;
}

// What a command line means, as the fields that tell the cases apart.
struct Meaning {
  // The initial values are what an empty command line must mean, so a row in the tests names just
  // the fields its options change. Designated initializers have to follow the declaration order,
  // so moving a field here can stop a row such as {.role = R::Connect, .port = 4000} from
  // compiling.
  OpponentOptions::Action action = OpponentOptions::Action::Play;
  OpponentOptions::Role role = OpponentOptions::Role::Listen;
  std::string address = "127.0.0.1";
  // Rows that pass --port 1113 leave this field out, so they hold as long as MatchPort is 1113.
  int port = MatchPort;
  std::string name = "Computer";
  int level = 3;
  int moveMs = 0;
  // 2 MiB, which the rows for levels 1 to 4 expect when no --table-mib is given. Level 5 without
  // that option is expected to take 64 MiB.
  std::size_t tableBytes = std::size_t{2} << 20;
  int threadsOn8Cores = 1;  // the search's threads on a machine of 8 cores
  int pauseMs = 500;
  std::string resume = "";
  int perftDepth = 0;
  // Stays -1 when no --socket-fd is given.
  int socketFd = -1;
  std::string analyse = "";
  // Both ends of the range are tested: 0 and 84 parse, while -1 and 85 are refused.
  int exactEmpties = 20;
  OpponentOptions::Starter starter = OpponentOptions::Starter::Random;
  // Stays -1 while nothing settles who starts. Starter::Peer goes with 1 and Starter::Own with 0,
  // unless a resumed record decides: --starter computer with --resume 1 is expected to give 1, not
  // 0.
  int starterCoin = -1;
};

// Parses one line and compares the result with a full Meaning, so an option that disturbs a field
// it should leave alone fails too. The ASSERT guards the dereferences below it. Its failure leaves
// this helper but not the calling test, so the remaining rows still run.
void ExpectMeans(const Args& args, const Meaning& m) {
  std::string error;
  const auto o = OpponentOptions::parse(args, error);
  ASSERT_TRUE(o.has_value()) << Shown(args) << ": " << error;
  EXPECT_EQ(o->action, m.action) << Shown(args);
  EXPECT_EQ(o->role, m.role) << Shown(args);
  EXPECT_EQ(o->address, m.address) << Shown(args);
  EXPECT_EQ(o->port, m.port) << Shown(args);
  EXPECT_EQ(o->name, m.name) << Shown(args);
  EXPECT_EQ(o->level, m.level) << Shown(args);
  EXPECT_EQ(o->moveMs, m.moveMs) << Shown(args);
  // The table size, the thread count and the starter's coin are read through methods, because they
  // depend on several options together, such as the level and an explicit --table-mib.
  EXPECT_EQ(o->tableBytes(), m.tableBytes) << Shown(args);
  // The number of cores is passed in as 8, so the expected thread count does not vary with the
  // machine that runs the test.
  EXPECT_EQ(o->searchThreads(8), m.threadsOn8Cores) << Shown(args);
  EXPECT_EQ(o->perftDepth, m.perftDepth) << Shown(args);
  EXPECT_EQ(o->pauseMs, m.pauseMs) << Shown(args);
  EXPECT_EQ(o->resume, m.resume) << Shown(args);
  EXPECT_EQ(o->socketFd, m.socketFd) << Shown(args);
  EXPECT_EQ(o->analyse, m.analyse) << Shown(args);
  EXPECT_EQ(o->exactEmpties, m.exactEmpties) << Shown(args);
  EXPECT_EQ(o->starter, m.starter) << Shown(args);
  EXPECT_EQ(o->starterCoin(), m.starterCoin) << Shown(args);
}

// Each row is parsed twice, once per form, against one shared meaning. That makes the two forms
// agree with each other as well as with the expected values.
TEST(OpponentOptions, EveryValueOptionMeansTheSameWithASpaceOrAnEqualsSign) {
  using A = OpponentOptions::Action;
  using R = OpponentOptions::Role;
  using S = OpponentOptions::Starter;
  // The two argument lists must carry the same options in the same order, since they share one
  // meaning and a later value replaces an earlier one.
  struct Case {
    Args spaced;
    Args joined;
    Meaning meaning;
  };
  // Some rows pin how options combine. Level 5 alone gives 64 MiB and 4 threads on 8 cores; adding
  // --table-mib 16 changes the table and keeps the 4 threads, and adding --threads 1 keeps the 64
  // MiB. --socket-fd by itself turns the role to Connect, but together with --listen the role
  // stays Listen. In --name=a=b the split is at the first equals sign, so the name is a=b.
  const std::vector<Case> cases = {
      {{}, {}, {}},
      {{"--level", "1"}, {"--level=1"}, {.level = 1}},
      {{"--level", "5"},
       {"--level=5"},
       {.level = 5, .tableBytes = std::size_t{64} << 20, .threadsOn8Cores = 4}},
      {{"--port", "0"}, {"--port=0"}, {.port = 0}},
      {{"--listen", "--bind", "0.0.0.0", "--port", "1113"},
       {"--listen", "--bind=0.0.0.0", "--port=1113"},
       {.address = "0.0.0.0"}},
      {{"--bind", "::1"}, {"--bind=::1"}, {.address = "::1"}},
      {{"--connect", "127.0.0.1", "--port", "4000"},
       {"--connect=127.0.0.1", "--port=4000"},
       {.role = R::Connect, .port = 4000}},
      {{"--connect", "example.local", "--port", "1113"},
       {"--connect=example.local", "--port=1113"},
       {.role = R::Connect, .address = "example.local"}},
      {{"--name", "Cpu"}, {"--name=Cpu"}, {.name = "Cpu"}},
      {{"--name", "コンピュータ"}, {"--name=コンピュータ"}, {.name = "コンピュータ"}},
      {{"--name", "a=b"}, {"--name=a=b"}, {.name = "a=b"}},
      {{"--move-ms", "50"}, {"--move-ms=50"}, {.moveMs = 50}},
      {{"--table-mib", "8"}, {"--table-mib=8"}, {.tableBytes = std::size_t{8} << 20}},
      {{"--level", "5", "--table-mib", "16"},
       {"--level=5", "--table-mib=16"},
       {.level = 5, .tableBytes = std::size_t{16} << 20, .threadsOn8Cores = 4}},
      {{"--perft", "3"}, {"--perft=3"}, {.action = A::Perft, .perftDepth = 3}},
      {{"--threads", "3"}, {"--threads=3"}, {.threadsOn8Cores = 3}},
      {{"--level", "5", "--threads", "1"},
       {"--level=5", "--threads=1"},
       {.level = 5, .tableBytes = std::size_t{64} << 20, .threadsOn8Cores = 1}},
      {{"--socket-fd", "5", "--level", "2"},
       {"--socket-fd=5", "--level=2"},
       {.role = R::Connect, .level = 2, .socketFd = 5}},
      // Serving the one peer at the end it was started with, who starts as
      // told; a resumed record keeps its own starter.
      {{"--listen", "--socket-fd", "5", "--starter", "me"},
       {"--listen", "--socket-fd=5", "--starter=me"},
       {.socketFd = 5, .starter = S::Peer, .starterCoin = 1}},
      {{"--starter", "computer"}, {"--starter=computer"}, {.starter = S::Own, .starterCoin = 0}},
      {{"--starter", "random"}, {"--starter=random"}, {}},
      {{"--starter", "computer", "--resume", "1"},
       {"--starter=computer", "--resume=1"},
       {.resume = "1", .starter = S::Own, .starterCoin = 1}},
      {{"--starter", "me", "--resume", "0GIEI"},
       {"--starter=me", "--resume=0GIEI"},
       {.resume = "0GIEI", .starter = S::Peer, .starterCoin = 0}},
      {{"--analyse", "0FH"}, {"--analyse=0FH"}, {.action = A::Analyse, .analyse = "0FH"}},
      {{"--analyse", "m.txt", "--exact-empties", "0"},
       {"--analyse=m.txt", "--exact-empties=0"},
       {.action = A::Analyse, .analyse = "m.txt", .exactEmpties = 0}},
      {{"--analyse", "1", "--exact-empties", "84"},
       {"--analyse=1", "--exact-empties=84"},
       {.action = A::Analyse, .analyse = "1", .exactEmpties = 84}},
      // A value given twice: the last one counts.
      {{"--level", "2", "--level", "4"}, {"--level=2", "--level=4"}, {.level = 4}},
      {{"--pause-ms", "0"}, {"--pause-ms=0"}, {.pauseMs = 0}},
      {{"--pause-ms", "1200"}, {"--pause-ms=1200"}, {.pauseMs = 1200}},
      {{"--resume", "1"}, {"--resume=1"}, {.resume = "1", .starterCoin = 1}},
      // Red's and blue's first moves from the start.
      {{"--resume", "0GIEI"}, {"--resume=0GIEI"}, {.resume = "0GIEI", .starterCoin = 0}},
  };
  // A failure prints the arguments through Shown, which tells which row and which of its two forms
  // went wrong.
  for (const Case& c : cases) {
    ExpectMeans(c.spaced, c.meaning);
    ExpectMeans(c.joined, c.meaning);
  }
}

// Just the action is compared, since help and version make the other fields irrelevant. The row
// with --listen, --connect and -h matters most: without -h the same pair is refused as exclusive
// in the next test, so the request for help has to win over that check.
TEST(OpponentOptions, HelpAndVersionWinOverEverythingElseInAValidLine) {
  using A = OpponentOptions::Action;
  const std::vector<std::pair<Args, A>> cases = {
      {{"-h"}, A::Help},
      {{"--help"}, A::Help},
      {{"--level=2", "--help"}, A::Help},
      {{"--listen", "--connect", "127.0.0.1", "-h"}, A::Help},
      {{"--version"}, A::Version},
      {{"--perft", "2", "--version"}, A::Version},
  };
  for (const auto& [args, action] : cases) {
    std::string error;
    const auto o = OpponentOptions::parse(args, error);
    // Here the ASSERT stands in the test body itself, so the first row that fails to parse ends
    // the whole test.
    ASSERT_TRUE(o.has_value()) << Shown(args) << ": " << error;
    EXPECT_EQ(o->action, action) << Shown(args);
  }
}

// A refused line must give an empty result and an error of a single line that contains a telling
// fragment. The fragments leave the rest of the wording free to change.
TEST(OpponentOptions, ABadLineIsToldInOneLineNamingWhatIsWrong) {
  struct Case {
    Args args;
    // Searched for anywhere in the error, with upper and lower case kept apart.
    std::string told;
  };
  // Many rows sit just outside a range: levels 0 and 6 around 1 to 5, 257 threads, a pause of
  // 10001 ms, a name of nine characters where eight are allowed. Others depend on their company:
  // port 0 parses when listening but is refused with --connect. The byte \xff cannot occur in
  // UTF-8, so it tests the encoding check apart from the length check.
  const std::vector<Case> cases = {
      {{"--bogus"}, "bogus"},
      {{"-x"}, "x"},
      {{"stray"}, "stray"},
      {{"--level", "0"}, "level"},
      {{"--level=6"}, "level"},
      {{"--level", "three"}, "three"},
      {{"--level="}, "level"},
      {{"--level"}, "--level"},
      {{"--port", "70000"}, "--port"},
      {{"--port=-1"}, "--port"},
      {{"--port"}, "--port"},
      {{"--move-ms", "0"}, "--move-ms"},
      {{"--table-mib", "0"}, "--table-mib"},
      {{"--table-mib=99999"}, "--table-mib"},
      {{"--perft", "0"}, "--perft"},
      {{"--threads", "0"}, "--threads"},
      {{"--threads=257"}, "--threads"},
      {{"--pause-ms", "-1"}, "--pause-ms"},
      {{"--pause-ms=10001"}, "--pause-ms"},
      // Not a record, a cell that holds a disc, a move past a broken one.
      {{"--resume", "x"}, "--resume"},
      {{"--resume", "0FJ"}, "--resume"},
      {{"--resume=0FPZZ"}, "--resume"},
      {{"--resume="}, "--resume"},
      {{"--listen=yes"}, "listen"},
      {{"--name", "NineChars"}, "1 to 8 characters"},
      {{"--name="}, "1 to 8 characters"},
      {{"--name", "Bob\t"}, "control characters"},
      {{"--name=a\rb"}, "control characters"},
      {{"--name", "Bob\xff"}, "UTF-8"},
      {{"--name=Bob\xff"}, "UTF-8"},
      {{"--bind", "not-an-address"}, "--bind"},
      {{"--bind=256.0.0.1"}, "--bind"},
      {{"--listen", "--connect", "127.0.0.1"}, "exclude"},
      {{"--connect", "127.0.0.1", "--bind", "127.0.0.1"}, "--bind"},
      {{"--connect", "127.0.0.1", "--port", "0"}, "--connect"},
      {{"--connect="}, "--connect"},
      {{"--socket-fd", "2"}, "--socket-fd"},
      {{"--socket-fd=x"}, "--socket-fd"},
      {{"--starter", "Me"}, "--starter"},
      {{"--starter="}, "--starter"},
      {{"--socket-fd=5", "--connect", "127.0.0.1"}, "--socket-fd excludes"},
      {{"--socket-fd=5", "--bind", "127.0.0.1"}, "--socket-fd excludes"},
      {{"--analyse="}, "--analyse"},
      {{"--analyse"}, "--analyse"},
      {{"--analyse", "0", "--exact-empties", "85"}, "--exact-empties"},
      {{"--analyse", "0", "--exact-empties=-1"}, "--exact-empties"},
      {{"--analyse", "0", "--exact-empties", "x"}, "--exact-empties"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = OpponentOptions::parse(c.args, error);
    // An EXPECT and not an ASSERT, so the error text is still checked and printed when a bad line
    // was accepted.
    EXPECT_FALSE(o.has_value()) << Shown(c.args);
    EXPECT_NE(error.find(c.told), std::string::npos) << Shown(c.args) << ": " << error;
    // The message has to fit one line, so even a trailing line break fails.
    EXPECT_EQ(error.find('\n'), std::string::npos) << Shown(c.args) << ": " << error;
  }
}

// The help is checked by fragments, so its layout and explanations can change freely while the LAN
// example, the port and the listed options must stay.
TEST(OpponentOptions, TheHelpTellsHowToHostOnALanAndNamesEveryOption) {
  const std::string help = OpponentOptions::usage();
  // Searching backwards from position 0 can match at the very start only, so this is a test for
  // how the text begins.
  EXPECT_EQ(help.rfind("Usage: morvane-opponent", 0), 0u) << help;
  EXPECT_NE(help.find("--listen --bind 0.0.0.0"), std::string::npos) << help;
  EXPECT_NE(help.find("port 1113"), std::string::npos) << help;
  // Options that take a value are looked for together with their placeholder, so renaming <PORT>
  // in the help means changing this list as well.
  for (const char* option : {"--listen", "--bind <ADDRESS>", "--connect <ADDRESS>",
                             "--port <PORT>", "--name <NAME>", "--level <N>", "--move-ms <MS>",
                             "--table-mib <MIB>", "--threads <N>", "--perft <DEPTH>",
                             "--socket-fd <FD>", "-h, --help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace morvane
