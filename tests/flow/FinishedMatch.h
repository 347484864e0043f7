#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/CheckedRecord.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "tests/support/Table.h"

namespace morvane {

// The board that the rules build from a record, played as a match (the
// server's view): Mode is left 2 when the record ended the match.
inline MatchState ReplayRecord(const std::string& record) {
  MatchState s;
  NullBoardView view;
  s.Selected = Role::Server;
  s.Turn = static_cast<std::int16_t>(record.empty() ? 0 : record[0] - '0');
  Rules::StartBoard(s, view);
  for (std::size_t i = 1; i + 1 < record.size() && s.Mode == Mode::Board; i += 2) {
    const std::optional<CellPos> cell = Cells::Parse(record.substr(i, 2));
    if (!cell) break;
    Rules::ApplyMove(s, view, cell->x, cell->y, s.Turn);
    if (s.Mode == Mode::Board) s.Turn = static_cast<std::int16_t>(1 - s.Turn);
  }
  return s;
}

// Both programs at the game-set screen agree on the match, and its record
// is a whole valid game that the rules end exactly at its last move.
inline void ExpectSameFinishedMatch(Table& table) {
  const MatchState& server = table.server().state();
  const MatchState& client = table.client().state();
  ASSERT_TRUE(table.bothAtGameSet());
  ASSERT_EQ(server.Selected, Role::Server);
  ASSERT_EQ(client.Selected, Role::Client);
  ASSERT_EQ(server.GameRecord, client.GameRecord);
  const std::string& record = server.GameRecord;
  EXPECT_EQ(server.Board, client.Board) << record;
  EXPECT_EQ(server.Discs, client.Discs) << record;

  const CheckedRecord checked = CheckedRecord::Parse(record);
  EXPECT_EQ(checked.text, record);
  EXPECT_EQ(checked.starter, record[0] - '0');
  EXPECT_EQ(checked.moves.size() * 2 + 1, record.size());

  const MatchState replayed = ReplayRecord(record);
  EXPECT_EQ(replayed.Mode, Mode::Dialog) << "the record does not end the match: " << record;
  EXPECT_EQ(replayed.GameRecord, record);
  EXPECT_EQ(replayed.Board, server.Board) << record;
  EXPECT_EQ(replayed.Discs, server.Discs) << record;

  // The results: one side wins exactly when the other loses.
  const std::string serverResult = Rules::ResultText(server);
  const std::string clientResult = Rules::ResultText(client);
  const int red = replayed.Discs[0];
  const int blue = replayed.Discs[1];
  if (red > blue) {
    EXPECT_EQ(serverResult, "You Win");
    EXPECT_EQ(clientResult, "You Lose");
  } else if (red < blue) {
    EXPECT_EQ(serverResult, "You Lose");
    EXPECT_EQ(clientResult, "You Win");
  } else {
    EXPECT_EQ(serverResult, "Draw");
    EXPECT_EQ(clientResult, "Draw");
  }
}

}  // namespace morvane
