// morvane-opponent over 127.0.0.1 against the test bot, and its command line.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "game/Cells.h"
#include "game/MatchState.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "morvane/Project.h"
#include "tests/real/BotArgs.h"
#include "tests/real/BotProcess.h"
#include "tests/real/CapturedRun.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Opponent(std::vector<std::string> extra) {
  std::vector<std::string> argv = {MORVANE_OPPONENT};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

// The port from a line "<prefix>...<digits>" of the process's output.
int PortFrom(BotProcess& p, const std::string& pattern) {
  const auto line = p.waitFor(std::regex(pattern), 30s);
  if (!line) return 0;
  std::smatch m;
  std::regex_search(line->text, m, std::regex("([0-9]+)$"));
  return std::stoi(m[1].str());
}

// Replays every match the bot saw with the rules: each move must be legal
// for the player to move, and a pass only when that player has no legal
// cell. A match begins with the first move after the start or after a
// game-set line (the bot applies every move in order, and reports the
// game-set screen right after the move that ends a match). Returns the first
// fault, empty when there is none, and counts the matches and the moves of
// the given player.
std::string CheckEveryMove(const BotProcess& bot, int player, int& matches, int& playerMoves) {
  const std::regex gamesetLine("^gameset ");
  const std::regex moveLine("^moved (\\S\\S) player=([01])");
  MatchState s;
  NullBoardView view;
  bool fresh = true;
  matches = 0;
  playerMoves = 0;
  for (const auto& line : bot.lines()) {
    std::smatch m;
    if (std::regex_search(line.text, gamesetLine)) {
      fresh = true;
      continue;
    }
    if (!std::regex_search(line.text, m, moveLine)) continue;
    const std::string move = m[1].str();
    const int p = std::stoi(m[2].str());
    if (fresh) {
      s = MatchState{};
      s.Selected = Role::Review;
      Rules::SetUpBoard(s);
      s.Turn = static_cast<std::int16_t>(p);
      ++matches;
      fresh = false;
    }
    if (p != s.Turn) return "move " + move + " by player " + std::to_string(p) + " out of turn";
    if (!Rules::IsLegalMove(s, move)) {
      return "illegal move " + move + " by player " + std::to_string(p) + " in match " +
             std::to_string(matches);
    }
    const auto cell = Cells::Parse(move);
    if (!cell) return "unreadable move " + move;
    Rules::ApplyMove(s, view, cell->x, cell->y, p);
    s.Turn = static_cast<std::int16_t>(1 - p);
    if (p == player) ++playerMoves;
  }
  return "";
}

int CountLines(const BotProcess& p, const std::regex& pattern) {
  int n = 0;
  for (const auto& line : p.lines()) n += std::regex_search(line.text, pattern) ? 1 : 0;
  return n;
}

// The milliseconds between each move the opponent applied on the bot's side
// and the bot's move before it, on the monotonic clock both share.
std::vector<double> ReplyGapsMs(const BotProcess& bot, int opponentPlayer) {
  const std::regex sent("^sent \\S\\S t=([0-9]+)$");
  const std::regex moved("^moved \\S\\S player=([01]) t=([0-9]+)$");
  std::vector<double> gaps;
  long long lastOwn = -1;
  for (const auto& line : bot.lines()) {
    std::smatch m;
    if (std::regex_search(line.text, m, sent)) {
      lastOwn = std::stoll(m[1].str());
    } else if (std::regex_search(line.text, m, moved) && std::stoi(m[1].str()) == opponentPlayer &&
               lastOwn >= 0) {
      gaps.push_back(static_cast<double>(std::stoll(m[2].str()) - lastOwn) / 1e6);
      lastOwn = -1;
    }
  }
  return gaps;
}

