// The window's match against the computer on the fake platform: the test
// stands in for the opponent's program at the far end of the connection.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/Form1.h"
#include "platform/SocketEvents.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

// The far end as the opponent's program speaks it, by hand.
class RawPeer : public SocketEvents {
 public:
  explicit RawPeer(FakeNetwork& network) : socket_(network.socket()) { socket_->setEvents(this); }
  ~RawPeer() override { socket_->setEvents(nullptr); }

  void connect(const std::string& host, int port) {
    socket_->setRemoteHost(host);
    socket_->setRemotePort(port);
    socket_->connect();
  }
  // Takes over a socket already connected, in place of its own.
  void take(std::unique_ptr<FakeSocket> socket) {
    socket_->setEvents(nullptr);
    socket_ = std::move(socket);
    socket_->setEvents(this);
  }
  void send(const std::string& text) { socket_->sendData(text); }
  FakeSocket& socket() { return *socket_; }
  std::string received;
  bool failed = false;
  bool closed = false;

  void tcpSocket_DataArrival() override { received += socket_->getData(); }
  void tcpSocket_ConnectionRequest(int) override {}
  void tcpSocket_SendComplete() override {}
  void tcpSocket_Close() override { closed = true; }
  void tcpSocket_Error() override { failed = true; }

 private:
  std::unique_ptr<FakeSocket> socket_;
};

class ComputerMatchTest : public ::testing::Test {
 protected:
  ComputerMatchTest()
      : folder_("computer-test"),
        network_(loop_),
        socket_(network_.socket()),
        desk_(loop_, *socket_, folder_.string(), MORVANE_ASSETS_DIR) {}

  // The opponent's program stands beside the window's unless a test takes
  // it away.
  void start(const std::string& name = "Ann", bool programThere = true) {
    if (!name.empty()) desk_.settings().write("Morvane", "User", "ID", name);
    if (programThere) {
      std::ofstream(folder_.path() / "morvane-opponent").put('\n');
    }
    form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
    desk_.attach(*form_);
    form_->Load();
    form_->Mn_mnu_Click();
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  }

  MatchState& s() { return form_->state(); }
  FakeProcess& opponent() { return desk_.opponent(); }
  bool onPanel(int dlg) { return s().Mode == Mode::Dialog && s().DlgState == dlg; }

  // Play, then the opponent's program as started takes the end of the pair
  // it was given and names itself: panel 3 asks whether to start.
  void playUntilAsked(RawPeer& peer) {
    form_->Menu_Click(MenuCommand::Mn_cpl, 0);
    ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::ServerListening); }, 5000));
    ASSERT_EQ(opponent().starts(), 1);
    // Nothing listens on the network.
    ASSERT_EQ(socket_->serverPort(), 0);
    ASSERT_GE(opponent().passed(), 0);
    ASSERT_EQ(opponent().argument("--socket-fd"), std::to_string(opponent().passed()));
    ASSERT_EQ(opponent().argument("--connect"), "");
    auto end = network_.privateSocket(opponent().passed());
    ASSERT_NE(end, nullptr);
    peer.take(std::move(end));
    ASSERT_TRUE(loop_.runUntil([&] { return peer.received == "ID:Ann\r"; }, 5000));
    peer.send("ID:Computer\rIP:127.0.0.1\r");
    ASSERT_TRUE(
        loop_.runUntil([&] { return onPanel(Dlg::ServerAsk) && !s().PeerAddress.empty(); }, 5000));
  }

  TempFolder folder_;
  FakeLoop loop_;
  FakeNetwork network_;
  std::unique_ptr<FakeSocket> socket_;
  FakeDesk desk_;
  std::unique_ptr<Form1> form_;
};

TEST_F(ComputerMatchTest, TheChosenLevelIsKeptAndGivenToTheOpponentAndTheMatchReachesTheBoard) {
  start();
  ASSERT_TRUE(desk_.mnCpl().enabled());
  EXPECT_TRUE(desk_.mnLvl(2).checked());
  form_->Menu_Click(MenuCommand::Mn_lvl, 3);
  EXPECT_EQ(desk_.settings().read("Morvane", "Computer", "Level", ""), "4");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(desk_.mnLvl(i).checked(), i == 3) << i;

  RawPeer peer(network_);
  playUntilAsked(peer);
  EXPECT_EQ(opponent().program(), desk_.files().programFolder() + "/morvane-opponent");
  EXPECT_EQ(opponent().argument("--level"), "4");
  EXPECT_EQ(s().MyAddress, "127.0.0.1");
  EXPECT_EQ(s().PeerName, "Computer");
  EXPECT_EQ(s().PeerAddress, "127.0.0.1");
  // The role items are gone from the menu while the match runs; Play is
  // checked and disabled.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(desk_.mnGam(i).visible()) << i;
  EXPECT_TRUE(desk_.mnCpl().checked());
  EXPECT_FALSE(desk_.mnCpl().enabled());

  form_->Form_KeyDown(KeyCode::Enter, 0);
  ASSERT_TRUE(loop_.runUntil(
      [&] { return s().Mode == Mode::Board && s().DlgState == Dlg::Playing; }, 5000));
  ASSERT_TRUE(loop_.runUntil([&] { return peer.received.size() > 7; }, 5000));
  EXPECT_TRUE(peer.received == "ID:Ann\rBG:0\r" || peer.received == "ID:Ann\rBG:1\r")
      << peer.received;
  EXPECT_EQ(desk_.lblState(0).caption(), "Ann");
  EXPECT_EQ(desk_.lblState(3).caption(), "Computer");
  EXPECT_TRUE(opponent().running());

  // The window closes (its question answered Yes): the opponent ends too.
  desk_.shell().pushAnswer(true);
  EXPECT_TRUE(form_->Form_QueryUnload());
  form_.reset();
  EXPECT_FALSE(opponent().running());
  EXPECT_EQ(opponent().stops(), 1);
}

