// Discovery through real Avahi daemons: one in each of two network
// namespaces joined by a veth pair, each on a system bus of its own. A
// hosting bot window is found by a browsing program of the other namespace
// with its name, port and version, and goes when the hosting ends.

#include <gtest/gtest.h>

#include <signal.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "morvane/Project.h"
#include "tests/real/BotArgs.h"
#include "tests/real/BotProcess.h"
#include "tests/real/CapturedRun.h"
#include "tests/real/NamespaceAvahi.h"
#include "tests/real/NetnsPair.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

std::string quoted(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\#])"), R"(\$&)");
}

std::regex found(const std::string& name, const std::string& address) {
  return std::regex("^found\t" + quoted(name) + "\t" + quoted(address) + "\t1113\t" +
                    quoted(kVersion) + "$");
}

std::regex lost(const std::string& name) { return std::regex("^lost\t" + quoted(name) + "$"); }

// The names the probe lists now, each with its address, from every line it
// printed: a found adds or moves a name, a lost takes it away.
std::map<std::string, std::string> listed(const BotProcess& probe) {
  std::map<std::string, std::string> names;
  static const std::regex foundLine("^found\t([^\t]*)\t([^\t]*)\t.*$");
  static const std::regex lostLine("^lost\t(.*)$");
  std::smatch match;
  for (const auto& line : probe.lines()) {
    if (std::regex_match(line.text, match, foundLine)) names[match[1]] = match[2];
    if (std::regex_match(line.text, match, lostLine)) names.erase(match[1]);
  }
  return names;
}

struct Twins {
  std::string atA;
  std::string atB;
};

// Waits until the probe lists one game at each address under the two names
// given, in either order: which of two games of one name takes the
// alternative is the network's choice (the one that was there first keeps
// the name only when it answers the newcomer's probes in time).
std::optional<Twins> waitForTwins(BotProcess& probe, const std::string& name,
                                  const std::string& alternative,
                                  std::chrono::seconds timeout) {
  const auto deadline = BotProcess::Clock::now() + timeout;
  static const std::regex anyLine(".*");
  while (true) {
    const auto names = listed(probe);
    if (names.size() == 2 && names.count(name) == 1 && names.count(alternative) == 1) {
      const auto& first = names.at(name);
      const auto& second = names.at(alternative);
      if (first == NetnsPair::AddressA && second == NetnsPair::AddressB) return Twins{name, alternative};
      if (first == NetnsPair::AddressB && second == NetnsPair::AddressA) return Twins{alternative, name};
    }
    const auto left = deadline - BotProcess::Clock::now();
    if (left <= BotProcess::Clock::duration::zero()) return std::nullopt;
    probe.waitFor(anyLine, std::min<std::chrono::milliseconds>(
                               500ms, std::chrono::duration_cast<std::chrono::milliseconds>(left)));
  }
}

// What the probe printed, for a failure's message.
std::string seen(const BotProcess& probe) {
  std::string text;
  for (const auto& line : probe.lines()) text += "\n  " + line.text;
  return text;
}

TEST(Discovery, AWaitingWindowIsFoundAcrossTheLinkAndGoesWhenItsMatchStarts) {
  if (const auto why = NetnsPair::unavailable()) GTEST_SKIP() << *why;
  if (const auto why = NamespaceAvahi::unavailable()) GTEST_SKIP() << *why;
  NetnsPair net;
  NamespaceAvahi avahiA(net.a(), "morvane-test-a", "veth0");
  NamespaceAvahi avahiB(net.b(), "morvane-test-b", "veth1");

  BotProcess probe(avahiB.inside({MORVANE_PROBE}));
  ASSERT_TRUE(probe.waitFor(std::regex("^browsing$"), 20s));

  BotProcess server(avahiA.inside(BotArgs::server({"--port", "1113", "--discovery"})));
  const auto listening = server.waitFor(std::regex("^listening port=1113$"), 20s);
  ASSERT_TRUE(listening);
  const auto seenFirst = probe.waitFor(found("Ann", NetnsPair::AddressA), 60s);
  ASSERT_TRUE(seenFirst) << "the waiting window was not found; the probe saw:" << seen(probe);
  std::printf("[ figure ] listening to found across the link: %.2f s\n",
              std::chrono::duration<double>(seenFirst->time - listening->time).count());

  // The server's daemon ends and comes back: the window announces its game
  // to the new one.
  avahiA.restartDaemon();
  ASSERT_TRUE(probe.waitFor(lost("Ann"), 60s))
      << "the entry stayed while its daemon was gone; the probe saw:" << seen(probe);
  ASSERT_TRUE(probe.waitFor(found("Ann", NetnsPair::AddressA), 60s))
      << "the window did not announce again to the new daemon; the probe saw:" << seen(probe);
  // The browsing side's daemon too: the browse starts again on the new one.
  avahiB.restartDaemon();
  ASSERT_TRUE(probe.waitFor(lost("Ann"), 60s))
      << "the browse did not end with its daemon; the probe saw:" << seen(probe);
  ASSERT_TRUE(probe.waitFor(found("Ann", NetnsPair::AddressA), 60s))
      << "the browse did not start again on the new daemon; the probe saw:" << seen(probe);

  // Another game of the same name, on the other machine: the two stand side
  // by side, one of them under the usual alternative.
  BotProcess twin(avahiB.inside({MORVANE_PROBE, "--announce", "Ann"}));
  const auto twins = waitForTwins(probe, "Ann", "Ann #2", 60s);
  ASSERT_TRUE(twins) << "the two games did not stand as \"Ann\" and \"Ann #2\"; the probe saw:"
                     << seen(probe);
  probe.skipRead();

  // A client connects and the match starts, the client then sitting on its
  // first turn: the server no longer waits, and its entry goes while it
  // runs.
  BotProcess client(avahiB.inside(
      BotArgs::client(NetnsPair::AddressA, 1113, {"--fast-frames", "--stall-after", "0"})));
  const auto accepted = server.waitFor(std::regex("^panel 3$"), 30s);
  const auto gone = probe.waitFor(lost(twins->atA), 30s);
  ASSERT_TRUE(gone) << "the entry stayed after the match began; the probe saw:" << seen(probe);
  if (accepted) {
    std::printf("[ figure ] the server's question to the entry gone across the link: %.2f s\n",
                std::chrono::duration<double>(gone->time - accepted->time).count());
  }
  EXPECT_FALSE(server.wait(0ms)) << "the server ended: its entry went with it";

  // A program that dies takes its entry with it.
  twin.signal(SIGKILL);
  ASSERT_TRUE(twin.wait(5s));
  ASSERT_TRUE(probe.waitFor(lost(twins->atB), 60s))
      << "a dead program's entry stayed; the probe saw:" << seen(probe);
}

// No system bus at all: discovery says once that it is off, and nothing
// else; announcing and browsing go on doing nothing.
TEST(Discovery, WithoutABusItIsOffInOneLine) {
  const std::string nowhere =
      "unix:path=" + (std::filesystem::temp_directory_path() /
                      ("morvane-no-bus-" + std::to_string(::getpid())) / "bus")
                         .string();
  const CapturedRun run = CapturedRun::run(
      {"env", "DBUS_SYSTEM_BUS_ADDRESS=" + nowhere, MORVANE_PROBE, "--announce", "Ann"}, 2s);
  EXPECT_FALSE(run.status) << "the probe ended by itself: " << run.err;
  EXPECT_EQ(run.out, "browsing\n");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.rfind("Discovery of games on the local network is off: ", 0), 0U) << run.err;
}

}  // namespace
}  // namespace morvane
