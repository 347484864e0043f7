/*
 * Runs two whole programs against each other on one fake loop and one fake network, from the menu
 * to the start of a match, a refusal, a withdrawal or a failed connection. Input goes in through
 * the form's mouse, key and menu handlers, and the tests then run the loop until both states show
 * the outcome. Nothing moves unless the loop runs, so each step waits for its condition before the
 * next input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Form1.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

// One program on the shared loop and network, registered under a name.
struct Program {
  // The name is stored before the form is made and loaded, and the form is attached to the desk
  // before Load. The other side later shows this name as its peer.
  Program(FakeLoop& loop, FakeNetwork& network, const std::string& name, const std::string& ip)
      : folder("netflow-" + name),
        socket(network.socket()),
        desk(loop, *socket, folder.string(), MORVANE_ASSETS_DIR) {
    socket->setLocalIP(ip);
    desk.settings().write("Morvane", "User", "ID", name);
    form = std::make_unique<Form1>(desk.ports(), folder.string() + "/reverse.wav");
    desk.attach(*form);
    form->Load();
  }
  MatchState& s() { return form->state(); }

  // The order of these members matters: desk is built from the folder and the socket, and form
  // from the desk's ports. Destruction runs the other way, so the form goes first.
  TempFolder folder;
  std::unique_ptr<FakeSocket> socket;
  FakeDesk desk;
  std::unique_ptr<Form1> form;
};

// Loop and network are declared before the programs that refer to them and therefore outlive them.
// Only the server's address is registered as a host, since only the client connects.
class TwoProgramsTest : public ::testing::Test {
 protected:
  TwoProgramsTest()
      : network(loop),
        server(loop, network, "Ann", "192.168.0.10"),
        client(loop, network, "Bob", "192.168.0.20") {
    network.addHost("192.168.0.10");
  }

  // False means that the limit of 20000 ran out before the condition held, so callers assert the
  // result.
  bool RunUntil(const std::function<bool()>& cond) { return loop.runUntil(cond, 20000); }
  void OpenMenu(Program& p) {
    p.form->Form_MouseDown(MouseButton::Left, 0, 100, 100);
    p.form->Form_MouseUp(MouseButton::Left, 0, 100, 100);
    ASSERT_TRUE(RunUntil([&] { return p.s().Mode == Mode::Menu; }));
  }
  void Answer(Program& p, bool yes) {
    // A key counts as an answer only once the panel is up. A failed assertion here leaves this
    // helper, not the test that called it.
    ASSERT_TRUE(RunUntil([&] { return p.s().Mode == Mode::Dialog; }));
    p.form->Form_KeyDown(yes ? KeyCode::Enter : KeyCode::Escape, 0);
  }
  // The server listens, the client connects, and the server's question is up.
  void Request() {
    OpenMenu(server);
    OpenMenu(client);
    server.form->Menu_Click(MenuCommand::Mn_gam, Role::Server);
    // The client must not connect before this holds, or it would find nobody listening.
    ASSERT_TRUE(RunUntil([&] {
      return server.s().DlgState == Dlg::ServerListening && server.s().Mode == Mode::Dialog;
    }));
    client.form->Menu_Click(MenuCommand::Mn_gam, Role::Client);
    ASSERT_TRUE(RunUntil([&] { return client.s().Mode == Mode::Dialog; }));
    client.desk.txtInput().setText("192.168.0.10");
    client.form->Form_KeyDown(KeyCode::Enter, 0);
    ASSERT_TRUE(RunUntil([&] {
      // ServerAsk alone is not enough: the state is reached before the client's name and address
      // are in, and AskShown turns true only with both.
      return server.s().DlgState == Dlg::ServerAsk && MatchFlow::AskShown(server.s()) &&
             server.s().Mode == Mode::Dialog && client.s().DlgState == Dlg::ClientWaiting;
    }));
  }

  FakeLoop loop;
  FakeNetwork network;
  Program server;
  Program client;
};

TEST_F(TwoProgramsTest, AnAcceptedRequestStartsTheSameBoardOnBothSides) {
  Request();
  EXPECT_EQ(server.s().PeerName, "Bob");
  EXPECT_EQ(server.s().PeerAddress, "192.168.0.20");
  EXPECT_EQ(client.s().PeerName, "Ann");
  // Queued before the key press, because accepting the request draws the starter. Turn 1 on both
  // sides then shows that the drawn value has crossed the network.
  server.desk.random().pushCoin(1);
  server.form->Form_KeyDown(KeyCode::Enter, 0);
  ASSERT_TRUE(RunUntil([&] {
    return server.s().DlgState == Dlg::Playing && client.s().DlgState == Dlg::Playing &&
           server.s().Mode == Mode::Board && client.s().Mode == Mode::Board;
  }));
  EXPECT_EQ(server.s().Turn, 1);
  EXPECT_EQ(client.s().Turn, 1);
  EXPECT_EQ(client.desk.lblState(0).caption(), "Ann");
  EXPECT_EQ(server.desk.lblState(3).caption(), "Bob");
}

TEST_F(TwoProgramsTest, ARefusedRequestShowsPanel9AndTheServerListensAgain) {
  Request();
  server.form->Form_KeyDown(KeyCode::Escape, 0);
  ASSERT_TRUE(RunUntil([&] { return client.s().DlgState == Dlg::ClientRefused; }));
  ASSERT_TRUE(RunUntil([&] {
    return server.s().DlgState == Dlg::ServerListening &&
           server.socket->state() == SocketState::Listening;
  }));
  // Confirming the refusal takes the client back to the address panel, ready for another try.
  Answer(client, true);
  ASSERT_TRUE(RunUntil([&] { return client.s().DlgState == Dlg::ClientAddress; }));
}

TEST_F(TwoProgramsTest, TheClientCancellingAtPanel8LeavesTheServerAnswerToFindItGone) {
  Request();
  client.form->Form_KeyDown(KeyCode::Escape, 0);
  ASSERT_TRUE(RunUntil([&] { return server.socket->state() == SocketState::Closing; }));
  // Gives the server time to react to the close. It must not: the question stays up, and only the
  // answer finds the client gone.
  loop.runFor(500);
  EXPECT_EQ(server.s().DlgState, Dlg::ServerAsk);
  server.form->Form_KeyDown(KeyCode::Enter, 0);
  ASSERT_TRUE(RunUntil([&] { return server.s().DlgState == Dlg::ServerWithdrawn; }));
  Answer(server, true);
  ASSERT_TRUE(RunUntil([&] { return server.socket->state() == SocketState::Listening; }));
}

TEST_F(TwoProgramsTest, ALateConnectFailureShowsPanel7) {
  // Unlike the server's address, this one is added as a silent host, so the client gets to panel 7
  // by a failure that comes late.
  network.addSilentHost("10.1.2.3");
  OpenMenu(client);
  client.form->Menu_Click(MenuCommand::Mn_gam, Role::Client);
  ASSERT_TRUE(RunUntil([&] { return client.s().Mode == Mode::Dialog; }));
  client.desk.txtInput().setText("10.1.2.3");
  client.form->Form_KeyDown(KeyCode::Enter, 0);
  ASSERT_TRUE(RunUntil([&] { return client.s().DlgState == Dlg::ClientFailed; }));
  EXPECT_EQ(client.socket->state(), SocketState::Closed);
}

}  // namespace
}  // namespace morvane
