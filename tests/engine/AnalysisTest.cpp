/*
 * Checks the engine's match analysis against the game's own rules, and its text form by reading it
 * back. A seeded random game gives a record, one starter digit followed by two characters per
 * move; Analysis::Read parses it, Analysis::Run values each move, and the result is compared with
 * a search over rule states or with a second run. Values are in hundredths of a disc from the
 * mover's side, proven when few enough cells are empty and estimated otherwise.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Analysis.h"
#include "engine/AnalysisText.h"
#include "tests/engine/RulesAgreement.h"
#include "tests/support/RandomGame.h"

namespace morvane::engine {
namespace {

// A whole match of seeded random moves by game/Rules, as its record.
std::string RandomRecord(unsigned seed, int starter) {
  std::mt19937 rng(seed);
  test::RandomGame game(rng, starter);
  game.playOut();
  return game.record();
}

// The Rules state before each move of a record.
std::vector<MatchState> StatesOf(const std::string& record) {
  // Ends up one state longer than the list of moves: the start, then the state after each move, so
  // states[i] is the one before move i + 1. Parse is dereferenced unchecked, so the record must
  // hold valid cells only.
  std::vector<MatchState> states{RulesStart(record[0] - '0')};
  for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
    const CellPos c = *Cells::Parse(record.substr(i, 2));
    states.push_back(RulesChild(states.back(), c.x, c.y));
  }
  return states;
}

int Empties(const MatchState& s) {
  int n = 0;
  for (const CellPos& c : Cells::All) n += s.Board[c.x][c.y] == Cell::Empty;
  return n;
}

// Gives an empty list if the run returns nothing. A function with a result cannot use ASSERT, so a
// failure is only noted and the caller goes on.
std::vector<Analysis::Move> Analyse(const std::string& record, Analysis::Options options) {
  const Analysis::Record r = Analysis::Read(record);
  EXPECT_EQ(r.error, "") << record;
  const std::atomic<bool> cancel{false};
  std::optional<std::vector<Analysis::Move>> moves = Analysis::Run(r, options, cancel);
  EXPECT_TRUE(moves.has_value());
  return moves.value_or(std::vector<Analysis::Move>{});
}

// The low node limit and the 16 MiB table (16 << 20 bytes) keep many runs quick; positions with at
// most exactEmpties empty cells are proven.
Analysis::Options Small(int exactEmpties) {
  Analysis::Options o;
  o.exactEmpties = exactEmpties;
  o.estimateNodes = 3000;
  o.tableBytes = std::size_t{16} << 20;
  return o;
}

// Every move with few empties before it, against alpha-beta over the moves
// of game/Rules: the played value, the best value, a best cell that reaches
// it, the played cell where it is best, passes and won positions thrown away.
TEST(Analysis, AgreesWithTheRulesOnEndgames) {
  constexpr int kExact = 7;
  int checked = 0, passes = 0, thrownAway = 0, notBest = 0;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    const std::string record = RandomRecord(seed, static_cast<int>(seed % 2));
    const std::vector<MatchState> states = StatesOf(record);
    const std::vector<Analysis::Move> moves = Analyse(record, Small(kExact));
    ASSERT_EQ(moves.size(), states.size() - 1);
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const Analysis::Move& m = moves[i];
      const MatchState& s = states[i];
      ASSERT_EQ(m.player, s.Turn) << record << " move " << i + 1;
      ASSERT_EQ(Cells::Text(m.cell), record.substr(1 + 2 * i, 2));
      ASSERT_EQ(m.exact, Empties(s) <= kExact) << record << " move " << i + 1;
      if (!m.exact) continue;
      // Value of playing c for the side to move in s. RulesValue speaks for the side to move in t,
      // the opponent, so it is negated; a finished match is counted directly as own discs minus
      // the other's, so 20 to 14 gives 6.
      const auto valueOf = [&](CellPos c) {
        const MatchState t = RulesChild(s, c.x, c.y);
        return RulesEnded(t) ? t.Discs[s.Turn] - t.Discs[1 - s.Turn]
                             : -RulesValue(t, -Cells::Count, Cells::Count);
      };
      const int best = RulesValue(s, -Cells::Count, Cells::Count);
      EXPECT_EQ(m.bestValue, 100 * best) << record << " move " << i + 1;
      EXPECT_EQ(m.value, 100 * valueOf(m.cell)) << record << " move " << i + 1;
      // Several cells can share the best value, so the chosen one is judged by what it reaches.
      EXPECT_EQ(valueOf(m.bestCell), best) << record << " move " << i + 1;
      if (m.value == m.bestValue) {
        EXPECT_EQ(m.bestCell, m.cell) << record << " move " << i + 1;
      }
      // A pass is legal only when no cell can be played, so it is its own best move, {0, 0}.
      if (m.cell.x == 0) {
        EXPECT_EQ(m.bestCell, (CellPos{0, 0}));
        ++passes;
      }
      // Going from a win to a loss is a blunder however few discs it costs.
      if (m.bestValue > 0 && m.value < 0) {
        EXPECT_EQ(Analysis::MarkOf(m), Analysis::Mark::Blunder);
        ++thrownAway;
      }
      notBest += m.value < m.bestValue;
      ++checked;
    }
  }
  // Guards against a test that passes only because the games never reached the cases above.
  EXPECT_GT(checked, 60);
  EXPECT_GT(passes, 0);
  EXPECT_GT(thrownAway, 0);
  EXPECT_GT(notBest, 0);
}

// Proven values hold for every position within the bound, whatever else
// the table has seen: the same record analysed with a bound of 10 and of 6
// agrees on the moves both prove.
TEST(Analysis, ProvenValuesDoNotDependOnTheBound) {
  const std::string record = RandomRecord(99, 0);
  const std::vector<Analysis::Move> wide = Analyse(record, Small(10));
  const std::vector<Analysis::Move> narrow = Analyse(record, Small(6));
  ASSERT_EQ(wide.size(), narrow.size());
  int both = 0;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // Proven with at most 6 empty cells implies proven with at most 10, but not the reverse.
    if (!narrow[i].exact) continue;
    ASSERT_TRUE(wide[i].exact);
    EXPECT_EQ(AnalysisLine(1, wide[i]), AnalysisLine(1, narrow[i])) << i;
    ++both;
  }
  EXPECT_GT(both, 3);
}

// The lines of a record are the same on every run and for any number of
// threads: estimates come from node-limited searches on fresh tables, and
// the best cell of a proven position is the first in a fixed order.
TEST(Analysis, OutputDependsOnTheRecordAlone) {
  for (unsigned seed : {7u, 8u}) {
    const std::string record = RandomRecord(seed, 1);
    Analysis::Options options = Small(12);
    const std::string once = AnalysisLines(Analyse(record, options));
    EXPECT_EQ(AnalysisLines(Analyse(record, options)), once);
    options.threads = 3;
    EXPECT_EQ(AnalysisLines(Analyse(record, options)), once);
  }
}

TEST(Analysis, EstimatesAreNeverBelowThePlayedValue) {
  const std::string record = RandomRecord(5, 0);
  const std::vector<Analysis::Move> moves = Analyse(record, Small(8));
  int estimates = 0;
  for (const Analysis::Move& m : moves) {
    // Holds for estimates too, although they come from limited searches: the best value must take
    // in the played move.
    EXPECT_GE(m.bestValue, m.value);
    if (m.value == m.bestValue) {
      EXPECT_EQ(m.bestCell, m.cell);
    }
    estimates += !m.exact;
  }
  EXPECT_GT(estimates, 40);
}

TEST(Analysis, AnUnfinishedRecordIsAnalysedToItsLastMove) {
  const std::string whole = RandomRecord(3, 0);
  const std::string cut = whole.substr(0, whole.size() - 10);  // five moves short
  const std::vector<Analysis::Move> full = Analyse(whole, Small(12));
  const std::vector<Analysis::Move> part = Analyse(cut, Small(12));
  ASSERT_EQ(part.size(), full.size() - 5);
  for (std::size_t i = 0; i < part.size(); ++i) {
    // A proven value depends on the position alone, so the five missing moves cannot change it;
    // estimates are not compared.
    if (full[i].exact) {
      EXPECT_EQ(AnalysisLine(1, part[i]), AnalysisLine(1, full[i])) << i;
    }
  }
}

TEST(Analysis, CancelledAnalysisGivesNothing) {
  const Analysis::Record r = Analysis::Read(RandomRecord(4, 0));
  std::atomic<bool> cancel{false};
  int calls = 0;
  const auto result = Analysis::Run(r, Small(10), cancel, [&](int done, int total) {
    ++calls;
    EXPECT_LE(done, total);
    // Setting the flag from inside the callback makes the stop repeatable: no third report may
    // follow.
    if (done == 2) cancel = true;
  });
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(calls, 2);
}

TEST(Analysis, ProgressCountsEveryPosition) {
  const Analysis::Record r = Analysis::Read(RandomRecord(6, 1));
  const std::atomic<bool> cancel{false};
  int last = 0, lastTotal = 0, calls = 0;
  ASSERT_TRUE(Analysis::Run(r, Small(8), cancel, [&](int done, int total) {
                ++calls;
                EXPECT_EQ(done, last + 1);
                last = done;
                lastTotal = total;
              }).has_value());
  EXPECT_EQ(last, lastTotal);
  EXPECT_EQ(calls, static_cast<int>(r.moves.size()));
}

TEST(Analysis, MarksGoByTheLoss) {
  struct Case {
    int value, best;
    Analysis::Mark mark;
  };
  // The loss is best minus value: 50 and 100 are good, 200 an inaccuracy, 600 a mistake and 1200 a
  // blunder. Turning a win into a loss weighs more: -100 instead of 500 also loses 600, yet is a
  // blunder. From 0 to -100 no win is lost, so the move stays good.
  const Case cases[] = {
      {500, 500, Analysis::Mark::Best},
      {450, 500, Analysis::Mark::Good},
      {300, 500, Analysis::Mark::Inaccuracy},
      {-100, 500, Analysis::Mark::Blunder},
      {1000, 1600, Analysis::Mark::Mistake},
      {1000, 2200, Analysis::Mark::Blunder},
      {-1200, -1000, Analysis::Mark::Inaccuracy},
      {0, 100, Analysis::Mark::Good},
      {-100, 0, Analysis::Mark::Good},
  };
  for (const Case& c : cases) {
    Analysis::Move m;
    m.value = c.value;
    m.bestValue = c.best;
    EXPECT_EQ(Analysis::MarkOf(m), c.mark) << c.value << " " << c.best;
  }
}

TEST(Analysis, ReadNamesTheFirstBadMove) {
  // The first 3 characters are the starter and move 1, so a pair added there is move 2; after 5
  // characters it is move 3.
  const std::string good = RandomRecord(11, 0);
  struct Case {
    std::string record;
    int badMove;
    std::string words;
  };
  // Move 2 of the start: a cell that turns nothing, and a pass with cells to play.
  const Case cases[] = {
      {"", 0, "does not begin"},
      {"2FH", 0, "does not begin"},
      {good.substr(0, 3) + "GK", 2, "is not a legal move for blue"},
      {good.substr(0, 3) + "@@", 2, "\"@@\" is not a legal move"},
      {good.substr(0, 5) + "ZZ", 3, "\"ZZ\" is not a cell"},
      {good.substr(0, 5) + "F", 3, "\"F\" is not a cell"},
      {good.substr(0, 3) + std::string("\x01\xff", 2), 2, "\"??\" is not a cell"},
      {good + "@@", static_cast<int>(good.size() / 2) + 1, "after the end of the match"},
  };
  for (const Case& c : cases) {
    const Analysis::Record r = Analysis::Read(c.record);
    EXPECT_EQ(r.badMove, c.badMove) << c.record;
    EXPECT_NE(r.error.find(c.words), std::string::npos) << r.error;
    // Number 0 means that the starter digit is at fault, so there is no move number to look for.
    if (c.badMove > 0) {
      EXPECT_NE(r.error.find("move " + std::to_string(c.badMove)), std::string::npos) << r.error;
    }
  }
  const Analysis::Record r = Analysis::Read(good);
  EXPECT_EQ(r.error, "");
  // A record of n moves has 1 + 2n characters, and the integer division drops the odd one.
  EXPECT_EQ(r.moves.size(), good.size() / 2);
}

TEST(AnalysisText, LinesReadBack) {
  const std::vector<Analysis::Move> moves = Analyse(RandomRecord(2, 1), Small(8));
  const std::string lines = AnalysisLines(moves);
  const auto read = ReadAnalysisLines(lines);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(AnalysisLines(*read), lines);
  // Read back, the moves are the same to the hundredth: marks and totals
  // of a kept analysis are those of a fresh one.
  ASSERT_EQ(read->size(), moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ((*read)[i].value, moves[i].value) << i;
    EXPECT_EQ((*read)[i].bestValue, moves[i].bestValue) << i;
    EXPECT_EQ((*read)[i].bestCell, moves[i].bestCell) << i;
    EXPECT_EQ(Analysis::MarkOf((*read)[i]), Analysis::MarkOf(moves[i])) << i;
  }
  // Rejected in turn: a gap in the move numbers, a fraction in an exact value, a last line without
  // its line end, an unknown colour, an unknown cell and a value out of range.
  EXPECT_FALSE(ReadAnalysisLines("1 red FH 2 FH 2 exact\n3 blue FH 2 FH 2 exact\n"));
  EXPECT_FALSE(ReadAnalysisLines("1 red FH 2 FH 2.5 exact\n"));
  EXPECT_FALSE(ReadAnalysisLines("1 red FH 2 FH 2 exact"));
  EXPECT_FALSE(ReadAnalysisLines("1 green FH 2 FH 2 exact\n"));
  EXPECT_FALSE(ReadAnalysisLines("1 red ZZ 2 FH 2 exact\n"));
  EXPECT_FALSE(ReadAnalysisLines("1 red FH 200 FH 2 exact\n"));
}

TEST(AnalysisText, ValuesAsWritten) {
  EXPECT_EQ(ValueText(1200, true), "12");
  EXPECT_EQ(ValueText(-300, true), "-3");
  EXPECT_EQ(ValueText(0, true), "0");
  // Estimates are rounded to one decimal: 357 is 3.57 and shows as 3.6. A value of -4 is -0.04,
  // which rounds to zero and loses its minus sign.
  EXPECT_EQ(ValueText(357, false), "3.6");
  EXPECT_EQ(ValueText(-44, false), "-0.4");
  EXPECT_EQ(ValueText(-4, false), "0.0");
  EXPECT_EQ(ValueText(-1250, false), "-12.5");
}

}  // namespace
}  // namespace morvane::engine