TEST(Opponent, ServesAMatchAndARematchThenTheNextPeerWhoDisconnectsThenEndsOnSigterm) {
  // No pause beyond the flip: the matches run at the flip's pace.
  BotProcess opponent(Opponent(
      {"--listen", "--port", "0", "--level", "1", "--name", "Cpu", "--pause-ms", "0"}));
  const int port = PortFrom(opponent, "^listening 127\\.0\\.0\\.1 [0-9]+$");
  ASSERT_GT(port, 0);

  // The bot plays blue with fast frames; the opponent's frames are real.
  BotProcess first(BotArgs::client("127.0.0.1", port, {"--fast-frames", "--matches", "2"}));
  ASSERT_EQ(first.wait(300s), 0);
  ASSERT_TRUE(first.waitFor(std::regex("^done matches=2$"), 0s));
  int matches = 0;
  int opponentMoves = 0;
  EXPECT_EQ(CheckEveryMove(first, 0, matches, opponentMoves), "");
  EXPECT_EQ(matches, 2);
  EXPECT_GT(opponentMoves, 20);
  EXPECT_EQ(CountLines(first, std::regex("^gameset ")), 2);
  // Every reply came after the flip animation of the move it answers.
  for (const double gap : ReplyGapsMs(first, 0)) {
    EXPECT_GE(gap, 540.0) << "a reply came sooner than the flip animation";
  }

  // It serves the next peer on the same port; this one leaves mid-match.
  ASSERT_EQ(PortFrom(opponent, "^listening 127\\.0\\.0\\.1 [0-9]+$"), port);
  BotProcess second(
      BotArgs::client("127.0.0.1", port, {"--fast-frames", "--disconnect-after", "3"}));
  ASSERT_EQ(second.wait(120s), 0);
  ASSERT_TRUE(second.waitFor(std::regex("^disconnecting$"), 0s));
  ASSERT_TRUE(second.waitFor(std::regex("^done matches=1$"), 0s));
  EXPECT_EQ(CheckEveryMove(second, 0, matches, opponentMoves), "");

  // And a third finds it listening still.
  ASSERT_EQ(PortFrom(opponent, "^listening 127\\.0\\.0\\.1 [0-9]+$"), port);
  BotProcess third(BotArgs::client("127.0.0.1", port, {"--fast-frames", "--stall-after", "0"}));
  ASSERT_TRUE(third.waitFor(std::regex("^match 1$"), 60s));
  third.signal(SIGKILL);
  third.wait(10s);

  opponent.signal(SIGTERM);
  EXPECT_EQ(opponent.wait(20s), 0);
}

TEST(Opponent, AsClientPlaysAgreesToTheRematchAndExitsWhenTheServerLeaves) {
  BotProcess server(
      BotArgs::server({"--listen", "127.0.0.1", "--port", "0", "--fast-frames", "--matches", "2"}));
  const int port = PortFrom(server, "^listening port=[0-9]+$");
  ASSERT_GT(port, 0);
  BotProcess opponent(Opponent({"--connect", "127.0.0.1", "--port", std::to_string(port), "--level",
                                "2", "--move-ms", "50", "--pause-ms", "0"}));
  ASSERT_EQ(server.wait(300s), 0);
  ASSERT_TRUE(server.waitFor(std::regex("^done matches=2$"), 0s));
  // The server declined a third match: the opponent goes.
  EXPECT_EQ(opponent.wait(30s), 0);
  int matches = 0;
  int opponentMoves = 0;
  EXPECT_EQ(CheckEveryMove(server, 1, matches, opponentMoves), "");
  EXPECT_EQ(matches, 2);
  EXPECT_GT(opponentMoves, 20);
}

TEST(Opponent, AtLevelsOneToFourEachReplyWaitsForTheFlipAndThePauseOnTop) {
  struct Case {
    std::vector<std::string> pause;  // extra options
    double atLeastMs;
  };
  const Case cases[] = {{{}, 540.0 + 500.0}, {{"--pause-ms", "900"}, 540.0 + 900.0}};
  for (const Case& c : cases) {
    std::vector<std::string> options = {"--listen", "--port", "0", "--level", "2"};
    options.insert(options.end(), c.pause.begin(), c.pause.end());
    BotProcess opponent(Opponent(options));
    const int port = PortFrom(opponent, "^listening 127\\.0\\.0\\.1 [0-9]+$");
    ASSERT_GT(port, 0);
    BotProcess bot(BotArgs::client("127.0.0.1", port, {"--fast-frames", "--disconnect-after", "5"}));
    ASSERT_EQ(bot.wait(120s), 0);
    const std::vector<double> gaps = ReplyGapsMs(bot, 0);
    EXPECT_GE(gaps.size(), 3u);
    for (const double gap : gaps) EXPECT_GE(gap, c.atLeastMs) << "a reply came before its pause";
    opponent.signal(SIGTERM);
    EXPECT_EQ(opponent.wait(20s), 0);
  }
}

