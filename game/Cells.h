#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

inline constexpr int GridColumns = 13;  // x 0..12
inline constexpr int GridRows = 25;     // y 0..24

struct CellPos {
  int x = 0;
  int y = 0;
  bool operator==(const CellPos&) const = default;
};

// The 91 cells of the hexagonal board on the 13 x 25 grid of the record,
// their two-character texts and their order. The one home of these facts:
// the rules, the wire, the screens and the engine all read them here.
namespace Cells {

inline constexpr int Count = 91;
inline constexpr int FirstColumn = 1;
inline constexpr int LastColumn = 11;
inline constexpr int FirstRow = 2;
inline constexpr int LastRow = 22;
inline constexpr CellPos Centre{6, 12};
// The discs of the start position, red's (player 0) then blue's, around
// the neutral stone on the centre.
inline constexpr std::array<std::array<CellPos, 3>, 2> StartDiscs = {
    {{{{5, 11}, {7, 11}, {6, 14}}}, {{{6, 10}, {5, 13}, {7, 13}}}}};
// The discs each player has in the start position.
inline constexpr int StartDiscCount = static_cast<int>(StartDiscs[0].size());
static_assert(StartDiscs[1].size() == StartDiscs[0].size());
// The text of a pass in a record and on the wire: the cell (0, 0).
inline constexpr std::string_view PassText = "@@";

// True for the 91 cells of the board (x 1..11, y 2..22 with the row parity
// of the column), whatever x and y are.
constexpr bool IsBoardCell(int x, int y) {
  if (x < FirstColumn || x > LastColumn) return false;
  const int d = x < 6 ? 6 - x : x - 6;
  return y >= d + 2 && y <= 22 - d && (y - d) % 2 == 0;
}

// The character that writes a column or row number v: chr(v + 64).
constexpr char Letter(int v) { return static_cast<char>(v + 64); }

// chr(x + 64) then chr(y + 64); "@@" for (0, 0).
inline std::string Text(int x, int y) { return std::string{Letter(x), Letter(y)}; }
inline std::string Text(CellPos c) { return Text(c.x, c.y); }

// The grid position written by two characters, on the board or not: the
// inverse of Text for any pair of bytes.
constexpr CellPos Decode(char column, char row) {
  return {static_cast<unsigned char>(column) - 64, static_cast<unsigned char>(row) - 64};
}

// The cell of a two-character text: a board cell, or (0, 0) for "@@".
// Anything else gives nothing.
constexpr std::optional<CellPos> Parse(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  if (text == PassText) return CellPos{0, 0};
  const CellPos c = Decode(text[0], text[1]);
  if (!IsBoardCell(c.x, c.y)) return std::nullopt;
  return c;
}

// Every board cell, column by column, each column from its top row down.
inline constexpr std::array<CellPos, Count> All = [] {
  std::array<CellPos, Count> cells{};
  int n = 0;
  for (int x = FirstColumn; x <= LastColumn; ++x) {
    for (int y = FirstRow; y <= LastRow; ++y) {
      if (IsBoardCell(x, y)) cells[n++] = {x, y};
    }
  }
  return cells;
}();

inline constexpr std::array<std::array<signed char, GridRows>, GridColumns> IndexTable = [] {
  std::array<std::array<signed char, GridRows>, GridColumns> table{};
  for (auto& column : table) column.fill(-1);
  for (int i = 0; i < Count; ++i) table[All[i].x][All[i].y] = static_cast<signed char>(i);
  return table;
}();

// The place of a board cell in All, or -1 off the board.
constexpr int IndexOf(int x, int y) {
  if (x < 0 || x >= GridColumns || y < 0 || y >= GridRows) return -1;
  return IndexTable[x][y];
}

}  // namespace Cells
}  // namespace morvane
