/*
 * Checks the text form of a match in both directions: text() writes a version line and then one
 * named field a line, and Parse() reads that back or refuses it with a Fault. Sample() is the
 * legal match the cases start from. Most bad files are its text with one part spoiled, so that one
 * fault is to be expected from each.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/CheckedRecord.h"
#include "store/MatchFile.h"

namespace morvane {
namespace {

// Four moves from the start, blue first, as the rules allow them.
MatchFile Sample() {
  MatchFile f;
  f.redName = "アン";
  f.redTime = " 0:01:23";
  f.blueName = "Bob";
  f.blueTime = " 0:02:34";
  f.playTime = "Play Time :  0:12:34";
  f.playDate = "(2026/12/18 23:40)";
  // The starter's digit comes first, then two letters a move: FP, HN, DL, DJ.
  f.record = "1FPHNDLDJ";
  return f;
}

TEST(MatchFile, SampleRecordIsLegal) {
  const CheckedRecord c = CheckedRecord::Parse(Sample().record);
  // If Parse() kept less than the whole record, the count below would not be that of four moves.
  ASSERT_EQ(c.text, Sample().record);
  EXPECT_EQ(c.discs[0] + c.discs[1], 10);  // six and one more a move
}

TEST(MatchFile, WritesOneFieldALine) {
  const std::string text = Sample().text();
  // The clocks show two spaces after the colon: one belongs to the field's label and one to the
  // value " 0:01:23".
  EXPECT_EQ(text,
            "Morvane match file 1\n"
            "Red name: アン\n"
            "Red clock:  0:01:23\n"
            "Blue name: Bob\n"
            "Blue clock:  0:02:34\n"
            "Play time: Play Time :  0:12:34\n"
            "Date: (2026/12/18 23:40)\n"
            "Result: " +
                MatchFile::ResultOf("1FPHNDLDJ") +
                "\n"
                "Record: 1FPHNDLDJ\n");
}

TEST(MatchFile, ReadsBackWhatItWrote) {
  for (const std::string& eol : {std::string("\n"), std::string("\r\n")}) {
    std::string text = Sample().text();
    if (eol != "\n") {
      std::string crlf;
      for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      text = crlf;
    }
    MatchFile::Fault fault;
    const auto read = MatchFile::Parse(text, fault);
    ASSERT_TRUE(read.has_value()) << static_cast<int>(fault);
    EXPECT_EQ(fault, MatchFile::Fault::None);
    // Comparing the whole text covers every written field, and shows that no carriage return from
    // the CRLF form stayed in a value.
    EXPECT_EQ(read->text(), Sample().text());
    EXPECT_EQ(read->redName, "アン");
    EXPECT_EQ(read->playDate, "(2026/12/18 23:40)");
  }
  // An empty record of a match without moves but its starter, and a BOM.
  MatchFile bare = Sample();
  // The starter alone is the shortest record that is accepted; a record without even that is a
  // BadRecord below.
  bare.record = "1";
  MatchFile::Fault fault;
  EXPECT_TRUE(MatchFile::Parse("\xef\xbb\xbf" + bare.text(), fault).has_value());
}

TEST(MatchFile, CaptionsWithLineBreaksStayOnTheirLine) {
  MatchFile f = Sample();
  // Written as it is, the break would start a line that is no field. It becomes a space, so this
  // name does not come back exactly.
  f.redName = "A\nB";
  MatchFile::Fault fault;
  const auto read = MatchFile::Parse(f.text(), fault);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->redName, "A B");
}

TEST(MatchFile, BadFilesAreNamed) {
  using F = MatchFile::Fault;
  const std::string good = Sample().text();
  // Changes the first match only. The text sought must occur in good, or replace() throws on the
  // position npos.
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    std::string name;
    std::string bytes;
    F fault;
  };
  // The file cut inside a line ends in "1FPHNDL", itself a legal record, so the missing line end
  // is what gives it away. The binary row states its length, 21 bytes for the first line and 4
  // more, because a plain literal would stop at the zero byte.
  const Case cases[] = {
      {"empty", "", F::NotMatchFile},
      {"another text", "hello\nworld\n", F::NotMatchFile},
      {"one line without its end", "Morvane match file 1", F::NotMatchFile},
      {"newer version", replace("file 1", "file 2"), F::NewerVersion},
      {"no version", replace("file 1", "file x"), F::NotMatchFile},
      {"cut inside a line", good.substr(0, good.size() - 3), F::Truncated},
      {"cut after a line", good.substr(0, good.find("Result")), F::Truncated},
      {"a line more", good + "more\n", F::BadField},
      {"fields swapped", replace("Red name", "Blue name"), F::BadField},
      {"binary", std::string("Morvane match file 1\n\0\x01\x02\n", 25), F::NotText},
      {"broken UTF-8", replace("アン", "\xe3\x82"), F::NotText},
      {"overlong UTF-8", replace("Bob", "\xc0\xaf"), F::NotText},
      {"surrogate", replace("Bob", "\xed\xa0\x80"), F::NotText},
      {"lone carriage return", replace("Bob", "B\rb"), F::NotText},
      {"huge", good + std::string(MatchFile::MostBytes, 'x'), F::TooLarge},
      {"illegal move", replace("1FPHNDLDJ", "1FPHNDLFP"), F::BadRecord},
      {"not a cell", replace("1FPHNDLDJ", "1FPHNDLZZ"), F::BadRecord},
      {"odd record", replace("1FPHNDLDJ", "1FPHNDLD"), F::BadRecord},
      {"bad starter", replace("1FPHNDLDJ", "2FPHNDLDJ"), F::BadRecord},
      {"empty record", replace("Record: 1FPHNDLDJ", "Record: "), F::BadRecord},
      {"wrong result", replace("Result: " + MatchFile::ResultOf("1FPHNDLDJ"), "Result: 90 0"),
       F::WrongResult},
  };
  for (const Case& c : cases) {
    // Set to None for each row, a value no row expects, so a refusal that leaves the fault unset
    // fails.
    MatchFile::Fault fault = F::None;
    EXPECT_FALSE(MatchFile::Parse(c.bytes, fault).has_value()) << c.name;
    EXPECT_EQ(fault, c.fault) << c.name;
  }
}

}  // namespace
}  // namespace morvane
