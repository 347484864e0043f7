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

  // Another game of the same name, on the other machine, stands beside it
  // under the usual alternative.
  BotProcess twin(avahiB.inside({MORVANE_PROBE, "--announce", "Ann"}));
  ASSERT_TRUE(probe.waitFor(found("Ann #2", NetnsPair::AddressB), 60s))
      << "the twin did not get the alternative name; the probe saw:" << seen(probe);

  // A client connects and the match starts, the client then sitting on its
  // first turn: the server no longer waits, and its entry goes while it
  // runs.
  BotProcess client(avahiB.inside(
      BotArgs::client(NetnsPair::AddressA, 1113, {"--fast-frames", "--stall-after", "0"})));
  const auto accepted = server.waitFor(std::regex("^panel 3$"), 30s);
  const auto gone = probe.waitFor(lost("Ann"), 30s);
  ASSERT_TRUE(gone) << "the entry stayed after the match began; the probe saw:" << seen(probe);
  if (accepted) {
    std::printf("[ figure ] the server's question to the entry gone across the link: %.2f s\n",
                std::chrono::duration<double>(gone->time - accepted->time).count());
  }
  EXPECT_FALSE(server.wait(0ms)) << "the server ended: its entry went with it";

  // A program that dies takes its entry with it.
  twin.signal(SIGKILL);
  ASSERT_TRUE(twin.wait(5s));
  ASSERT_TRUE(probe.waitFor(lost("Ann #2"), 60s))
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
