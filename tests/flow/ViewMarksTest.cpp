// The View options on two programs in a network match: marks drawn on the
// window of the program that has them on, the other's window and both
// pictures untouched, and not a byte more on the wire.

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "game/Cells.h"
#include "screens/BoardMarks.h"
#include "screens/BoardPixels.h"
#include "tests/support/Table.h"

namespace morvane {
namespace {

constexpr Color White = 0xFFFFFF;
constexpr Color Black = 0x000000;

// The pixel of the window and of picBack at a play-area point.
Color onScreen(Player& p, int x, int y) { return p.screen().pixel(x, y); }
Color onBoard(Player& p, int x, int y) { return p.desk().picBack().pixel(x, y); }

// A legal cell's mark: the corner of its small square, in the mover's colour.
bool legalMarked(Player& p, CellPos c) {
  const int x = BoardPixels::CentreX(c.x) - 2;
  const int y = BoardPixels::CentreY(c.y) - 2;
  return onScreen(p, x, y) == p.state().Palette[static_cast<std::size_t>(p.state().Selected)] &&
         onBoard(p, x, y) != onScreen(p, x, y);
}

bool lastMarked(Player& p, CellPos c) {
  const int x = BoardPixels::CentreX(c.x);
  const int y = BoardPixels::CentreY(c.y);
  return onScreen(p, x, y) == White && onScreen(p, x - 3, y - 3) == Black &&
         onBoard(p, x, y) != White;
}

// No pixel of the play area differs between the window and picBack but the
// "Wait..." line at the top.
bool unmarked(Player& p) {
  for (int y = 24; y < 184; ++y) {
    for (int x = 0; x < 240; ++x) {
      if (onScreen(p, x, y) != onBoard(p, x, y)) return false;
    }
  }
  return true;
}

TEST(ViewMarksTest, TheMarksStandOnTheWindowOfTheProgramThatHasThemAndNothingMoreIsSent) {
  Table table;
  Player& on = table.server();
  Player& off = table.client();
  on.command(MenuCommand::Mn_lgl);
  on.command(MenuCommand::Mn_lmv);
  EXPECT_TRUE(on.desk().mnLgl().checked());
  EXPECT_TRUE(on.desk().mnLmv().checked());
  EXPECT_EQ(on.desk().settings().read("Morvane", "View", "LegalCells", ""), "1");
  EXPECT_EQ(on.desk().settings().read("Morvane", "View", "LastMove", ""), "1");
  EXPECT_FALSE(off.desk().mnLgl().checked());
  ASSERT_TRUE(table.toMatch());

  std::mt19937 random(7);
  int checkedTurns = 0;
  for (int move = 0; move < 24; ++move) {
    ASSERT_TRUE(table.runUntil([&] {
      return (on.toMove() || off.toMove()) && on.state().Mode == Mode::Board &&
             off.state().Mode == Mode::Board;
    }));
    table.runFor(200);
    if (on.toMove()) {
      int legal = 0;
      for (const CellPos c : Cells::All) {
        const bool isLegal = on.state().LegalMap[c.x][c.y];
        legal += isLegal ? 1 : 0;
        if (c == BoardMarks::LastPlaced(on.state().GameRecord)) continue;
        EXPECT_EQ(legalMarked(on, c), isLegal) << Cells::Text(c) << " move " << move;
      }
      EXPECT_GT(legal, 0);
      ++checkedTurns;
    } else {
      // Not its turn: no legal marks on the program that has them on.
      for (const CellPos c : Cells::All) EXPECT_FALSE(legalMarked(on, c)) << Cells::Text(c);
    }
    if (const std::optional<CellPos> last = BoardMarks::LastPlaced(on.state().GameRecord)) {
      EXPECT_TRUE(lastMarked(on, *last)) << Cells::Text(*last);
    }
    EXPECT_TRUE(unmarked(off)) << "move " << move;
    ASSERT_TRUE(table.playRandomMove(random));
  }
  EXPECT_GT(checkedTurns, 3);

  // Turning them off mid-match takes them away, and sends nothing.
  ASSERT_TRUE(table.runUntil([&] { return on.state().Mode == Mode::Board; }));
  const std::string sentByOn = on.socket().sent();
  const std::string sentByOff = off.socket().sent();
  on.command(MenuCommand::Mn_lgl);
  on.command(MenuCommand::Mn_lmv);
  table.runFor(300);
  EXPECT_TRUE(unmarked(on));
  EXPECT_EQ(on.desk().settings().read("Morvane", "View", "LastMove", ""), "0");
  EXPECT_EQ(on.socket().sent(), sentByOn);
  EXPECT_EQ(off.socket().sent(), sentByOff);
}

TEST(ViewMarksTest, TheLastMoveIsMarkedInTheReview) {
  Table table;
  Player& p = table.server();
  ASSERT_TRUE(table.toMatch());
  std::mt19937 random(3);
  ASSERT_TRUE(table.playRandomMatch(random));
  // Keep the match, then leave.
  p.key(KeyCode::Enter);
  ASSERT_TRUE(table.runUntil([&] { return p.onPanel(Dlg::AskKeep); }));
  p.key(KeyCode::Enter);
  ASSERT_TRUE(table.runUntil([&] { return p.onPanel(Dlg::AskRematch); }));
  p.key(KeyCode::Escape);
  ASSERT_TRUE(table.runUntil([&] { return p.onMenu(); }));

  p.command(MenuCommand::Mn_lmv);
  p.command(MenuCommand::Mn_gam, Role::Review);
  ASSERT_TRUE(table.runUntil([&] { return p.state().Mode == Mode::Board; }));
  for (int step = 0; step < 5; ++step) {
    p.click(120, 92);
    ASSERT_TRUE(table.runUntil([&] { return p.state().Mode == Mode::Board; }));
    const std::optional<CellPos> last = BoardMarks::LastPlaced(p.state().GameRecord);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(lastMarked(p, *last)) << Cells::Text(*last);
  }
}

TEST(ViewMarksTest, TheLastPlacementOfARecordSkipsPassesAndOddEnds) {
  struct Case {
    const char* record;
    std::optional<CellPos> last;
  };
  const Case cases[] = {{"0", std::nullopt},          {"0FJ", CellPos{6, 10}},
                        {"0FJ@@", CellPos{6, 10}},    {"1@@@@", std::nullopt},
                        {"0FJGK@@", CellPos{7, 11}},  {"0FJG", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(BoardMarks::LastPlaced(c.record), c.last) << c.record;
  }
}

}  // namespace
}  // namespace morvane
