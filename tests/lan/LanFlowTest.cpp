// Two programs and the others on one fake local network that has service
// discovery: the server's window announces its game while it waits, the
// client's address panel lists the games found.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Socket.h"
#include "platform/fake/FakeLan.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "screens/DialogScript.h"
#include "screens/HostList.h"
#include "tests/support/Player.h"

namespace morvane {
namespace {

constexpr int KeyE = 69;
constexpr int KeyS = 83;
constexpr int KeyC = 67;
constexpr std::uint32_t StepMs = 60000;
constexpr const char* ServerIP = "192.168.0.20";
constexpr const char* ClientIP = "192.168.0.11";

// The programs and the network of one test.
struct Lan {
  Lan() {
    server.socket().setLocalIP(ServerIP);
    client.socket().setLocalIP(ClientIP);
  }

  bool runUntil(const std::function<bool()>& cond, std::uint32_t maxMs = StepMs) {
    return loop.runUntil(cond, maxMs);
  }
  bool openMenu(Player& p) {
    if (p.state().Mode == Mode::Title) p.click(120, 92);
    return runUntil([&] { return p.onMenu(); });
  }
  bool enter(Player& p, const std::string& name) {
    if (!openMenu(p)) return false;
    p.key(KeyE);
    if (!runUntil([&] { return p.onPanel(Dlg::Entry); })) return false;
    p.type(name);
    p.clickRightButton();
    return runUntil([&] { return p.onMenu(); });
  }
  bool serve(Player& p, const std::string& name) {
    if (!enter(p, name)) return false;
    p.key(KeyS);
    return runUntil([&] { return p.onPanel(Dlg::ServerListening); });
  }
  bool toAddressPanel() { return toAddressPanel(client); }
  bool toAddressPanel(Player& p) {
    if (!enter(p, "Bob")) return false;
    p.key(KeyC);
    return runUntil([&] { return p.onPanel(Dlg::ClientAddress); });
  }
  // The names the client's panel lists, in order.
  std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (const FoundHost& h : client.form().hosts().hosts()) names.push_back(h.name);
    return names;
  }
  bool lists(const std::vector<std::string>& names) {
    return runUntil([&] { return listed() == names; }, 1000);
  }
  bool announced(const std::string& name) const {
    for (const FoundHost& h : lan.standing()) {
      if (h.name == name) return true;
    }
    return false;
  }
  // The server's question is up for the client, both sides having each
  // other's names.
  bool asked() {
    return runUntil([&] {
      return server.onPanel(Dlg::ServerAsk) && server.state().PeerName == "Bob" &&
             client.onPanel(Dlg::ClientWaiting);
    });
  }

