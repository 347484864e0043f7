/*
 * Runs SettingsStore against settings held in memory that also log the key of each write. Load()
 * and SaveName() move the player's name and the saved record between the settings and the match
 * state. KeepMatch() stores the finished record with six panel captions, and LoadReviewCaptions()
 * puts those captions back into their labels. The key log lets the cases check the order and
 * number of writes as well as the values.
 */
#include <string>
#include <vector>

#include "store/SettingsStore.h"
#include "tests/store/StoreFixture.h"

namespace morvane {
namespace {

class SettingsStoreTest : public StoreFixture {
 protected:
  // Needs at least eight captions, as the index is not checked. Labels 0 and 1 are red's name and
  // time, 3 and 4 blue's, 6 the play time and 7 the date.
  void SetPanel(const std::vector<std::string>& captions) {
    for (int i = 0; i < 8; ++i) desk.lblState(i).setCaption(captions[static_cast<std::size_t>(i)]);
  }
  std::string Stored(const std::string& section, const std::string& key) {
    // The marker keeps an entry that was not written apart from one written as empty.
    return settings.value("Morvane", section, key).value_or("<absent>");
  }
  // The base fixture has put its logging settings into the ports before this member is built.
  SettingsStore store{s, desk.ports()};
};

TEST_F(SettingsStoreTest, AFirstRunFindsNoNameAndNoRecord) {
  // Leftover values show that Load() clears what it does not find instead of leaving it.
  s.MyName = "x";
  s.SavedRecord = "0FH";
  store.Load();
  EXPECT_EQ(s.MyName, "");
  EXPECT_EQ(s.SavedRecord, "");
  EXPECT_EQ(settings.writeCount(), 0);
}

TEST_F(SettingsStoreTest, LoadReadsTheNameAndTheCheckedRecord) {
  struct Case {
    std::string stored;
    std::string saved;
  };
  // The record is kept up to the last good move: "0FHzz" loses a pair that is no cell, "0FHE" a
  // half move, and "0FL" its only move, leaving the starter. Without a valid starter nothing is
  // kept.
  for (const Case& c :
       {Case{"0FHEI", "0FHEI"}, Case{"1FP", "1FP"}, Case{"0FHzz", "0FH"}, Case{"0FHE", "0FH"},
        Case{"0FL", "0"}, Case{"2FH", ""}, Case{"FH", ""}, Case{"", ""}}) {
    settings.write("Morvane", "User", "ID", " 名前:(1)");
    settings.write("Morvane", "Review", "Score", c.stored);
    store.Load();
    EXPECT_EQ(s.MyName, " 名前:(1)");
    EXPECT_EQ(s.SavedRecord, c.saved) << c.stored;
  }
}

TEST_F(SettingsStoreTest, SaveNameWritesTheNameEvenWhenEmpty) {
  s.MyName = "Ann";
  store.SaveName();
  EXPECT_EQ(Stored("User", "ID"), "Ann");
  s.MyName = "";
  store.SaveName();
  EXPECT_EQ(Stored("User", "ID"), "");
  // The key appears twice, so the empty name was really written and not skipped.
  EXPECT_EQ(settings.keys, (std::vector<std::string>{"Morvane/User/ID", "Morvane/User/ID"}));
}

TEST_F(SettingsStoreTest, KeepingAMatchWritesTheSevenEntriesInOrderExactly) {
  SetPanel({"  Ann", " 0:03:07", "45", "ボブ", "12:00:59", "46", "Play Time :  0:12:34",
            "(2026/12/18 09:05:00)"});
  s.GameRecord = "0FHEI";
  store.KeepMatch();
  EXPECT_EQ(s.SavedRecord, "0FHEI");
  // Labels 2 and 5, the disc counts, are not stored. The keys are spelled unevenly, "Red Name" but
  // "BlueName", and entries already stored are found only under these exact names.
  EXPECT_EQ(settings.keys,
            (std::vector<std::string>{"Morvane/Review/Score", "Morvane/Review/Red Name",
                                      "Morvane/Review/Red Time", "Morvane/Review/BlueName",
                                      "Morvane/Review/BlueTime", "Morvane/Review/PlayTime",
                                      "Morvane/Review/PlayDate"}));
  EXPECT_EQ(Stored("Review", "Score"), "0FHEI");
  EXPECT_EQ(Stored("Review", "Red Name"), "  Ann");
  EXPECT_EQ(Stored("Review", "Red Time"), " 0:03:07");
  EXPECT_EQ(Stored("Review", "BlueName"), "ボブ");
  EXPECT_EQ(Stored("Review", "BlueTime"), "12:00:59");
  EXPECT_EQ(Stored("Review", "PlayTime"), "Play Time :  0:12:34");
  EXPECT_EQ(Stored("Review", "PlayDate"), "(2026/12/18 09:05:00)");
}

TEST_F(SettingsStoreTest, ASecondKeptMatchOverwritesAllSeven) {
  SetPanel({"A", "1", "x", "B", "2", "y", "P1", "D1"});
  s.GameRecord = "0FHEI";
  store.KeepMatch();
  SetPanel({"", "3", "x", "", "4", "y", "P2", ""});
  // A shorter record and empty captions follow, so anything left from the first match would show.
  s.GameRecord = "1";
  store.KeepMatch();
  EXPECT_EQ(Stored("Review", "Score"), "1");
  EXPECT_EQ(Stored("Review", "Red Name"), "");
  EXPECT_EQ(Stored("Review", "Red Time"), "3");
  EXPECT_EQ(Stored("Review", "BlueName"), "");
  EXPECT_EQ(Stored("Review", "BlueTime"), "4");
  EXPECT_EQ(Stored("Review", "PlayTime"), "P2");
  EXPECT_EQ(Stored("Review", "PlayDate"), "");
  // Two matches of seven writes each, the empty values included.
  EXPECT_EQ(settings.keys.size(), 14u);
}

TEST_F(SettingsStoreTest, TheReviewCaptionsComeBackIntoTheirLabels) {
  SetPanel({"  Ann", " 0:03:07", "45", "ボブ", "12:00:59", "46", "Play Time :  0:12:34",
            "(2026/12/18 09:05:00)"});
  store.KeepMatch();
  // Other captions in all eight labels show which ones the load replaces: 2 and 5 keep "c" and
  // "f".
  SetPanel({"a", "b", "c", "d", "e", "f", "g", "h"});
  store.LoadReviewCaptions();
  const std::vector<std::string> expected = {"  Ann",
                                             " 0:03:07",
                                             "c",
                                             "ボブ",
                                             "12:00:59",
                                             "f",
                                             "Play Time :  0:12:34",
                                             "(2026/12/18 09:05:00)"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(desk.lblState(i).caption(), expected[static_cast<std::size_t>(i)]) << i;
  }
}

TEST_F(SettingsStoreTest, MissingReviewCaptionsReadAsEmpty) {
  SetPanel({"a", "b", "c", "d", "e", "f", "g", "h"});
  store.LoadReviewCaptions();
  // A missing entry empties its label rather than leaving the old caption there.
  const std::vector<std::string> expected = {"", "", "c", "", "", "f", "", ""};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(desk.lblState(i).caption(), expected[static_cast<std::size_t>(i)]) << i;
  }
}

}  // namespace
}  // namespace morvane
