// Two bot processes over 127.0.0.1 with the real socket.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/real/BotArgs.h"
#include "tests/real/BotProcess.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// The server on a port of the system's choosing, on loopback only.
int ListeningPort(BotProcess& server) {
  // A timeout of 20 seconds yields 0, which is no port anybody can listen on, so the callers'
  // ASSERT_GT stops the test before a client is started.
  const auto line = server.waitFor(std::regex("^listening port=([0-9]+)$"), 20s);
  if (!line) return 0;
  std::smatch m;
  // The sub-matches in m point into line->text, so line has to live until the digits are copied
  // out.
  std::regex_search(line->text, m, std::regex("port=([0-9]+)"));
  return std::stoi(m[1].str());
}

// Reduces each "moved" line to cell and player: "moved xy player=1 t=5" becomes "xy1". The time is
// left out because each process stamps its own, and two equal games would otherwise compare as
// different.
std::vector<std::string> Moves(const BotProcess& bot) {
  std::vector<std::string> moves;
  const std::regex move("^moved (\\S\\S) player=([01])");
  for (const auto& line : bot.lines()) {
    std::smatch m;
    if (std::regex_search(line.text, m, move)) moves.push_back(m[1].str() + m[2].str());
  }
  return moves;
}

std::vector<std::string> Matching(const BotProcess& bot, const std::regex& pattern) {
  std::vector<std::string> found;
  for (const auto& line : bot.lines()) {
    if (std::regex_search(line.text, pattern)) found.push_back(line.text);
  }
  return found;
}

// The bots get different seeds, yet each side logs both players' moves, so equal lists show that
// every move arrived, in order and for the right player.
TEST(RealSocket, TwoBotsPlayAMatchAndARematchAndAgreeOnEveryMove) {
  BotProcess server(BotArgs::server(
      {"--listen", "127.0.0.1", "--port", "0", "--fast-frames", "--matches", "2", "--seed", "3"}));
  const int port = ListeningPort(server);
  ASSERT_GT(port, 0);
  BotProcess client(
      BotArgs::client("127.0.0.1", port, {"--fast-frames", "--matches", "2", "--seed", "11"}));
  // The client's wait covers both matches and is therefore long; the server then has only its own
  // ending left.
  ASSERT_EQ(client.wait(120s), 0);
  ASSERT_EQ(server.wait(20s), 0);

  // Both processes have ended by now, so no time is allowed for further output.
  ASSERT_TRUE(server.waitFor(std::regex("^done matches=2$"), 0s));
  ASSERT_TRUE(client.waitFor(std::regex("^done matches=2$"), 0s));
  const auto serverMoves = Moves(server);
  // Without a lower bound two empty lists would pass as agreement.
  EXPECT_GT(serverMoves.size(), 20u);
  EXPECT_EQ(serverMoves, Moves(client));

  const std::regex gameSet("^gameset ");
  const auto serverResults = Matching(server, gameSet);
  const auto clientResults = Matching(client, gameSet);
  ASSERT_EQ(serverResults.size(), 2u);
  ASSERT_EQ(clientResults.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Each side words the result from its own view, so the server's "You Win" must be the client's
    // "You Lose" with the same disc counts. A line with neither phrase must be equal on both
    // sides.
    std::string mirrored = serverResults[i];
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"You Win", "You Lose"}, {"You Lose", "You Win"}}) {
      // The search runs on the server's untouched line and stops at the first hit, so the second
      // pair cannot turn the swapped words back.
      const auto at = serverResults[i].find(from);
      if (at != std::string::npos) {
        mirrored = serverResults[i];
        mirrored.replace(at, from.size(), to);
        break;
      }
    }
    EXPECT_EQ(clientResults[i], mirrored) << "server: " << serverResults[i];
  }
  // The server asked only once the client's name and address had come.
  EXPECT_FALSE(Matching(server, std::regex("^panel 3$")).empty());
  EXPECT_FALSE(Matching(client, std::regex("^panel 8$")).empty());
}

// One run of the test below: name becomes the suffix of the test's name, killServer picks the
// process that dies.
struct KillCase {
  const char* name;
  bool killServer;
};

class KilledOnItsTurn : public ::testing::TestWithParam<KillCase> {};

// The peer whose turn it is vanishes (SIGKILL: no "DC", the system closes
// its end); the survivor, waiting, is told by the socket's close event.
TEST_P(KilledOnItsTurn, TheSurvivorShowsPanel10) {
  const bool killServer = GetParam().killServer;
  // After three own moves the victim prints "stalling" on its next turn and does not move, so the
  // turn is still its own when the signal comes.
  const std::vector<std::string> victim = {"--think", "50", "--stall-after", "3"};
  const std::vector<std::string> survivor = {"--think", "50"};
  // The server has to start first in both cases, because the client needs its port; only the
  // arguments change sides.
  BotProcess server(BotArgs::server([&] {
    std::vector<std::string> a = {"--listen", "127.0.0.1", "--port", "0"};
    const auto& role = killServer ? victim : survivor;
    a.insert(a.end(), role.begin(), role.end());
    return a;
  }()));
  const int port = ListeningPort(server);
  ASSERT_GT(port, 0);
  BotProcess client(BotArgs::client("127.0.0.1", port, killServer ? survivor : victim));
  BotProcess& dying = killServer ? server : client;
  BotProcess& staying = killServer ? client : server;

  ASSERT_TRUE(dying.waitFor(std::regex("^stalling$"), 60s));
  // The survivor has seen the victim's last move and waits for the next.
  staying.poll();
  staying.skipRead();
  // A finished match would make this a different case: the kill must fall in the middle of play.
  ASSERT_TRUE(Matching(staying, std::regex("^gameset ")).empty());
  // Taken before the signal, so the printed figure includes the delivery of the signal and the
  // system's closing of the socket.
  const auto killed = BotProcess::Clock::now();
  dying.signal(SIGKILL);
  // A death by signal is expected in the shell's form, 128 plus the signal number: 128 + 9 = 137.
  EXPECT_EQ(dying.wait(10s), 128 + SIGKILL);

  // The waits follow the order of the output: tcpSocket_Close prints "closed" before the base
  // class reacts, and ShowDialog prints the state before "panel 10".
  ASSERT_TRUE(staying.waitFor(std::regex("^closed$"), 5s));
  ASSERT_TRUE(staying.waitFor(std::regex("^beep$"), 5s));
  ASSERT_TRUE(staying.waitFor(std::regex("^state dlg=10 mode=[0-9] turn=3$"), 5s));
  const auto panel = staying.waitFor(std::regex("^panel 10$"), 5s);
  ASSERT_TRUE(panel);
  std::printf("[ figure ] SIGKILL of the %s to panel 10 on the %s: %.1f ms\n",
              killServer ? "server" : "client", killServer ? "client" : "server",
              std::chrono::duration<double, std::milli>(panel->time - killed).count());
  // Its OK leads back to the menu, where the script ends.
  EXPECT_EQ(staying.wait(20s), 0);
  // The count is of matches started, so the one cut short by the kill is included.
  EXPECT_TRUE(staying.waitFor(std::regex("^done matches=1$"), 0s));
}

// The cases run as RealSocket/KilledOnItsTurn.TheSurvivorShowsPanel10/Server and the same with
// /Client.
INSTANTIATE_TEST_SUITE_P(RealSocket, KilledOnItsTurn,
                         ::testing::Values(KillCase{"Server", true}, KillCase{"Client", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
