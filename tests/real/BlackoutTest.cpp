// Two bots in two network namespaces; in the middle of a match every packet
// between them is dropped. Nothing is closed and nothing is sent: only the
// socket's keep-alive can find out that the peer has gone.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>

#include "tests/real/BotArgs.h"
#include "tests/real/BotProcess.h"
#include "tests/real/NetnsPair.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// The survivor's connection as ss shows it: its timer and how many
// keep-alive probes have gone unanswered.
struct TimerSeen {
  bool keepAliveProbe = false;  // "keepalive" with at least one probe out
  bool retransmit = false;      // "on": data of its own unacknowledged
};

void Inspect(const std::string& ns, TimerSeen& seen) {
  const std::string ss = NetnsPair::capture(ns, "ss -tino state established '( sport = :1113 )'");
  const std::regex timer("timer:\\((\\w+),[^,]*,([0-9]+)\\)");
  for (std::sregex_iterator it(ss.begin(), ss.end(), timer), end; it != end; ++it) {
    if ((*it)[1] == "keepalive" && std::stoi((*it)[2].str()) > 0) seen.keepAliveProbe = true;
    if ((*it)[1] == "on") seen.retransmit = true;
  }
}

TEST(Blackout, KeepAliveEndsTheMatchOfAPeerThatVanishedWithPanel10) {
  if (const auto why = NetnsPair::unavailable()) GTEST_SKIP() << *why;
  NetnsPair net;

  // The server survives; the client plays three moves slowly and then sits
  // on its turn, so that the server waits for the peer with nothing in
  // flight when the packets stop.
  BotProcess server(
      NetnsPair::inside(net.a(), BotArgs::server({"--port", "1113", "--think", "200"})));
  ASSERT_TRUE(server.waitFor(std::regex("^listening port=1113$"), 20s));
  BotProcess client(NetnsPair::inside(
      net.b(),
      BotArgs::client(NetnsPair::AddressA, 1113, {"--think", "200", "--stall-after", "3"})));
  ASSERT_TRUE(client.waitFor(std::regex("^stalling$"), 60s));
  server.poll();
  server.skipRead();
  TimerSeen before;
  Inspect(net.a(), before);
  ASSERT_FALSE(before.retransmit) << "the server has data in flight";

  net.dropAll(net.a());
  const auto dropped = BotProcess::Clock::now();
  const std::size_t linesBefore = server.lines().size();

  TimerSeen seen;
  std::optional<BotProcess::Line> panel;
  while (!panel && BotProcess::Clock::now() - dropped < 75s) {
    Inspect(net.a(), seen);
    panel = server.waitFor(std::regex("^panel 10$"), 500ms);
  }
  ASSERT_TRUE(panel) << "no panel 10 within 75 s of the drop";
  std::printf("[ figure ] packets dropped to panel 10 on the server: %.1f s\n",
              std::chrono::duration<double>(panel->time - dropped).count());
  EXPECT_TRUE(seen.keepAliveProbe) << "no unanswered keep-alive probe was seen";
  EXPECT_FALSE(seen.retransmit) << "the server had data of its own in flight";
  // The server sent nothing on the way: no send failed; the socket's
  // close event, from the keep-alive, ended the match.
  bool closed = false;
  for (std::size_t i = linesBefore; i < server.lines().size(); ++i) {
    const std::string& text = server.lines()[i].text;
    EXPECT_NE(text.rfind("sent ", 0), 0u) << text;
    closed = closed || text == "closed";
  }
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace morvane