TEST(Opponent, SigtermInAMatchSendsTheLeaveMessage) {
  BotProcess server(BotArgs::server({"--listen", "127.0.0.1", "--port", "0", "--fast-frames",
                                     "--stall-after", "2", "--hold-panel10"}));
  const int port = PortFrom(server, "^listening port=[0-9]+$");
  ASSERT_GT(port, 0);
  BotProcess opponent(
      Opponent({"--connect", "127.0.0.1", "--port", std::to_string(port), "--level", "1"}));
  ASSERT_TRUE(server.waitFor(std::regex("^stalling$"), 120s));
  opponent.signal(SIGTERM);
  EXPECT_EQ(opponent.wait(20s), 0);
  // "DC" reached the server during its turn: panel 10 came from it, before
  // the close that followed (a bare close would be reported first).
  ASSERT_TRUE(server.waitFor(std::regex("^panel 10$"), 20s));
  const auto& lines = server.lines();
  std::size_t panel = lines.size();
  std::size_t closed = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text == "panel 10" && panel == lines.size()) panel = i;
    if (lines[i].text == "closed" && closed == lines.size()) closed = i;
  }
  EXPECT_LT(panel, closed);
}

// A port held by a listener of this test.
class HeldPort {
 public:
  explicit HeldPort(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    if (listening && ::listen(fd_, 1) != 0) return;
    socklen_t length = sizeof a;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return;
    port_ = ntohs(a.sin_port);
  }
  ~HeldPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A connection that never says who it is.
int ConnectSilently(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

TEST(Opponent, ASilentConnectionIsDroppedAndTheNextPeerIsServed) {
  BotProcess opponent(Opponent({"--listen", "--port", "0", "--level", "1"}));
  const int port = PortFrom(opponent, "^listening 127\\.0\\.0\\.1 [0-9]+$");
  ASSERT_GT(port, 0);
  const int silent = ConnectSilently(port);
  ASSERT_GE(silent, 0);
  ASSERT_EQ(PortFrom(opponent, "^listening 127\\.0\\.0\\.1 [0-9]+$"), port);
  // The opponent closed its end: the silent peer reads the end of the stream.
  char buffer[64];
  ssize_t n = 0;
  std::string heard;
  while ((n = ::read(silent, buffer, sizeof buffer)) > 0) {
    heard.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(n, 0);
  EXPECT_EQ(heard, "ID:Computer\r");
  ::close(silent);

  BotProcess next(BotArgs::client("127.0.0.1", port, {"--fast-frames", "--stall-after", "0"}));
  EXPECT_TRUE(next.waitFor(std::regex("^match 1$"), 60s));
  next.signal(SIGKILL);
  next.wait(10s);
  opponent.signal(SIGTERM);
  EXPECT_EQ(opponent.wait(20s), 0);
}

void ExpectOneLineError(const CapturedRun& run, const std::string& what) {
  ASSERT_TRUE(run.status.has_value()) << what << ": it hung";
  EXPECT_EQ(*run.status, 2) << what;
  ASSERT_FALSE(run.err.empty()) << what;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
  EXPECT_EQ(run.err.rfind("morvane-opponent: ", 0), 0u) << what << ": " << run.err;
}

TEST(Opponent, BadCommandLinesGetOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--level", "0"},
      {"--level", "6"},
      {"--level", "three"},
      {"--port", "70000"},
      {"--port"},
      {"--move-ms", "0"},
      {"--name", "NineChars"},
      {"--name", ""},
      {"--name", "a\rb"},
      {"--bind", "not-an-address"},
      {"--listen", "--connect", "127.0.0.1"},
      {"--connect", "127.0.0.1", "--port", "0"},
      {"--perft", "0"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c) shown += "[" + a + "]";
    ExpectOneLineError(CapturedRun::run(Opponent(c), 20s), shown);
  }
}

TEST(Opponent, ABadNameIsToldWhatIsWrongWithIt) {
  struct Case {
    std::string name;
    std::string told;
  };
  const std::vector<Case> cases = {
      {"NineChars", "1 to 8 characters"},
      {"", "1 to 8 characters"},
      {"Bob\t", "control characters"},
      {"a\rb", "control characters"},
      {"Bob\xff", "UTF-8"},
  };
  for (const Case& c : cases) {
    const CapturedRun run = CapturedRun::run(Opponent({"--name", c.name}), 20s);
    ExpectOneLineError(run, "[" + c.name + "]");
    EXPECT_NE(run.err.find(c.told), std::string::npos) << "[" << c.name << "]: " << run.err;
  }
}

TEST(Opponent, APortInUseGetsOneLineAndStatusTwo) {
  const HeldPort listening(true);
  ASSERT_GT(listening.port(), 0);
  const CapturedRun inUse =
      CapturedRun::run(Opponent({"--listen", "--port", std::to_string(listening.port())}), 30s);
  ExpectOneLineError(inUse, "port in use");
  EXPECT_NE(inUse.err.find(std::to_string(listening.port())), std::string::npos) << inUse.err;
}

// A listener whose queue of connections not yet accepted is full: the
// system drops every further request unanswered, so a connect to it times
// out.
class FullListener {
 public:
  FullListener() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 0) != 0) {
      return;
    }
    socklen_t length = sizeof a;
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return;
    const int port = ntohs(a.sin_port);
    // A queue of length 0 holds one connection.
    queued_ = ConnectSilently(port);
    if (queued_ >= 0) port_ = port;
  }
  ~FullListener() {
    if (queued_ >= 0) ::close(queued_);
    if (listener_ >= 0) ::close(listener_);
  }
  FullListener(const FullListener&) = delete;
  FullListener& operator=(const FullListener&) = delete;
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int queued_ = -1;
  int port_ = 0;
};