  FakeLoop loop;
  FakeNetwork network{loop};
  FakeLan lan{loop};
  Player server{loop, network, "lan-server", "", FakeDesk::Pictures::Drawn, &lan};
  Player client{loop, network, "lan-client", "", FakeDesk::Pictures::Drawn, &lan};
};

class LanFlowTest : public ::testing::Test, public Lan {};

TEST_F(LanFlowTest, TheWaitingServerIsAnnouncedUnderItsNameAtItsAddressAndPort) {
  EXPECT_TRUE(lan.standing().empty());
  ASSERT_TRUE(serve(server, "Ann"));
  const std::vector<FoundHost> all = lan.standing();
  ASSERT_EQ(all.size(), 1U);
  EXPECT_EQ(all[0].name, "Ann");
  EXPECT_EQ(all[0].address, ServerIP);
  EXPECT_EQ(all[0].port, MatchPort);
  EXPECT_EQ(server.discovery()->announcements(), 1);
}

// Every way the window stops waiting takes the announcement back at once.
TEST_F(LanFlowTest, TheAnnouncementGoesOnEveryWayOutOfWaiting) {
  struct Way {
    const char* name;
    std::function<void(Lan&)> out;
    std::function<bool(Lan&)> done;
  };
  const std::vector<Way> ways = {
      {"Cancel on the listening panel", [](Lan& t) { t.server.key(KeyCode::Escape); },
       [](Lan& t) { return t.server.onMenu(); }},
      {"a client connects",
       [](Lan& t) {
         ASSERT_TRUE(t.toAddressPanel());
         t.client.type(ServerIP);
         t.client.key(KeyCode::Enter);
       },
       [](Lan& t) { return t.server.state().DlgState == Dlg::ServerAsk; }},
      {"Quit from the menu bar",
       [](Lan& t) {
         t.server.answerNextQuestion(true);
         t.server.command(MenuCommand::Mn_qit);
       },
       [](Lan& t) { return t.server.desk().shell().ended(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // A fresh pair of programs for each way.
    Lan fresh;
    Lan* t = &fresh;
    ASSERT_TRUE(t->serve(t->server, "Ann"));
    ASSERT_TRUE(t->announced("Ann"));
    way.out(*t);
    ASSERT_TRUE(t->runUntil([&] { return way.done(*t); }));
    EXPECT_FALSE(t->announced("Ann"));
    EXPECT_FALSE(t->server.discovery()->announcing());
    EXPECT_EQ(t->server.discovery()->withdrawals(), 1);
  }
}

TEST_F(LanFlowTest, AfterARefusalTheServerWaitsAndIsAnnouncedAgainUntilTheMatchStarts) {
  ASSERT_TRUE(serve(server, "Ann"));
  ASSERT_TRUE(toAddressPanel());
  ASSERT_TRUE(lists({"Ann"}));
  client.key(KeyCode::Down);
  client.key(KeyCode::Enter);
  ASSERT_TRUE(asked());
  EXPECT_FALSE(announced("Ann"));
  // No: the refusal goes out, the server listens again.
  server.clickLeftButton();
  ASSERT_TRUE(runUntil([&] { return server.onPanel(Dlg::ServerListening) && announced("Ann"); }));
  EXPECT_EQ(server.discovery()->announcements(), 2);
  ASSERT_TRUE(runUntil([&] { return client.onPanel(Dlg::ClientRefused); }));
  client.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return client.onPanel(Dlg::ClientAddress); }));
  ASSERT_TRUE(lists({"Ann"}));
  client.key(KeyCode::Down);
  client.key(KeyCode::Enter);
  ASSERT_TRUE(asked());
  server.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return server.playing() && client.playing(); }));
  EXPECT_FALSE(announced("Ann"));
  EXPECT_TRUE(lan.standing().empty());
}

TEST_F(LanFlowTest, AWindowServingItsComputerOpponentIsNotAnnounced) {
  ASSERT_TRUE(enter(server, "Ann"));
  std::ofstream(server.folder() / "morvane-opponent").put('\n');
  server.command(MenuCommand::Mn_cpl);
  ASSERT_TRUE(runUntil([&] { return server.onPanel(Dlg::ServerListening); }));
  ASSERT_EQ(server.socket().state(), SocketState::Listening);
  loop.runFor(1000);
  EXPECT_TRUE(lan.standing().empty());
  EXPECT_EQ(server.discovery()->announcements(), 0);
}

TEST_F(LanFlowTest, ThePanelListsTheHostsAsTheyComeAndGo) {
  const std::string before = lan.appear("Cat", "192.168.0.30");
  // A game elsewhere on another port cannot be reached as a typed address is.
  lan.appear("Odd", "192.168.0.31", 4000);
  EXPECT_FALSE(client.discovery()->browsing());
  ASSERT_TRUE(toAddressPanel());
  EXPECT_TRUE(client.discovery()->browsing());
  ASSERT_TRUE(lists({"Cat"}));

  ASSERT_TRUE(serve(server, "Ann"));
  ASSERT_TRUE(lists({"Cat", "Ann"}));
  // The same name on another machine gets the network's alternative.
  const std::string twin = lan.appear("Ann", "fe80::2%eth0");
  ASSERT_TRUE(lists({"Cat", "Ann", "Ann #2"}));
  EXPECT_EQ(client.form().hosts().hosts()[2].address, "fe80::2%eth0");
  lan.disappear(before);
  ASSERT_TRUE(lists({"Ann", "Ann #2"}));
  lan.move(twin, "192.168.0.32");
  ASSERT_TRUE(runUntil(
      [&] { return client.form().hosts().hosts().at(1).address == "192.168.0.32"; }, 1000));
  server.key(KeyCode::Escape);
  ASSERT_TRUE(lists({"Ann #2"}));

  // Leaving the panel ends the browse and forgets the list; coming back
  // browses again.
  client.key(KeyCode::Escape);
  ASSERT_TRUE(runUntil([&] { return client.onMenu(); }));
  EXPECT_FALSE(client.discovery()->browsing());
  EXPECT_TRUE(listed().empty());
  client.key(KeyC);
  ASSERT_TRUE(runUntil([&] { return client.onPanel(Dlg::ClientAddress); }));
  ASSERT_TRUE(lists({"Ann #2"}));
}

