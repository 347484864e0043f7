/*
 * Ends a running match from one side and checks what both players are left with. The parameterized
 * test leaves through the menu command and its confirmation, with and without chat before it; the
 * other two close a socket directly, once while the survivor waits for the other's move and once
 * during the survivor's own animation. In each case the remaining player must end at
 * Dlg::PeerLeftInMatch, the panel 10 of the test names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/Rules.h"
#include "tests/support/Table.h"

namespace morvane {
namespace {

struct LeaveCase {
  bool serverLeaves;
  // Chat decides where both sides go afterwards: to the question about saving it, or straight to
  // the menu.
  bool withChat;
};

class DisconnectTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(DisconnectTest, PeerSeesPanel10AndTheLeaverGoesToTheMenuOrTheChatQuestion) {
  const LeaveCase c = GetParam();
  Table table;
  ASSERT_TRUE(table.toMatch());
  Player& leaver = c.serverLeaves ? table.server() : table.client();
  Player& peer = c.serverLeaves ? table.client() : table.server();

  if (c.withChat) {
    leaver.say("こんにちは: hi");
    // The line must reach the peer before the leaver goes, or the peer would have no chat to be
    // asked about.
    ASSERT_TRUE(table.runUntil([&] { return !peer.state().ChatText.empty(); }));
    EXPECT_NE(peer.desk().lblChatText(0).caption().find("こんにちは: hi"), std::string::npos);
  }
  // Taken after the chat exchange, so that the one beep expected below belongs to the departure.
  const int peerBeeps = peer.beeps();

  // The answer is set up first because the command asks its question at once, before the event
  // loop runs again.
  leaver.answerNextQuestion(true);
  leaver.command(MenuCommand::Mn_dcn);
  ASSERT_EQ(leaver.desk().shell().questions().size(), 1u);
  EXPECT_EQ(leaver.desk().shell().questions()[0].text, "切断しますか？");

  ASSERT_TRUE(table.runUntil([&] {
    return peer.onPanel(Dlg::PeerLeftInMatch) &&
           (c.withChat ? leaver.onPanel(Dlg::AskSaveChat) : leaver.onMenu());
  }));
  EXPECT_EQ(peer.beeps(), peerBeeps + 1);
  // Turn is 0 or 1 while a player is to move, so 3 leaves the move to neither.
  EXPECT_EQ(peer.state().Turn, 3);
  EXPECT_FALSE(peer.desk().txtSpeak().enabled());
  EXPECT_EQ(leaver.socket().state(), SocketState::Closed);
  EXPECT_EQ(leaver.state().Discs[0], -1);

  // The peer's OK: the chat question when there was chat, else the menu.
  peer.clickRightButton();
  ASSERT_TRUE(
      table.runUntil([&] { return c.withChat ? peer.onPanel(Dlg::AskSaveChat) : peer.onMenu(); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisconnectTest,
                         ::testing::Values(LeaveCase{true, false}, LeaveCase{true, true},
                                           LeaveCase{false, false}, LeaveCase{false, true}));

TEST(VanishTest, SurvivorShowsPanel10OnceTheCloseIsNoticedDuringTheOthersTurn) {
  Table table;
  ASSERT_TRUE(table.toMatch());
  // The starter is not fixed, so the roles are assigned by who has the move.
  const bool serverMoves = table.server().toMove();
  Player& vanishing = serverMoves ? table.server() : table.client();
  Player& survivor = serverMoves ? table.client() : table.server();
  ASSERT_TRUE(vanishing.toMove());
  const int beeps = survivor.beeps();

  vanishing.socket().close();
  // A fixed span instead of runUntil, so that a repeated beep within it would be counted too.
  table.runFor(1000);
  EXPECT_TRUE(survivor.onPanel(Dlg::PeerLeftInMatch));
  EXPECT_EQ(survivor.beeps(), beeps + 1);
  EXPECT_EQ(survivor.state().Turn, 3);
  // Just the starter's digit: no move was recorded.
  EXPECT_EQ(survivor.state().GameRecord.size(), 1u);
}

// A chat line typed while the own move animates, after the peer has closed:
// the line goes nowhere, and once the animation is over the panel of the
// peer's departure stands on the screen, not under the board.
TEST(VanishTest, AChatLineTypedDuringTheOwnFlipAfterThePeerClosedEndsAtPanel10) {
  Table table;
  ASSERT_TRUE(table.toMatch());
  const bool serverMoves = table.server().toMove();
  Player& mover = serverMoves ? table.server() : table.client();
  Player& leaver = serverMoves ? table.client() : table.server();
  ASSERT_TRUE(mover.toMove());
  CellPos cell;
  // Columns start at 1, so x == 0 means no cell found yet and ends both loops once one is.
  for (int x = 1; x <= 11 && cell.x == 0; ++x) {
    for (int y = 2; y <= 22 && cell.x == 0; ++y) {
      if (mover.state().LegalMap[x][y]) cell = {x, y};
    }
  }
  ASSERT_NE(cell.x, 0);

  // The flip runs 18 frames of 30 ms after the click.
  const std::uint32_t now = table.loop().tickCount();
  // No callback has run while this is -1.
  int modeAtSay = -1;
  // The animation lasts 18 * 30 = 540 ms, so the close at 100 ms and the chat line at 300 ms both
  // fall inside it.
  table.loop().postAt(now + 100, [&] { leaver.socket().close(); });
  table.loop().postAt(now + 300, [&] {
    modeAtSay = mover.state().Mode;
    mover.say("still there?");
  });
  mover.clickCell(cell.x, cell.y);
  table.runFor(3000);

  // Confirms that the line was typed in mid-animation; otherwise the checks below would cover a
  // different case.
  EXPECT_EQ(modeAtSay, Mode::Busy);
  EXPECT_TRUE(mover.onPanel(Dlg::PeerLeftInMatch))
      << "Mode " << mover.state().Mode << ", DlgState " << mover.state().DlgState;
  EXPECT_FALSE(mover.desk().txtSpeak().enabled());
  EXPECT_EQ(mover.desk().txtSpeak().text(), "(Disable)");
  EXPECT_EQ(mover.state().ChatText, "") << "the line is neither sent nor shown";
  EXPECT_EQ(mover.desk().lblChatText(0).caption(), "");
}

}  // namespace
}  // namespace morvane