// Whether this process may make a network namespace of its own.
bool CanMakeNetworkNamespace() {
  const CapturedRun run = CapturedRun::run({"unshare", "--net", "true"}, 20s);
  return run.status == 0;
}

TEST(Opponent, AFailedConnectNamesItsReason) {
  // Bound but not listening: a connect there is refused.
  const HeldPort closed(false);
  ASSERT_GT(closed.port(), 0);
  const FullListener full;
  ASSERT_GT(full.port(), 0);
  struct Case {
    std::vector<std::string> argv;
    std::string reason;
  };
  std::vector<Case> cases = {
      {Opponent({"--connect", "127.0.0.1", "--port", std::to_string(closed.port())}),
       "connection refused"},
      {Opponent({"--connect=127.0.0.1", "--port=" + std::to_string(full.port())}), "timed out"},
      // Started without the socket it was told of.
      {Opponent({"--socket-fd", "9"}), "descriptor 9 is not a connected stream socket"},
  };
  if (CanMakeNetworkNamespace()) {
    // A namespace of its own whose loopback is down: no route to anything.
    std::vector<std::string> argv = {"unshare", "--net"};
    const auto rest = Opponent({"--connect", "127.0.0.1", "--port", "1113"});
    argv.insert(argv.end(), rest.begin(), rest.end());
    cases.push_back({argv, "no route to the host"});
  } else {
    std::fprintf(stderr, "no network namespace here: the case without a route is left out\n");
  }
  for (const Case& c : cases) {
    const CapturedRun run = CapturedRun::run(c.argv, 60s);
    ExpectOneLineError(run, c.reason);
    EXPECT_NE(run.err.find("cannot connect to "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": " + c.reason + "\n"), std::string::npos) << run.err;
  }
}

TEST(Opponent, PerftPrintsOneLinePerDepthAgreeingWithTheRules) {
  const CapturedRun run = CapturedRun::run(Opponent({"--perft", "4"}), 60s);
  ASSERT_EQ(run.status, 0);
  // The slow rules count the same leaves.
  std::string expected;
  for (int d = 1; d <= 4; ++d) {
    std::function<long long(MatchState, int)> perft = [&](MatchState s, int depth) -> long long {
      if (depth == 0 || s.Mode != Mode::Board) return 1;
      NullBoardView view;
      Rules::FindLegalMoves(s);
      std::vector<CellPos> moves;
      for (int x = 1; x <= 11; ++x) {
        for (int y = 2; y <= 22; ++y) {
          if (s.LegalMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
            moves.push_back({x, y});
          }
        }
      }
      if (moves.empty()) moves.push_back({0, 0});
      long long n = 0;
      for (const CellPos c : moves) {
        MatchState next = s;
        Rules::ApplyMove(next, view, c.x, c.y, next.Turn);
        if (next.Mode == Mode::Board) next.Turn = static_cast<std::int16_t>(1 - next.Turn);
        n += perft(next, depth - 1);
      }
      return n;
    };
    MatchState start;
    start.Selected = Role::Review;
    start.Turn = 0;
    Rules::SetUpBoard(start);
    start.Mode = Mode::Board;
    expected += "perft " + std::to_string(d) + " " + std::to_string(perft(start, d)) + "\n";
  }
  EXPECT_EQ(run.out, expected);
}

TEST(Opponent, HelpAndVersionGoToStandardOutput) {
  const CapturedRun help = CapturedRun::run(Opponent({"--help"}), 20s);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--connect <ADDRESS>"), std::string::npos);
  EXPECT_NE(help.out.find("--listen --bind 0.0.0.0"), std::string::npos);
  EXPECT_TRUE(help.err.empty());
  const CapturedRun shortHelp = CapturedRun::run(Opponent({"-h"}), 20s);
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  const CapturedRun version = CapturedRun::run(Opponent({"--version"}), 20s);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("morvane-opponent ") + kVersion + "\n");
}

}  // namespace
}  // namespace morvane
