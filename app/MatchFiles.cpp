#include "app/MatchFiles.h"

#include "app/StudyTexts.h"
#include "store/MatchFile.h"

namespace morvane {
namespace {

constexpr const char* ErrorTitle = "Morvane";

// "match-YYYYMMDDhhmm" from the date caption's digits when it has them.
std::string SuggestedName(const std::string& date) {
  std::string digits;
  for (const char c : date) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::string name = digits.size() >= 8 ? "match-" + digits.substr(0, 12) : "match";
  return name + std::string(MatchFile::Extension);
}

const StudyTexts::Text& TextOf(MatchFile::Fault fault) {
  switch (fault) {
    case MatchFile::Fault::TooLarge:
      return StudyTexts::TooLarge;
    case MatchFile::Fault::NotText:
      return StudyTexts::NotText;
    case MatchFile::Fault::NewerVersion:
      return StudyTexts::NewerVersion;
    case MatchFile::Fault::Truncated:
      return StudyTexts::Truncated;
    case MatchFile::Fault::BadField:
      return StudyTexts::BadField;
    case MatchFile::Fault::BadRecord:
      return StudyTexts::BadRecord;
    case MatchFile::Fault::WrongResult:
      return StudyTexts::WrongResult;
    case MatchFile::Fault::None:
    case MatchFile::Fault::NotMatchFile:
      break;
  }
  return StudyTexts::NotMatchFile;
}

}  // namespace

MatchFiles::MatchFiles(MatchState& s, Ports& ports, SettingsStore& store)
    : s_(s), p_(ports), store_(store) {}

bool MatchFiles::CanSave() const {
  return p_.dialogs != nullptr && p_.files != nullptr && !s_.SavedRecord.empty();
}

bool MatchFiles::CanOpen() const {
  if (p_.files == nullptr) return false;
  return s_.Mode == Mode::Menu || (s_.Selected == Role::Review && s_.Mode == Mode::Board);
}

void MatchFiles::Tell(const std::string& text, const std::string& path) {
  p_.shell->tellError(text + "\n(" + path + ")", ErrorTitle);
}

void MatchFiles::Save() {
  if (!CanSave()) return;
  const MatchFile file = store_.KeptMatch();
  const std::string path =
      p_.dialogs->chooseSave(StudyTexts::SaveTitle.ja, StudyTexts::FileKind.ja,
                             std::string(MatchFile::Extension), SuggestedName(file.playDate));
  if (path.empty()) return;
  if (!p_.files->replace(path, file.text())) Tell(StudyTexts::SaveFailed.ja, path);
}

bool MatchFiles::Open() {
  if (!CanOpen() || p_.dialogs == nullptr) return false;
  const std::string path = p_.dialogs->chooseOpen(
      StudyTexts::OpenTitle.ja, StudyTexts::FileKind.ja, std::string(MatchFile::Extension));
  if (path.empty()) return false;
  return OpenPath(path);
}

bool MatchFiles::OpenPath(const std::string& path) {
  if (!CanOpen()) return false;
  std::string bytes;
  bool tooLarge = false;
  MatchFile::Fault fault = MatchFile::Fault::None;
  std::optional<MatchFile> file;
  if (p_.files->read(path, MatchFile::MostBytes, bytes, tooLarge)) {
    file = MatchFile::Parse(bytes, fault);
  } else if (tooLarge) {
    fault = MatchFile::Fault::TooLarge;
  } else {
    Tell(std::string(StudyTexts::ReadFailed.ja) + StudyTexts::NothingChanged.ja, path);
    return false;
  }
  if (!file) {
    Tell(std::string(TextOf(fault).ja) + StudyTexts::NothingChanged.ja, path);
    return false;
  }
  store_.KeepMatchFile(*file);
  return true;
}

}  // namespace morvane
