// morvane-opponent --analyse end to end: a record given as text, in a file
// and in a match file; a record that breaks the rules.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/CheckedRecord.h"
#include "tests/real/CapturedRun.h"
#include "tests/support/TempFolder.h"

using namespace std::chrono_literals;

namespace morvane {
namespace {

// A whole match of self-play: 86 moves, blue first, two passes near the end.
constexpr const char* kRecord =
    "1FPHNDLDJHLGIEIFHCIEODNHJHHCKCMCODPGGDHGOIKIMEGJJGQHPBNIGIQIIIOFFHFEQJLHDGEJNESHRIEDRGCCQC"
    "SBLAMBJAKJHDTJFKGKIHTBPGSFRFTAOAQBRKOISJRFDJPFVKKKMECEUGUEEDFCEDDKQBFFB@@AG@@AIBHCG";

// The exact argument goes to --exact-empties as text, and ExpectAnalysis must be given the same
// number, here 10. A run past 300 s comes back without a status, which the tests count as a
// failure.
CapturedRun Analyse(const std::string& what, const std::string& exact = "10") {
  return CapturedRun::run({MORVANE_OPPONENT, "--analyse", what, "--exact-empties", exact}, 300s);
}

// getline makes no extra entry for the newline that ends the output, so the time line is the last
// entry.
std::vector<std::string> LinesOf(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every line in its format, numbered and in the record's order and colours;
// exact exactly where the position before the move has at most `exact`
// empty cells; then the time line.
void ExpectAnalysis(const CapturedRun& run, int exact) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(run.status.has_value());
  ASSERT_EQ(*run.status, 0) << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  const std::string record = kRecord;
  // One colour digit and two characters a move make 173 characters, and integer division drops the
  // odd one: 173 / 2 = 86.
  const std::size_t moves = record.size() / 2;
  ASSERT_EQ(lines.size(), moves + 1) << run.out;
  const std::regex line(
      R"(^(\d+) (red|blue) ([@A-Z]{2}) (-?\d+(\.\d)?) ([@A-Z]{2}) (-?\d+(\.\d)?) (exact|estimate)$)");
  int empties = 84;
  for (std::size_t i = 0; i < moves; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, line)) << lines[i];
    EXPECT_EQ(m[1].str(), std::to_string(i + 1));
    // Colours alternate from the record's first digit, passes included: with 1, i = 0 gives 1,
    // blue, and i = 1 gives 0, red.
    EXPECT_EQ(m[2].str(), ((record[0] - '0') ^ static_cast<int>(i % 2)) == 0 ? "red" : "blue");
    const std::string cell = record.substr(1 + 2 * i, 2);
    EXPECT_EQ(m[3].str(), cell);
    EXPECT_EQ(m[9].str(), empties <= exact ? "exact" : "estimate") << lines[i];
    if (m[9].str() == "exact") {
      // An exact value carries no decimal part, and the played move's value may not exceed the one
      // beside the second cell.
      EXPECT_FALSE(m[5].matched) << lines[i];
      EXPECT_LE(std::stoi(m[4].str()), std::stoi(m[7].str())) << lines[i];
    }
    if (cell == "@@") {
      EXPECT_EQ(m[6].str(), "@@") << lines[i];
    }
    // A pass uses a turn but fills no cell.
    if (cell != "@@") --empties;
  }
  // The last move's value is the final disc difference for its player.
  const CheckedRecord c = CheckedRecord::Parse(record);
  const int lastPlayer = (record[0] - '0') ^ static_cast<int>((moves - 1) % 2);
  const std::string last = lines[moves - 1];
  // The search steps to the third space; stoi skips it and reads the value up to the next one.
  const int lastValue =
      std::stoi(last.substr(last.find(' ', last.find(' ', last.find(' ') + 1) + 1)));
  EXPECT_EQ(lastValue, c.discs[lastPlayer] - c.discs[1 - lastPlayer]) << last;
  EXPECT_TRUE(std::regex_match(lines[moves], std::regex(R"(^analysed 86 moves in \d+\.\d\d s$)")))
      << lines[moves];
}

TEST(OpponentAnalyse, ARecordTextAFileAndAMatchFileGiveTheSameLines) {
  TempFolder folder("analyse");
  const std::string recordFile = (folder.path() / "record.txt").string();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program opens it.
  std::ofstream(recordFile) << kRecord << "\n";
  const std::string matchFile = (folder.path() / "match.morvane").string();
  {
    const CheckedRecord c = CheckedRecord::Parse(kRecord);
    std::ofstream(matchFile) << "Morvane match file 1\nRed name: Ann\nRed clock:  0:01:00\n"
                                "Blue name: Bob\nBlue clock:  0:02:00\n"
                                "Play time: Play Time :  0:03:00\nDate: (2026/12/19 00:10)\n"
                             << "Result: " << c.discs[0] << " " << c.discs[1] << "\n"
                             << "Record: " << kRecord << "\n";
  }
  const CapturedRun text = Analyse(kRecord);
  ExpectAnalysis(text, 10);
  // The time taken differs from run to run, so the last line is cut off before outputs are
  // compared.
  const auto withoutTime = [](const std::string& out) {
    return out.substr(0, out.rfind("analysed"));
  };
  for (const std::string& path : {recordFile, matchFile}) {
    const CapturedRun run = Analyse(path);
    ExpectAnalysis(run, 10);
    EXPECT_EQ(withoutTime(run.out), withoutTime(text.out)) << path;
  }
}

TEST(OpponentAnalyse, ABadRecordNamesItsFirstBadMove) {
  TempFolder folder("analyse-bad");
  const std::string badMatch = (folder.path() / "bad.morvane").string();
  std::ofstream(badMatch) << "Morvane match file 1\nRed name: A\nRed clock: \nBlue name: B\n"
                             "Blue clock: \nPlay time: \nDate: \nResult: 4 4\n"
                             "Record: 1FPHNFP\n";
  struct Case {
    std::string what;
    std::string told;
  };
  // In the first case moves 1 and 3 are both blue and name the same cell. The full record with a
  // pass added checks that nothing may follow move 86.
  const Case cases[] = {
      {"1FPHNFP", "move 3: \"FP\" is not a legal move for blue"},
      {"0ZZ", "move 1: \"ZZ\" is not a cell"},
      {"7FP", "does not begin with 0 or 1"},
      {std::string(kRecord) + "@@", "move 87: \"@@\" comes after the end of the match"},
      {badMatch, "move 3: \"FP\" is not a legal move for blue"},
  };
  for (const Case& c : cases) {
    const CapturedRun run = Analyse(c.what);
    ASSERT_TRUE(run.status.has_value()) << c.what;
    EXPECT_EQ(*run.status, 2) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    // The first newline must be the last character, so the error is one line. Empty text would
    // pass here, as npos equals size() - 1 wrapped round, but it fails the next check.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace morvane
