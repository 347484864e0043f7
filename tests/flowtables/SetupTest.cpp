/*
 * Takes two programs from their menus to the first board, and through setups that end elsewhere: a
 * refusal, a withdrawal, a connection that never says who it is, a failed connect, no local
 * address, a port in use. The server listens, accepts and sends its name; the client sends its
 * name and address together; the server's player then accepts with BG:0 or BG:1, which names the
 * starter, or refuses with BG:2. Tests wait on DlgState to catch a step as it begins, on onPanel()
 * with panelStands() for a finished screen, and raise the latency to look between two steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/Socket.h"
#include "tests/flowtables/TwoPrograms.h"

namespace morvane {
namespace {

// Keys that choose a role at the menu: S leads to the server's listening panel, C to the client's
// address panel.
constexpr int KeyS = 83;
constexpr int KeyC = 67;

class SetupTest : public TwoPrograms {
 protected:
  // Both names registered and both menus at rest.
  void SetUp() override {
    ASSERT_TRUE(table_.enter(server_, "Ann"));
    ASSERT_TRUE(table_.enter(client_, "Bob"));
  }
  // The client's address panel, the address typed over the offered one, OK.
  void connectTo(const std::string& address) {
    // Expects the client at its menu and returns right after OK, so the outcome is still open and
    // the caller has to wait for it.
    client_.key(KeyC);
    ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
    client_.desk().txtInput().type(address);
    client_.clickRightButton();
  }
  // The server's question stands with the client's name and address.
  bool requestShown() {
    // The name is set only once the client's lines are in, and the client must have reached its
    // waiting panel. Either panel may still be sliding in, so tests that need them at rest add
    // panelStands().
    return server_.onPanel(Dlg::ServerAsk) && server_.state().PeerName == "Bob" &&
           client_.onPanel(Dlg::ClientWaiting);
  }
};

TEST_F(SetupTest, EntryByItsIconRegistersTheNameAndCancelKeepsIt) {
  EXPECT_EQ(server_.desk().shell().caption(), "Morvane - Ann");
  EXPECT_EQ(server_.desk().settings().value("Morvane", "User", "ID"), "Ann");
  EXPECT_TRUE(menuRolesOffered(server_));

  server_.clickMenuItem(Role::Entry);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::Entry); }));
  EXPECT_TRUE(panelStands(server_));
  EXPECT_EQ(server_.desk().txtInput().text(), "Ann");
  // The left button is Cancel: the typed name must reach neither the state, the caption nor the
  // settings.
  server_.desk().txtInput().type("Zed");
  server_.clickLeftButton();
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  EXPECT_EQ(server_.state().MyName, "Ann");
  EXPECT_EQ(server_.desk().shell().caption(), "Morvane - Ann");
  EXPECT_EQ(server_.desk().settings().value("Morvane", "User", "ID"), "Ann");
  EXPECT_FALSE(server_.desk().txtInput().visible());
}

TEST_F(SetupTest, ServerByItsIconListensAndCancelClosesToTheMenu) {
  server_.clickMenuItem(Role::Server);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  EXPECT_TRUE(panelStands(server_));
  EXPECT_EQ(server_.socket().state(), SocketState::Listening);
  EXPECT_EQ(server_.desk().lblState(0).caption(), "Ann");
  EXPECT_EQ(server_.desk().lblState(1).caption(), " 0:00:00");
  // Only the chosen role's icon stays in sight, and none of the four is enabled while the panel is
  // up.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(server_.desk().mnGam(i).visible(), i == Role::Server);
    EXPECT_FALSE(server_.desk().mnGam(i).enabled());
  }
  // The one button of the panel stands on the right.
  server_.clickLeftButton();
  EXPECT_TRUE(server_.onPanel(Dlg::ServerListening));
  server_.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Closed);
  EXPECT_TRUE(menuRolesOffered(server_));
  EXPECT_EQ(serverWire_.wire(), "");
}

TEST_F(SetupTest, ClientCancelsTheAddressToTheMenu) {
  client_.clickMenuItem(Role::Client);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  EXPECT_TRUE(panelStands(client_));
  EXPECT_TRUE(client_.desk().txtInput().visible());
  client_.key(KeyCode::Escape);
  ASSERT_TRUE(runUntil([&] { return client_.onMenu(); }));
  EXPECT_FALSE(client_.desk().txtInput().visible());
  EXPECT_EQ(client_.socket().state(), SocketState::Closed);
  EXPECT_TRUE(menuRolesOffered(client_));
}

class AcceptTest : public SetupTest, public ::testing::WithParamInterface<int> {};

TEST_P(AcceptTest, TheRequestAndItsAcceptanceGoOverTheWireAndBothBoardsStart) {
  const int starter = GetParam();
  // Slow enough to see the server between the connection and the lines.
  table_.network().setLatency(500);
  server_.key(KeyS);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  const int serverBeeps = server_.beeps();
  connectTo("127.0.0.1");
  // Waits on DlgState and not on onPanel(): the state moves to ServerAsk at the accept, while the
  // screen keeps the listening panel until the client's lines arrive.
  ASSERT_TRUE(runUntil([&] { return server_.state().DlgState == Dlg::ServerAsk; }));
  // Accepted and named, but panel 2 stays until the client's lines are in.
  EXPECT_EQ(serverWire_.wire(), "ID:Ann\r");
  EXPECT_TRUE(server_.state().PeerName.empty());
  EXPECT_EQ(server_.beeps(), serverBeeps);
  EXPECT_TRUE(panelStands(server_));
  EXPECT_EQ(client_.state().DlgState, Dlg::ClientConnecting);
  // Taken after the accept but before the server's name arrives. The client then beeps once by the
  // time the request is shown and once more for the start, hence + 1 and + 2 below.
  const int clientBeeps = client_.beeps();

  ASSERT_TRUE(runUntil([&] { return requestShown(); }));
  // The client's name and address went in one send.
  ASSERT_EQ(clientWire_.sends().size(), 1u);
  EXPECT_EQ(clientWire_.sends()[0].text, "ID:Bob\rIP:192.168.0.10\r");
  EXPECT_EQ(client_.beeps(), clientBeeps + 1);
  EXPECT_EQ(server_.beeps(), serverBeeps + 1);
  EXPECT_EQ(server_.state().PeerAddress, "192.168.0.10");
  EXPECT_EQ(client_.state().PeerName, "Ann");
  ASSERT_TRUE(runUntil([&] { return panelStands(server_) && panelStands(client_); }));

  // The coin has to be set before the click, since accepting draws it. With starter 1 the server
  // sends "BG:1\r", both records begin as "1", both Turns are 1, and the client is to move.
  server_.desk().random().pushCoin(starter);
  server_.clickRightButton();
  EXPECT_TRUE(server_.state().DlgState == Dlg::Playing);
  EXPECT_EQ(serverWire_.wire(), "ID:Ann\rBG:" + std::to_string(starter) + "\r");
  ASSERT_TRUE(runUntil([&] { return server_.playing() && client_.playing(); }));
  EXPECT_EQ(client_.beeps(), clientBeeps + 2);
  for (Player* p : {&server_, &client_}) {
    EXPECT_EQ(p->state().Turn, starter);
    EXPECT_EQ(p->state().GameRecord, std::to_string(starter));
    EXPECT_EQ(p->desk().lblState(0).caption(), "Ann");
    EXPECT_EQ(p->desk().lblState(3).caption(), "Bob");
    EXPECT_TRUE(p->desk().txtSpeak().enabled());
    EXPECT_TRUE(p->desk().mnDcn().enabled());
  }
  EXPECT_EQ(server_.toMove(), starter == 0);
  EXPECT_EQ(client_.toMove(), starter == 1);
}

INSTANTIATE_TEST_SUITE_P(Starters, AcceptTest, ::testing::Values(0, 1));

TEST_F(SetupTest, ARefusalShowsPanel9AndTheServerListensOnlyAfterBg2WentOut) {
  table_.network().setLatency(200);
  server_.key(KeyS);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  connectTo("127.0.0.1");
  ASSERT_TRUE(runUntil([&] { return requestShown(); }));
  const int clientBeeps = client_.beeps();

  server_.clickLeftButton();
  EXPECT_EQ(serverWire_.wire(), "ID:Ann\rBG:2\r");
  EXPECT_EQ(server_.state().DlgState, Dlg::ServerListening);
  // Until the refusal has gone out the connection stands and panel 3 stays.
  runFor(100);
  EXPECT_EQ(server_.socket().state(), SocketState::Connected);
  EXPECT_EQ(server_.state().PeerName, "Bob");
  EXPECT_TRUE(panelStands(server_));
  // Closing right after the click could lose the refusal, so the server keeps the connection until
  // its send has completed and only then listens again. The client's name and address, still held
  // until here, are cleared as well.
  ASSERT_TRUE(runUntil([&] { return server_.socket().state() == SocketState::Listening; }));
  ASSERT_TRUE(
      runUntil([&] { return server_.onPanel(Dlg::ServerListening) && panelStands(server_); }));
  EXPECT_TRUE(server_.state().PeerName.empty());
  EXPECT_TRUE(server_.state().PeerAddress.empty());

  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientRefused); }));
  EXPECT_EQ(client_.beeps(), clientBeeps + 1);
  ASSERT_TRUE(runUntil([&] { return panelStands(client_); }));
  client_.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  EXPECT_EQ(client_.socket().state(), SocketState::Closed);
  EXPECT_EQ(client_.desk().txtInput().text(), "127.0.0.1");
  // The server, listening again, takes the next request.
  client_.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return requestShown(); }));
}

TEST_F(SetupTest, AClientGoneBeforeItsLinesArriveLetsTheServerListenAgain) {
  table_.network().setLatency(500);
  server_.key(KeyS);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  connectTo("127.0.0.1");
  // Accepted: the server's name is on its way, panel 2 still stands.
  ASSERT_TRUE(runUntil([&] { return server_.state().DlgState == Dlg::ServerAsk; }));
  ASSERT_EQ(client_.state().DlgState, Dlg::ClientConnecting);
  const int beeps = server_.beeps();
  // The client cancels before the server's name has reached it, so it never sends its own lines
  // and the server has nobody to ask about.
  client_.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  // Makes sure the server has been told of the close before its panel is judged, as panel 2 stood
  // on its screen all along.
  ASSERT_TRUE(runUntil([&] { return serverWire_.closeNotifications() > 0; }));
  ASSERT_TRUE(
      runUntil([&] { return server_.onPanel(Dlg::ServerListening) && panelStands(server_); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Listening);
  EXPECT_EQ(server_.beeps(), beeps);
  EXPECT_EQ(serverWire_.wire(), "ID:Ann\r");
  EXPECT_EQ(clientWire_.wire(), "");
}

// A connection that does not say who it is, "ID:" and "IP:", within 10 s of
// its accept is dropped; the server listens again under panel 2 and a real
// client then gets its question.
class StrayTest : public SetupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StrayTest, AStrayThatDoesNotSayWhoItIsIsDroppedAfter10Seconds) {
  server_.key(KeyS);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  std::unique_ptr<FakeSocket> stray = table_.network().socket();
  stray->setRemoteHost("127.0.0.1");
  stray->setRemotePort(MatchPort);
  stray->connect();
  ASSERT_TRUE(runUntil([&] { return server_.state().DlgState == Dlg::ServerAsk; }));
  // The 10 s count from the accept. At 9900 ms the connection must still stand, and the wait of at
  // most 1000 ms after that must see it dropped, with a difference of at least 10000.
  const std::uint32_t accepted = table_.loop().tickCount();
  if (*GetParam() != '\0') stray->sendData(GetParam());
  runFor(9900);
  EXPECT_EQ(server_.state().DlgState, Dlg::ServerAsk);
  EXPECT_EQ(stray->state(), SocketState::Connected);

  ASSERT_TRUE(runUntil([&] { return stray->state() == SocketState::Closing; }, 1000));
  EXPECT_GE(table_.loop().tickCount() - accepted, 10000u);
  ASSERT_TRUE(
      runUntil([&] { return server_.onPanel(Dlg::ServerListening) && panelStands(server_); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Listening);

  connectTo("127.0.0.1");
  ASSERT_TRUE(runUntil([&] { return requestShown() && panelStands(server_); }));
  // The question must carry the real client's address and nothing left over from the stray, which
  // in one case sent 10.0.0.9.
  EXPECT_EQ(server_.state().PeerAddress, client_.state().MyAddress);
}

// Test names may hold only letters, digits and underscores, so the lines themselves cannot serve.
// The table goes by position and has to follow the order of the values below: index 1 is "ID:x\r"
// and gives NameOnly.
std::string strayName(const ::testing::TestParamInfo<const char*>& info) {
  static const char* const names[] = {"Silent", "NameOnly", "AddressOnly", "ChatAndEmptyLines"};
  return names[info.index];
}

// Both lines are needed, each with something in it: a name alone, an address alone, or chat with a
// bare "ID:" and "IP:" does not stop the 10 s.
INSTANTIATE_TEST_SUITE_P(Lines, StrayTest,
                         ::testing::Values("", "ID:x\r", "IP:10.0.0.9\r", "P0:hello\rID:\rIP:\r"),
                         strayName);

// A real client whose lines take most of the 10 s keeps its question.
TEST_F(SetupTest, AClientWhoseLinesComeLateButInTimeKeepsItsQuestion) {
  server_.key(KeyS);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  // One trip to the client and one back take 2 * 4500 = 9000 ms, which is just under the 10000
  // allowed.
  table_.network().setLatency(4500);
  connectTo("127.0.0.1");
  ASSERT_TRUE(runUntil([&] { return server_.state().DlgState == Dlg::ServerAsk; }));
  const std::uint32_t accepted = table_.loop().tickCount();
  ASSERT_TRUE(runUntil([&] { return requestShown(); }));
  EXPECT_LT(table_.loop().tickCount() - accepted, 10000u);
  // Runs well past the 10 s to show that the limit ended when the client's lines came in.
  runFor(20000);
  EXPECT_TRUE(requestShown());
  EXPECT_EQ(server_.socket().state(), SocketState::Connected);
}

// The client cancels at panel 8 while the server's question stands; the
// server's answer then finds the client gone.
class WithdrawnTest : public SetupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WithdrawnTest, TheServersAnswerFindsTheClientGone) {
  const bool yes = GetParam();
  server_.key(KeyS);
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  connectTo("127.0.0.1");
  ASSERT_TRUE(runUntil([&] { return requestShown(); }));
  ASSERT_TRUE(runUntil([&] { return panelStands(client_); }));
  const std::size_t serverSent = serverWire_.mark();
  const int serverBeeps = server_.beeps();

  client_.clickRightButton();
  EXPECT_EQ(client_.socket().state(), SocketState::Closed);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  ASSERT_TRUE(runUntil([&] { return server_.socket().state() == SocketState::Closing; }));
  // The server's socket already reads Closing, but the question stays up without a beep until it
  // is answered.
  runFor(500);
  EXPECT_TRUE(server_.onPanel(Dlg::ServerAsk));
  EXPECT_TRUE(panelStands(server_));
  EXPECT_EQ(server_.beeps(), serverBeeps);

  // Yes finds the closed connection and shows a panel that must be dismissed first; No goes
  // straight back to listening. Neither answer sends a BG line, as there is nobody left to read
  // it.
  answer(server_, yes);
  if (yes) {
    ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerWithdrawn); }));
    EXPECT_EQ(server_.socket().state(), SocketState::Closed);
    EXPECT_EQ(server_.state().PeerName, "Bob");
    ASSERT_TRUE(runUntil([&] { return panelStands(server_); }));
    server_.clickRightButton();
  }
  ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
  EXPECT_EQ(server_.socket().state(), SocketState::Listening);
  EXPECT_EQ(serverWire_.wire(serverSent), "");
  EXPECT_EQ(clientWire_.wire(), "ID:Bob\rIP:192.168.0.10\r");
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, WithdrawnTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

struct FailureCase {
  const char* name;
  std::string address;
  bool atOnce;  // Connect itself fails; otherwise the failure comes later
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ConnectFailureTest : public SetupTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConnectFailureTest, Panel7AndRetryTriesTheSameAddressAgain) {
  const FailureCase c = GetParam();
  // Slow enough to see panel 6 before a late failure.
  table_.network().setLatency(500);
  connectTo(c.address);
  // Checked before time runs on: text that is no address fails inside the connect call, while an
  // address where nobody listens shows the connecting panel first.
  if (c.atOnce) {
    EXPECT_EQ(client_.state().DlgState, Dlg::ClientFailed);
  } else {
    EXPECT_EQ(client_.state().DlgState, Dlg::ClientConnecting);
  }
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientFailed) && panelStands(client_); }));
  EXPECT_EQ(client_.socket().state(), SocketState::Closed);
  EXPECT_EQ(client_.state().PeerAddress, c.address);

  client_.clickRightButton();
  if (c.atOnce) {
    EXPECT_EQ(client_.state().DlgState, Dlg::ClientFailed);
  } else {
    EXPECT_EQ(client_.state().DlgState, Dlg::ClientConnecting);
  }
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientFailed) && panelStands(client_); }));
  EXPECT_EQ(clientWire_.wire(), "");

  // The late case ends in a real connection and returns, so Cancel and the address it offers again
  // are checked for the malformed text alone.
  if (!c.atOnce) {
    // Now somebody listens at the address: Retry connects.
    server_.key(KeyS);
    ASSERT_TRUE(runUntil([&] { return server_.onPanel(Dlg::ServerListening); }));
    client_.clickRightButton();
    ASSERT_TRUE(runUntil([&] { return requestShown(); }));
    return;
  }
  client_.clickLeftButton();
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  EXPECT_EQ(client_.desk().txtInput().text(), c.address);
}

INSTANTIATE_TEST_SUITE_P(Failures, ConnectFailureTest,
                         ::testing::Values(FailureCase{"NotAnAddress", "1.2 3", true},
                                           FailureCase{"NobodyListening", "127.0.0.1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The address panel has the text box and the failure panel has not. Enter and Escape answer on
// both, but only the failure panel beeps: Enter there, even with Ctrl held, makes it one more, and
// Escape two.
TEST_F(SetupTest, EnterAndEscAnswerAndBeepOnlyWithoutTheTextBox) {
  client_.key(KeyC);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  // This text fails at once, so the failure panel comes up without waiting for the network.
  client_.desk().txtInput().type("1.2 3");
  int beeps = client_.beeps();
  client_.key(KeyCode::Enter);
  EXPECT_EQ(client_.beeps(), beeps);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientFailed); }));
  client_.key(KeyCode::Enter, ShiftState::Ctrl);
  EXPECT_EQ(client_.beeps(), beeps + 1);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientFailed) && panelStands(client_); }));
  client_.key(KeyCode::Escape);
  EXPECT_EQ(client_.beeps(), beeps + 2);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  // Counted afresh, because the text box is back and Escape must now add no beep.
  beeps = client_.beeps();
  client_.key(KeyCode::Escape);
  EXPECT_EQ(client_.beeps(), beeps);
  ASSERT_TRUE(runUntil([&] { return client_.onMenu(); }));
}

TEST_F(SetupTest, CancelWhileConnectingGoesBackToTheAddress) {
  // A silent host neither accepts nor refuses, so the attempt stays open long enough to be
  // cancelled by hand.
  table_.network().addSilentHost("10.1.2.3");
  connectTo("10.1.2.3");
  ASSERT_TRUE(
      runUntil([&] { return client_.onPanel(Dlg::ClientConnecting) && panelStands(client_); }));
  runFor(2000);
  EXPECT_TRUE(client_.onPanel(Dlg::ClientConnecting));
  EXPECT_EQ(client_.socket().state(), SocketState::Connecting);
  client_.clickRightButton();
  EXPECT_EQ(client_.socket().state(), SocketState::Closed);
  ASSERT_TRUE(runUntil([&] { return client_.onPanel(Dlg::ClientAddress); }));
  // The abandoned attempt reports nothing later.
  runFor(FakeNetwork::kConnectTimeoutMs + 1000);
  // The time run covers the whole connect timeout and a second more; an attempt still alive would
  // have failed by now and put panel 7 here.
  EXPECT_TRUE(client_.onPanel(Dlg::ClientAddress));
}

class NoAddressTest : public SetupTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoAddressTest, Panel18UntilRetryFindsAnAddress) {
  const int role = GetParam();
  Player& p = role == Role::Server ? server_ : client_;
  // Set before the role is chosen, because the program looks up its own address then, and again on
  // Retry.
  p.socket().setLocalIP("");
  p.key(role == Role::Server ? KeyS : KeyC);
  ASSERT_TRUE(runUntil([&] { return p.onPanel(Dlg::NoAddress) && panelStands(p); }));
  EXPECT_EQ(p.socket().state(), SocketState::Closed);

  p.clickRightButton();
  ASSERT_TRUE(runUntil([&] { return p.onPanel(Dlg::NoAddress) && panelStands(p); }));
  EXPECT_EQ(p.socket().state(), SocketState::Closed);

  p.socket().setLocalIP("10.0.0.7");
  p.clickRightButton();
  // Once there is an address the server listens straight away, while the client opens its address
  // panel and leaves its socket closed until OK.
  const int next = role == Role::Server ? Dlg::ServerListening : Dlg::ClientAddress;
  ASSERT_TRUE(runUntil([&] { return p.onPanel(next) && panelStands(p); }));
  EXPECT_EQ(p.state().MyAddress, "10.0.0.7");
  EXPECT_EQ(p.socket().state(),
            role == Role::Server ? SocketState::Listening : SocketState::Closed);
}

TEST_P(NoAddressTest, CancelAtPanel18GoesToTheMenu) {
  const int role = GetParam();
  Player& p = role == Role::Server ? server_ : client_;
  p.socket().setLocalIP("");
  p.key(role == Role::Server ? KeyS : KeyC);
  ASSERT_TRUE(runUntil([&] { return p.onPanel(Dlg::NoAddress); }));
  p.clickLeftButton();
  ASSERT_TRUE(runUntil([&] { return p.onMenu(); }));
  EXPECT_TRUE(menuRolesOffered(p));
}

INSTANTIATE_TEST_SUITE_P(Roles, NoAddressTest, ::testing::Values(Role::Server, Role::Client),
                         [](const auto& info) {
                           return info.param == Role::Server ? "Server" : "Client";
                         });

TEST_F(SetupTest, APortInUseIsToldByNameAndTheMenuOffersItsRoles) {
  // Occupied before the key is pressed, so that listening fails. No panel tells of it: the program
  // reports one error through the shell and goes back to its menu with the socket closed.
  table_.network().occupyPort(MatchPort);
  server_.key(KeyS);
  ASSERT_TRUE(runUntil([&] { return server_.onMenu(); }));
  const auto& errors = server_.desk().shell().errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].title, "Morvane");
  // Only the port number is looked for, so the rest of the wording is free to change.
  EXPECT_NE(errors[0].text.find(std::to_string(MatchPort)), std::string::npos);
  EXPECT_EQ(server_.socket().state(), SocketState::Closed);
  EXPECT_TRUE(menuRolesOffered(server_));
  EXPECT_EQ(server_.state().DlgState, Dlg::None);
}

}  // namespace
}  // namespace morvane