TEST_F(ComputerMatchTest, NoOtherProgramCanTakeTheSeatAndTheStartedOneStillPlays) {
  start();
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::ServerListening); }, 5000));
  // Outsiders find nothing to connect to, on the match's port or any other.
  RawPeer first(network_);
  RawPeer second(network_);
  first.connect("127.0.0.1", 1113);
  second.connect(socket_->localIP(), 49152);
  ASSERT_TRUE(loop_.runUntil([&] { return first.failed && second.failed; }, 5000));
  // The end handed to the program is taken once.
  const int end = opponent().passed();
  RawPeer peer(network_);
  auto taken = network_.privateSocket(end);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(network_.privateSocket(end), nullptr);
  peer.take(std::move(taken));
  ASSERT_TRUE(loop_.runUntil([&] { return peer.received == "ID:Ann\r"; }, 5000));
  peer.send("ID:Computer\rIP:127.0.0.1\r");
  ASSERT_TRUE(
      loop_.runUntil([&] { return onPanel(Dlg::ServerAsk) && !s().PeerAddress.empty(); }, 5000));
  EXPECT_EQ(s().PeerName, "Computer");
}

TEST_F(ComputerMatchTest, DisconnectEndsTheOpponentAndTheNetworkRolesServeOnTheirPortAgain) {
  start();
  RawPeer peer(network_);
  playUntilAsked(peer);
  form_->Form_KeyDown(KeyCode::Enter, 0);
  ASSERT_TRUE(loop_.runUntil(
      [&] { return s().Mode == Mode::Board && s().DlgState == Dlg::Playing; }, 5000));

  desk_.shell().pushAnswer(true);
  form_->Menu_Click(MenuCommand::Mn_dcn, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  EXPECT_FALSE(opponent().running());
  EXPECT_TRUE(desk_.mnCpl().enabled());
  EXPECT_FALSE(desk_.mnCpl().checked());
  ASSERT_TRUE(loop_.runUntil([&] { return peer.closed; }, 5000));
  EXPECT_NE(peer.received.find("DC\r"), std::string::npos);

  form_->Menu_Click(MenuCommand::Mn_gam, Role::Server);
  ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::ServerListening); }, 5000));
  EXPECT_EQ(socket_->serverPort(), 1113);
  EXPECT_EQ(opponent().starts(), 1);
}

TEST_F(ComputerMatchTest, RefusingTheOpponentLeadsToTheMenuNotToListening) {
  start();
  RawPeer peer(network_);
  playUntilAsked(peer);
  form_->Form_KeyDown(KeyCode::Escape, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  EXPECT_EQ(socket_->state(), SocketState::Closed);
  EXPECT_FALSE(opponent().running());
  EXPECT_NE(peer.received.find("BG:2\r"), std::string::npos);
}

TEST_F(ComputerMatchTest, AnOpponentThatCannotBeStartedIsToldAndTheMenuComesBack) {
  start();
  opponent().setFailStart(true);
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  ASSERT_EQ(desk_.shell().errors().size(), 1u);
  EXPECT_NE(desk_.shell().errors()[0].text.find("morvane-opponent"), std::string::npos);
  EXPECT_EQ(socket_->state(), SocketState::Closed);
  EXPECT_TRUE(desk_.mnGam(1).visible());
  EXPECT_TRUE(desk_.mnCpl().enabled());
}

TEST_F(ComputerMatchTest, AMissingProgramIsToldFromTheMenuBeforeAnythingListens) {
  start("Ann", false);
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  loop_.runFor(500);
  ASSERT_EQ(desk_.shell().errors().size(), 1u);
  EXPECT_NE(desk_.shell().errors()[0].text.find("/morvane-opponent"), std::string::npos);
  EXPECT_EQ(opponent().starts(), 0);
  EXPECT_EQ(socket_->state(), SocketState::Closed);
  EXPECT_EQ(s().Mode, Mode::Menu);
  EXPECT_TRUE(desk_.mnGam(1).visible());
  EXPECT_TRUE(desk_.mnCpl().enabled());
}

TEST_F(ComputerMatchTest, AnOpponentThatEndsBeforeConnectingIsToldAndTheMenuComesBack) {
  start();
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::ServerListening); }, 5000));
  opponent().finish();
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  EXPECT_EQ(desk_.shell().errors().size(), 1u);
  EXPECT_EQ(socket_->state(), SocketState::Closed);
}

TEST_F(ComputerMatchTest, PlayNeedsARegisteredName) {
  start("");
  EXPECT_FALSE(desk_.mnCpl().enabled());
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  loop_.runFor(500);
  EXPECT_EQ(opponent().starts(), 0);
  EXPECT_EQ(s().Mode, Mode::Menu);
}

TEST_F(ComputerMatchTest, AStoredLevelOtherThanOneToFiveReadsAsThree) {
  const std::pair<const char*, int> cases[] = {{"1", 1}, {"5", 5},  {"", 3},  {"0", 3},
                                               {"6", 3}, {"33", 3}, {"x", 3}, {"2 ", 3}};
  for (const auto& [stored, level] : cases) {
    desk_.settings().write("Morvane", "Computer", "Level", stored);
    form_.reset();
    start();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(desk_.mnLvl(i).checked(), i + 1 == level) << "stored \"" << stored << "\"";
    }
  }
}

}  // namespace
}  // namespace morvane
