// The machine's own address, as the client's "IP:" line carries it: its
// IPv4 address when it has one, beside IPv6 too; its IPv6 address on a
// machine with IPv6 only. Each machine is a network namespace of the test.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/real/CapturedRun.h"
#include "tests/real/NetnsPair.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

std::string localIP(const std::string& ns) {
  const CapturedRun run =
      CapturedRun::run(NetnsPair::inside(ns, {MORVANE_PROBE, "--local-ip"}), 30s);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string prefix = "local-ip\t";
  if (run.out.rfind(prefix, 0) != 0) return "(" + run.out + ")";
  std::string ip = run.out.substr(prefix.size());
  while (!ip.empty() && (ip.back() == '\n' || ip.back() == '\r')) ip.pop_back();
  return ip;
}

bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(LocalAddress, IPv4WhenTheMachineHasItElseIPv6) {
  if (const auto why = NetnsPair::unavailable()) GTEST_SKIP() << *why;
  NetnsPair net;
  // A: IPv4 and IPv6 beyond the link. B: IPv6 beyond the link only.
  ASSERT_TRUE(run("ip -n " + net.a() + " addr add 2001:db8:77::1/64 dev veth0 nodad"));
  ASSERT_TRUE(
      run("ip -n " + net.b() + " addr del " + std::string(NetnsPair::AddressB) + "/24 dev veth1"));
  ASSERT_TRUE(run("ip -n " + net.b() + " addr add 2001:db8:77::2/64 dev veth1 nodad"));
  EXPECT_EQ(localIP(net.a()), NetnsPair::AddressA);
  EXPECT_EQ(localIP(net.b()), "2001:db8:77::2");
}

}  // namespace
}  // namespace morvane