// The rows stand between the panel's first line and the box; the chosen
// one is lit.
TEST_F(LanFlowTest, TheRowsAreDrawnOnThePanelAndTheChosenOneIsLit) {
  ASSERT_TRUE(toAddressPanel());
  const auto rowPixels = [&](int row) {
    int lit = 0;
    int text = 0;
    for (int y = HostList::Top + row * HostList::RowHeight + 1;
         y < HostList::Top + (row + 1) * HostList::RowHeight - 1; ++y) {
      for (int x = HostList::Left + 1; x < HostList::Right; ++x) {
        const Color c = client.screen().pixel(x, y);
        if (c == 0x008000) ++lit;
        if (c != 0x008000 && c != BackColor) ++text;
      }
    }
    return std::pair(lit, text);
  };
  EXPECT_EQ(rowPixels(0), std::pair(0, 0));
  lan.appear("Cat", "192.168.0.30");
  ASSERT_TRUE(lists({"Cat"}));
  loop.runFor(100);
  EXPECT_EQ(rowPixels(0).first, 0);
  EXPECT_GT(rowPixels(0).second, 0);
  EXPECT_EQ(rowPixels(1), std::pair(0, 0));
  client.key(KeyCode::Down);
  EXPECT_GT(rowPixels(0).first, 1000);
  // Typing makes the box the player's own again: the light goes.
  client.key('X');
  EXPECT_EQ(rowPixels(0).first, 0);
}

