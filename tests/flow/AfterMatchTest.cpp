/*
 * Plays a seeded random match between a connected server and client, then takes the players by
 * clicks through the game-set panel, the question whether to keep the record and the question of a
 * rematch. One path leads to a second match on the same connection, the other to the menu and a
 * replay of the kept record. The fixture saves the board and record at game set, and the replay
 * must arrive at both again.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/Color.h"
#include "tests/flow/FinishedMatch.h"
#include "tests/support/Table.h"

namespace morvane {
namespace {

class AfterMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table_.toMatch());
    std::mt19937 random(7);
    ASSERT_TRUE(table_.playRandomMatch(random));
    // A fatal assertion returns only from the function it stands in, so the wrapper is needed to
    // stop SetUp too and keep the test body from running on an unfinished match.
    ASSERT_NO_FATAL_FAILURE(ExpectSameFinishedMatch(table_));
    finalBoard_ = table_.server().state().Board;
    record_ = table_.server().state().GameRecord;
  }

  // Game-set OK, then the review question answered.
  bool toRematchQuestion(Player& player, bool keep) {
    player.clickRightButton();
    // The right button is OK on the first panel and Yes on the next, so the second click has to
    // wait until the question is up.
    if (!table_.runUntil([&] { return player.onPanel(Dlg::AskKeep); })) return false;
    if (keep) {
      player.clickRightButton();
    } else {
      player.clickLeftButton();
    }
    return table_.runUntil([&] { return player.onPanel(Dlg::AskRematch); });
  }

  Table table_;
  // Copies, not references, because the player's state goes on to hold the rematch or the replay.
  decltype(MatchState::Board) finalBoard_{};
  std::string record_;
};

TEST_F(AfterMatchTest, RematchAgreedByBothStartsBothBoardsWithTheFirstYesDraw) {
  Player& server = table_.server();
  Player& client = table_.client();
  ASSERT_TRUE(toRematchQuestion(server, false));
  ASSERT_TRUE(toRematchQuestion(client, false));

  server.clickRightButton();
  ASSERT_TRUE(table_.runUntil([&] { return server.onPanel(Dlg::RematchWaiting); }));
  // The proposal reaches the client, which remembers the starter.
  ASSERT_TRUE(table_.runUntil([&] { return client.state().Turn == server.state().Turn; }));
  // Kept from the first Yes, so that a second draw at the client's Yes would show below as a
  // different Turn or record digit.
  const int starter = server.state().Turn;
  ASSERT_TRUE(starter == 0 || starter == 1);

  // The second Yes starts the board at once, without a waiting panel.
  client.clickRightButton();
  EXPECT_TRUE(client.playing());
  ASSERT_TRUE(table_.runUntil([&] { return server.playing(); }));

  for (Player* p : {&server, &client}) {
    const MatchState& s = p->state();
    EXPECT_EQ(s.GameRecord, std::string(1, static_cast<char>('0' + starter)));
    EXPECT_EQ(s.Turn, starter);
    EXPECT_EQ(s.Discs, (std::array<std::int16_t, 2>{3, 3}));
    EXPECT_EQ(p->desk().lblState(0).caption(), table_.serverName());
    EXPECT_EQ(p->desk().lblState(3).caption(), table_.clientName());
    EXPECT_EQ(p->socket().state(), SocketState::Connected);
  }
  EXPECT_EQ(server.state().Selected, Role::Server);
  EXPECT_EQ(client.state().Selected, Role::Client);

  // And the rematch plays to its end like the first match.
  std::mt19937 random(8);
  ASSERT_TRUE(table_.playRandomMatch(random));
  ASSERT_NO_FATAL_FAILURE(ExpectSameFinishedMatch(table_));
}

TEST_F(AfterMatchTest, KeptMatchReplaysByClicksToTheFinalBoard) {
  Player& server = table_.server();
  ASSERT_TRUE(toRematchQuestion(server, true));
  // The record is already in the settings when the rematch question comes up.
  EXPECT_EQ(server.desk().settings().value("Morvane", "Review", "Score"), record_);

  // No to the rematch: the leave message goes out and the menu follows.
  server.clickLeftButton();
  ASSERT_TRUE(table_.runUntil([&] { return server.onMenu(); }));
  ASSERT_TRUE(server.desk().mnGam(Role::Review).enabled());
  server.clickMenuItem(Role::Review);
  ASSERT_TRUE(table_.runUntil([&] { return server.state().Mode == Mode::Board; }));
  ASSERT_EQ(server.state().Selected, Role::Review);

  // One digit for the starter, then two characters a move: a record of 9 characters holds (9 - 1)
  // / 2 = 4 moves.
  const std::size_t moves = (record_.size() - 1) / 2;
  const auto finishedShown = [&] {
    // "Finished" stands in white in the bottom-right corner of the board.
    for (int y = 160; y < 184; ++y)
      for (int x = 152; x < 240; ++x)
        if (rgbOf(server.screen().pixel(x, y)) == 0xFFFFFFu) return true;
    return false;
  };
  // One click advances the replay by one move, and the next waits until Mode is back at Board.
  // Checking before each click also proves that nothing else in that rectangle is pure white.
  for (std::size_t step = 0; step < moves; ++step) {
    ASSERT_TRUE(table_.runUntil([&] { return server.state().Mode == Mode::Board; }));
    ASSERT_FALSE(finishedShown()) << "step " << step;
    server.click(120, 92);
  }
  ASSERT_TRUE(table_.runUntil([&] { return server.state().Mode == Mode::Board; }));
  EXPECT_EQ(static_cast<std::size_t>(server.state().ReviewPos), moves);
  EXPECT_TRUE(finishedShown());
  EXPECT_EQ(server.state().Board, finalBoard_);
  EXPECT_EQ(server.state().GameRecord, record_);
}

}  // namespace
}  // namespace morvane
