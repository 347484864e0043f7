#include "store/SettingsStore.h"

#include <array>

#include "game/CheckedRecord.h"

namespace morvane {
namespace {

constexpr const char* kApp = "Morvane";
constexpr const char* kUser = "User";
constexpr const char* kReview = "Review";
constexpr const char* kComputer = "Computer";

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

void SettingsStore::LoadReviewCaptions() {
  for (const StoredCaption& c : kCaptions) {
    p_.lblState[c.label]->setCaption(ReadSetting(kReview, c.key));
  }
}

}  // namespace morvane
