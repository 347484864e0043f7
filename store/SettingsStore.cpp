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

struct StoredCaption {
  const char* key;
  std::size_t label;  // lblState index
};

// In the order they are written and read.
constexpr std::array<StoredCaption, 6> kCaptions = {{{"Red Name", StateLabel::Name(0)},
                                                     {"Red Time", StateLabel::Clock(0)},
                                                     {"BlueName", StateLabel::Name(1)},
                                                     {"BlueTime", StateLabel::Clock(1)},
                                                     {"PlayTime", StateLabel::PlayTime},
                                                     {"PlayDate", StateLabel::Date}}};

}  // namespace

SettingsStore::SettingsStore(MatchState& s, Ports& ports) : s_(s), p_(ports) {}

std::string SettingsStore::ReadSetting(const std::string& section, const std::string& key) {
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
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') return text[0] - '0';
  return DefaultLevel;
}

void SettingsStore::SaveLevel(int level) { WriteSetting(kComputer, "Level", std::to_string(level)); }

void SettingsStore::SaveName() { WriteSetting(kUser, "ID", s_.MyName); }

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
  std::string* fields[] = {&f.redName,  &f.redTime,  &f.blueName,
                           &f.blueTime, &f.playTime, &f.playDate};
  for (std::size_t i = 0; i < kCaptions.size(); ++i) *fields[i] = ReadSetting(kReview, kCaptions[i].key);
  return f;
}

void SettingsStore::KeepMatchFile(const MatchFile& f) {
  s_.SavedRecord = f.record;
  WriteSetting(kReview, "Score", s_.SavedRecord);
  const std::string* fields[] = {&f.redName,  &f.redTime,  &f.blueName,
                                 &f.blueTime, &f.playTime, &f.playDate};
  for (std::size_t i = 0; i < kCaptions.size(); ++i) WriteSetting(kReview, kCaptions[i].key, *fields[i]);
}

std::string SettingsStore::ReadKeptAnalysis(const std::string& record) {
  if (record.empty() || ReadSetting(kAnalysis, "Record") != record) return std::string();
  return ReadSetting(kAnalysis, "Lines");
}

void SettingsStore::KeepAnalysis(const std::string& record, const std::string& lines) {
  WriteSetting(kAnalysis, "Record", record);
  WriteSetting(kAnalysis, "Lines", lines);
}

void SettingsStore::LoadReviewCaptions() {
  for (const StoredCaption& c : kCaptions) {
    p_.lblState[c.label]->setCaption(ReadSetting(kReview, c.key));
  }
}

}  // namespace morvane
