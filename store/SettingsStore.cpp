/*
 * Keeps the program's settings as text under one application name, with ReadSetting and
 * WriteSetting as the way to the port for the other methods. The typed readers accept just the
 * spellings that the writers produce and fall back to a default for the rest, so an entry edited
 * by hand does no more than lose its value. The "Review" section is a single slot for one match,
 * its record mirrored in SavedRecord, while its captions are read from the store when needed.
 * KeepMatch and KeepMatchFile fill that slot; KeptMatch and LoadReviewCaptions read it.
 */
#include "store/SettingsStore.h"

#include <array>

#include "game/CheckedRecord.h"

namespace morvane {
namespace {

constexpr const char* kApp = "Morvane";
constexpr const char* kUser = "User";
constexpr const char* kReview = "Review";
constexpr const char* kComputer = "Computer";
constexpr const char* kAnalysis = "Analysis";
constexpr const char* kView = "View";
constexpr const char* kStarters[] = {"Random", "Me", "Computer"};
// The largest count kept: nine decimal digits.
constexpr int kMaxCount = 999999999;

// A count as stored: plain decimal digits only, else 0.
int CountOf(const std::string& text) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow.
  if (text.empty() || text.size() > 9) return 0;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Clamped to what CountOf reads back: 1000000000 has ten digits and would come back as 0.
std::string CountText(int n) { return std::to_string(n < 0 ? 0 : n > kMaxCount ? kMaxCount : n); }

// The key is the stored spelling, with a space in "Red Name" but none in "BlueName". A changed key
// no longer finds what was stored under the old one.
struct StoredCaption {
  const char* key;
  std::size_t label;  // lblState index
};

// In the order they are written and read.
constexpr std::array<StoredCaption, 6> kCaptions = {{{"Red Name", StateLabel::Name(RedPlayer)},
                                                     {"Red Time", StateLabel::Clock(RedPlayer)},
                                                     {"BlueName", StateLabel::Name(BluePlayer)},
                                                     {"BlueTime", StateLabel::Clock(BluePlayer)},
                                                     {"PlayTime", StateLabel::PlayTime},
                                                     {"PlayDate", StateLabel::Date}}};

}  // namespace

SettingsStore::SettingsStore(MatchState& s, Ports& ports) : s_(s), p_(ports) {}

std::string SettingsStore::ReadSetting(const std::string& section, const std::string& key) {
  // The empty default makes an absent entry and an empty one look the same to the readers.
  return p_.settings->read(kApp, section, key, "");
}

void SettingsStore::WriteSetting(const std::string& section, const std::string& key,
                                 const std::string& value) {
  p_.settings->write(kApp, section, key, value);
}

void SettingsStore::Load() {
  s_.MyName = ReadSetting(kUser, "ID");
  // A stored record that was changed by hand replays only as far as its
  // moves are legal; one without a starter digit counts as no record.
  s_.SavedRecord = CheckedRecord::Parse(ReadSetting(kReview, "Score")).text;
}

int SettingsStore::ReadLevel() {
  const std::string text = ReadSetting(kComputer, "Level");
  // The length test comes first, so "10" is not taken for level 1.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') return text[0] - '0';
  return DefaultLevel;
}

void SettingsStore::SaveLevel(int level) { WriteSetting(kComputer, "Level", std::to_string(level)); }

int SettingsStore::ReadStarter() {
  const std::string text = ReadSetting(kComputer, "Starter");
  // The index into kStarters is the Starter value, so the two must keep the same order.
  for (int i = 0; i < 3; ++i) {
    if (text == kStarters[i]) return i;
  }
  return Starter::Random;
}

void SettingsStore::SaveStarter(int starter) {
  // The value indexes kStarters below; one out of range leaves the stored entry as it was.
  if (starter < 0 || starter > 2) return;
  WriteSetting(kComputer, "Starter", kStarters[starter]);
}

int SettingsStore::ReadColour() { return ReadSetting(kComputer, "Colour") == "Blue" ? 1 : 0; }

void SettingsStore::SaveColour(int colour) {
  if (colour < 0 || colour > 1) return;
  WriteSetting(kComputer, "Colour", colour == 1 ? "Blue" : "Red");
}

LevelResults SettingsStore::ReadResults(int level) {
  // The level becomes part of the key: level 3 uses "Won3", "Drawn3" and "Lost3".
  const std::string n = std::to_string(level);
  LevelResults r;
  r.won = CountOf(ReadSetting(kComputer, "Won" + n));
  r.drawn = CountOf(ReadSetting(kComputer, "Drawn" + n));
  r.lost = CountOf(ReadSetting(kComputer, "Lost" + n));
  return r;
}

void SettingsStore::SaveResults(int level, const LevelResults& results) {
  const std::string n = std::to_string(level);
  WriteSetting(kComputer, "Won" + n, CountText(results.won));
  WriteSetting(kComputer, "Drawn" + n, CountText(results.drawn));
  WriteSetting(kComputer, "Lost" + n, CountText(results.lost));
}

bool SettingsStore::ReadViewOption(const std::string& key) { return ReadSetting(kView, key) == "1"; }

void SettingsStore::SaveViewOption(const std::string& key, bool on) {
  WriteSetting(kView, key, on ? "1" : "0");
}

void SettingsStore::SaveName() { WriteSetting(kUser, "ID", s_.MyName); }

// The captions come from the status labels, so this has to run while they still show the match of
// GameRecord.
void SettingsStore::KeepMatch() {
  s_.SavedRecord = s_.GameRecord;
  WriteSetting(kReview, "Score", s_.SavedRecord);
  for (const StoredCaption& c : kCaptions) {
    WriteSetting(kReview, c.key, p_.lblState[c.label]->caption());
  }
}

MatchFile SettingsStore::KeptMatch() {
  MatchFile f;
  f.record = s_.SavedRecord;
  // Matched to kCaptions by index alone: a change of order there needs the same change here and in
  // KeepMatchFile.
  std::string* fields[] = {&f.redName,  &f.redTime,  &f.blueName,
                           &f.blueTime, &f.playTime, &f.playDate};
  for (std::size_t i = 0; i < kCaptions.size(); ++i) *fields[i] = ReadSetting(kReview, kCaptions[i].key);
  return f;
}

// The record is stored as given, without a check here, and the labels stay as they are until
// LoadReviewCaptions.
void SettingsStore::KeepMatchFile(const MatchFile& f) {
  s_.SavedRecord = f.record;
  WriteSetting(kReview, "Score", s_.SavedRecord);
  const std::string* fields[] = {&f.redName,  &f.redTime,  &f.blueName,
                                 &f.blueTime, &f.playTime, &f.playDate};
  for (std::size_t i = 0; i < kCaptions.size(); ++i) WriteSetting(kReview, kCaptions[i].key, *fields[i]);
}

std::string SettingsStore::ReadKeptAnalysis(const std::string& record) {
  // An absent "Record" entry reads as empty and would equal an empty record, hence the first test.
  if (record.empty() || ReadSetting(kAnalysis, "Record") != record) return std::string();
  return ReadSetting(kAnalysis, "Lines");
}

void SettingsStore::KeepAnalysis(const std::string& record, const std::string& lines) {
  // There is one slot: a new analysis replaces the one of any earlier record.
  WriteSetting(kAnalysis, "Record", record);
  WriteSetting(kAnalysis, "Lines", lines);
}

void SettingsStore::LoadReviewCaptions() {
  for (const StoredCaption& c : kCaptions) {
    // An absent entry sets an empty caption, so no text of an earlier match stays in that label.
    p_.lblState[c.label]->setCaption(ReadSetting(kReview, c.key));
  }
}

}  // namespace morvane
