/*
 * Checks how a typed host is sorted into IPv4 address, IPv6 address, name or invalid, and what
 * text is left to connect to. One table holds the inputs with their expected results, and a single
 * test runs each row through parseHost and isHostText. To cover a new rule, add a row to the
 * table.
 */
#include "platform/qt/HostText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

// For valid input, host is the text without the brackets of an IPv6 address or the final dot of a
// name, with letter case kept. For invalid input it is empty.
struct Case {
  std::string text;
  HostKind kind;
  std::string host;  // what is connected to
};

std::vector<Case> Cases() {
  // 63 characters is the longest label that DNS allows, and the row of 64 is refused for it.
  const std::string label63(63, 'a');
  // 253 characters: three labels of 63 and one of 61, with dots between.
  const std::string longest = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
  return {
      // IPv4: four decimal parts of 0 to 255, without leading zeros.
      {"127.0.0.1", HostKind::IPv4, "127.0.0.1"},
      {"192.168.0.255", HostKind::IPv4, "192.168.0.255"},
      {"0.0.0.0", HostKind::IPv4, "0.0.0.0"},
      {"256.1.1.1", HostKind::Invalid, ""},
      {"1.2.3", HostKind::Invalid, ""},
      {"1.2.3.4.5", HostKind::Invalid, ""},
      {"01.2.3.4", HostKind::Invalid, ""},
      {"1..3.4", HostKind::Invalid, ""},
      {"1234", HostKind::Invalid, ""},
      // IPv6, bare or in brackets, with a zone.
      {"::1", HostKind::IPv6, "::1"},
      {"::", HostKind::IPv6, "::"},
      {"[::1]", HostKind::IPv6, "::1"},
      {"fe80::1%eth0", HostKind::IPv6, "fe80::1%eth0"},
      {"[fe80::1%eth0]", HostKind::IPv6, "fe80::1%eth0"},
      {"2001:db8:0:0:0:0:2:1", HostKind::IPv6, "2001:db8:0:0:0:0:2:1"},
      {"2001:DB8::2:1", HostKind::IPv6, "2001:DB8::2:1"},
      {"::ffff:192.0.2.1", HostKind::IPv6, "::ffff:192.0.2.1"},
      {"1:2:3:4:5:6:7::", HostKind::IPv6, "1:2:3:4:5:6:7::"},
      {"1:2:3:4:5:6:7:8:9", HostKind::Invalid, ""},
      {"1:2:3:4:5:6:7:8::", HostKind::Invalid, ""},
      {"1:2:3:4:5:6:7", HostKind::Invalid, ""},
      {"1::2::3", HostKind::Invalid, ""},
      {":1", HostKind::Invalid, ""},
      {"12345::1", HostKind::Invalid, ""},
      {"g::1", HostKind::Invalid, ""},
      {"1.2.3.4::", HostKind::Invalid, ""},
      {"::1%", HostKind::Invalid, ""},
      {"::1%eth 0", HostKind::Invalid, ""},
      {"[::1", HostKind::Invalid, ""},
      {"[::1]:1113", HostKind::Invalid, ""},
      {"[kitchen]", HostKind::Invalid, ""},
      // Host names.
      {"localhost", HostKind::Name, "localhost"},
      {"kitchen-pc.local", HostKind::Name, "kitchen-pc.local"},
      {"kitchen-pc.local.", HostKind::Name, "kitchen-pc.local"},
      {"my_host.example", HostKind::Name, "my_host.example"},
      {"1.2.3.4x", HostKind::Name, "1.2.3.4x"},
      {"サーバ.local", HostKind::Name, "サーバ.local"},
      {longest, HostKind::Name, longest},
      {longest + ".", HostKind::Name, longest},
      {longest + "b", HostKind::Invalid, ""},
      {std::string(64, 'a'), HostKind::Invalid, ""},
      {std::string(300, 'a'), HostKind::Invalid, ""},
      {"-kitchen", HostKind::Invalid, ""},
      {"kitchen-", HostKind::Invalid, ""},
      {"a..b", HostKind::Invalid, ""},
      {".local", HostKind::Invalid, ""},
      {".", HostKind::Invalid, ""},
      // Blanks and what no address or name holds.
      {"", HostKind::Invalid, ""},
      {" ", HostKind::Invalid, ""},
      {"1.2.3.4 ", HostKind::Invalid, ""},
      {"a b", HostKind::Invalid, ""},
      {"a\tb", HostKind::Invalid, ""},
      {"x/y", HostKind::Invalid, ""},
      {"ann@host", HostKind::Invalid, ""},
      {std::string("a\0b", 3), HostKind::Invalid, ""},
  };
}

TEST(HostTextTest, AddressesAndNamesAreReadAndEverythingElseRefused) {
  for (const Case& c : Cases()) {
    // The quotes make blanks at either end visible in a failure message.
    SCOPED_TRACE("\"" + c.text + "\"");
    const HostEntry entry = parseHost(c.text);
    EXPECT_EQ(entry.kind, c.kind);
    EXPECT_EQ(entry.host, c.host);
    // isHostText must agree with parseHost on each row, so the two cannot drift apart unnoticed.
    EXPECT_EQ(isHostText(c.text), c.kind != HostKind::Invalid);
  }
}

}  // namespace
}  // namespace morvane