TEST_F(LanFlowTest, UpDownAndAClickChooseAHostAndFillTheBoxOnly) {
  ASSERT_TRUE(toAddressPanel());
  lan.appear("Cat", "192.168.0.30");
  lan.appear("Dan", "192.168.0.40");
  lan.appear("Eve", "192.168.0.50");
  ASSERT_TRUE(lists({"Cat", "Dan", "Eve"}));
  FakeTextBox& box = client.desk().txtInput();
  const std::string typed = box.text();
  // Nothing is chosen until the player chooses.
  EXPECT_EQ(client.form().hosts().chosen(), -1);
  EXPECT_EQ(box.text(), typed);

  struct Step {
    std::function<void()> act;
    int chosen;
    const char* text;
  };
  const std::vector<Step> steps = {
      {[&] { client.key(KeyCode::Up); }, 0, "192.168.0.30"},
      {[&] { client.key(KeyCode::Down); }, 1, "192.168.0.40"},
      {[&] { client.key(KeyCode::Down); }, 2, "192.168.0.50"},
      // The last row stays the last.
      {[&] { client.key(KeyCode::Down); }, 2, "192.168.0.50"},
      // Eve is now shown in the lower row, Dan in the upper.
      {[&] { client.click(100, HostList::Top + 4); }, 1, "192.168.0.40"},
      {[&] { client.key(KeyCode::Up); }, 0, "192.168.0.30"},
      {[&] { client.click(100, HostList::Top + HostList::RowHeight + 4); }, 1, "192.168.0.40"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    EXPECT_EQ(client.form().hosts().chosen(), steps[i].chosen);
    EXPECT_EQ(box.text(), steps[i].text);
    EXPECT_TRUE(box.allSelected());
    // Choosing is not answering.
    EXPECT_TRUE(client.onPanel(Dlg::ClientAddress));
  }
}

// A chosen host connects exactly as its address typed would: the same
// panels, the same lines.
TEST_F(LanFlowTest, APickConnectsAsTypingTheAddressDoes) {
  struct Way {
    const char* name;
    std::function<void(Player&)> connect;
  };
  const std::vector<Way> ways = {
      {"typed, Enter",
       [](Player& c) {
         c.type(ServerIP);
         c.key(KeyCode::Enter);
       }},
      {"Down, Enter",
       [](Player& c) {
         c.key(KeyCode::Down);
         c.key(KeyCode::Enter);
       }},
      {"a click on the row, OK",
       [](Player& c) {
         c.click(60, HostList::Top + 8);
         c.clickRightButton();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Lan t;
    ASSERT_TRUE(t.serve(t.server, "Ann"));
    ASSERT_TRUE(t.toAddressPanel());
    ASSERT_TRUE(t.lists({"Ann"}));
    way.connect(t.client);
    ASSERT_TRUE(t.asked());
    EXPECT_EQ(t.client.state().PeerAddress, ServerIP);
    EXPECT_EQ(t.client.state().PeerName, "Ann");
    EXPECT_EQ(t.server.state().PeerAddress, ClientIP);
    EXPECT_FALSE(t.client.desk().txtInput().visible());
  }
}

TEST_F(LanFlowTest, TypingGoesOnWhileTheListChanges) {
  ASSERT_TRUE(toAddressPanel());
  FakeTextBox& box = client.desk().txtInput();
  client.type("kitchen");
  const std::string cat = lan.appear("Cat", "192.168.0.30");
  ASSERT_TRUE(lists({"Cat"}));
  client.type("-pc");
  lan.appear("Dan", "192.168.0.40");
  lan.move(cat, "192.168.0.33");
  ASSERT_TRUE(lists({"Cat", "Dan"}));
  lan.disappear(cat);
  ASSERT_TRUE(lists({"Dan"}));
  client.type(".local");
  EXPECT_EQ(box.text(), "kitchen-pc.local");
  EXPECT_TRUE(box.visible());
  EXPECT_EQ(client.form().hosts().chosen(), -1);

  // A chosen host that goes leaves its address in the box, the player's to
  // keep or change.
  client.key(KeyCode::Down);
  ASSERT_EQ(box.text(), "192.168.0.40");
  lan.disappear(lan.standing().at(0).key);
  ASSERT_TRUE(lists({}));
  EXPECT_EQ(box.text(), "192.168.0.40");
  EXPECT_EQ(client.form().hosts().chosen(), -1);
}

// The failure panel names the reason on its last line (y 144).
TEST_F(LanFlowTest, AnAddressThatLeadsNowhereGetsTheFailurePanelWithItsReason) {
  struct Case {
    const char* typed;
    int failure;
  };
  const std::vector<Case> cases = {
      {"kitchen-pc.local", FailureReason::NoSuchName},
      {"1.2.3", FailureReason::NotAnAddress},
      {"192.168.0.99", FailureReason::Unreachable},
      // A machine where nobody waits.
      {ServerIP, FailureReason::Refused},
  };
  const auto reasonPixels = [&] {
    int n = 0;
    for (int y = 138; y < 151; ++y) {
      for (int x = 16; x < 224; ++x) n += client.screen().pixel(x, y) != BackColor ? 1 : 0;
    }
    return n;
  };
  ASSERT_TRUE(toAddressPanel());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    client.desk().txtInput().setText("");
    client.type(c.typed);
    client.key(KeyCode::Enter);
    ASSERT_TRUE(runUntil([&] { return client.onPanel(Dlg::ClientFailed); }));
    EXPECT_EQ(client.socket().failureReason(), c.failure);
    EXPECT_EQ(client.state().PeerAddress, c.typed);
    EXPECT_GT(reasonPixels(), 20);
    // Cancel: the address panel again, with the address offered.
    client.clickLeftButton();
    ASSERT_TRUE(runUntil([&] { return client.onPanel(Dlg::ClientAddress); }));
    EXPECT_EQ(client.desk().txtInput().text(), c.typed);
  }
}

TEST_F(LanFlowTest, TheBoxTakesANameAsLongAsDnsCarries) {
  ASSERT_TRUE(toAddressPanel());
  const std::string label(63, 'k');
  const std::string name = label + "." + label + "." + label + "." + std::string(61, 'p');
  ASSERT_EQ(name.size(), 253U);
  network.addHost(name);
  ASSERT_TRUE(serve(server, "Ann"));
  client.type(name + "overflow");
  EXPECT_EQ(client.desk().txtInput().text(), name);
  client.key(KeyCode::Enter);
  ASSERT_TRUE(asked());
  EXPECT_EQ(client.state().PeerAddress, name);
}

// A program on a machine without discovery lists nothing and joins by the
// typed address as ever; the server it joins is announced all the same.
TEST_F(LanFlowTest, WithoutDiscoveryTheListStaysEmptyAndTypingStillJoins) {
  Player plain(loop, network, "lan-plain");
  plain.socket().setLocalIP("192.168.0.12");
  ASSERT_EQ(plain.desk().ports().discovery, nullptr);
  ASSERT_TRUE(serve(server, "Ann"));
  lan.appear("Cat", "192.168.0.30");
  ASSERT_TRUE(toAddressPanel(plain));
  loop.runFor(1000);
  plain.key(KeyCode::Down);
  EXPECT_TRUE(plain.form().hosts().hosts().empty());
  EXPECT_EQ(plain.desk().txtInput().text(), "");
  plain.type(ServerIP);
  plain.key(KeyCode::Enter);
  ASSERT_TRUE(runUntil([&] {
    return server.onPanel(Dlg::ServerAsk) && server.state().PeerName == "Bob" &&
           plain.onPanel(Dlg::ClientWaiting);
  }));
}

}  // namespace
}  // namespace morvane
