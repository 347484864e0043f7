/*
 * Moves the kept match between the settings store and a file of its own. Saving takes the match
 * from the store, asks for a path and writes its text there. Opening asks for a path or is handed
 * one, reads and parses the bytes, and gives the store a match only once parsing has succeeded.
 * Failures on either way end in one error box that names the path.
 */
#include "app/MatchFiles.h"

#include "store/MatchFile.h"

namespace morvane {
namespace {

constexpr const char* ErrorTitle = "Morvane";

// "match-YYYYMMDDhhmm" from the date caption's digits when it has them.
std::string SuggestedName(const std::string& date) {
  // Only ASCII digits survive, so separators drop out. Of 14 digits the first 12 are used, 8 are
  // used whole, and 7 give plain "match".
  std::string digits;
  for (const char c : date) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::string name = digits.size() >= 8 ? "match-" + digits.substr(0, 12) : "match";
  return name + std::string(MatchFile::Extension);
}

// What is wrong with a file, in the language shown.
std::string FaultText(const Texts& t, MatchFile::Fault fault) {
  switch (fault) {
    case MatchFile::Fault::TooLarge:
      return t.translate("Box", "対局ファイルにしては大きすぎます。");
    case MatchFile::Fault::NotText:
      return t.translate("Box", "テキストではないので、対局ファイルではありません。");
    case MatchFile::Fault::NewerVersion:
      return t.translate("Box", "新しい版の Morvane で作られた対局ファイルです。");
    case MatchFile::Fault::Truncated:
      return t.translate("Box", "対局ファイルが途中で切れています。");
    case MatchFile::Fault::BadField:
      return t.translate("Box", "対局ファイルの項目が正しくありません。");
    case MatchFile::Fault::BadRecord:
      return t.translate("Box", "対局ファイルの棋譜がルールに合いません。");
    case MatchFile::Fault::WrongResult:
      return t.translate("Box", "対局ファイルの結果が棋譜と合いません。");
    // Both leave the switch for the general message below. With no default label, a compiler can
    // warn when a new fault has no case.
    case MatchFile::Fault::None:
    case MatchFile::Fault::NotMatchFile:
      break;
  }
  return t.translate("Box", "Morvane の対局ファイルではありません。");
}

}  // namespace

MatchFiles::MatchFiles(MatchState& s, Ports& ports, SettingsStore& store)
    : s_(s), p_(ports), store_(store) {}

bool MatchFiles::CanSave() const {
  return p_.dialogs != nullptr && p_.files != nullptr && !s_.SavedRecord.empty();
}

// Dialogs are not asked for here, since OpenPath needs none; Open tests for them itself.
bool MatchFiles::CanOpen() const {
  if (p_.files == nullptr) return false;
  return s_.Mode == Mode::Menu || (s_.Selected == Role::Review && s_.Mode == Mode::Board);
}

std::string MatchFiles::Unchanged() const {
  return "\n" + p_.texts->translate("Box", "何も変更していません。");
}

void MatchFiles::Tell(const std::string& text, const std::string& path) {
  p_.shell->tellError(text + "\n(" + path + ")", ErrorTitle);
}

void MatchFiles::Save() {
  if (!CanSave()) return;
  // Taken before the dialog opens, so the suggested name and the written text come from the same
  // match.
  const MatchFile file = store_.KeptMatch();
  const std::string path = p_.dialogs->chooseSave(
      p_.texts->translate("Box", "対局を保存"), p_.texts->translate("Box", "Morvane の対局"),
      std::string(MatchFile::Extension), SuggestedName(file.playDate));
  // An empty path means nothing was chosen, which ends quietly without a message.
  if (path.empty()) return;
  if (!p_.files->replace(path, file.text())) {
    Tell(p_.texts->translate("Box", "対局ファイルを保存できませんでした。"), path);
  }
}

bool MatchFiles::Open() {
  if (!CanOpen() || p_.dialogs == nullptr) return false;
  const std::string path = p_.dialogs->chooseOpen(p_.texts->translate("Box", "対局を開く"),
                                                  p_.texts->translate("Box", "Morvane の対局"),
                                                  std::string(MatchFile::Extension));
  if (path.empty()) return false;
  return OpenPath(path);
}

bool MatchFiles::OpenPath(const std::string& path) {
  // Tested again after Open, because this can also be called directly with a path.
  if (!CanOpen()) return false;
  std::string bytes;
  bool tooLarge = false;
  MatchFile::Fault fault = MatchFile::Fault::None;
  std::optional<MatchFile> file;
  if (p_.files->read(path, MatchFile::MostBytes, bytes, tooLarge)) {
    file = MatchFile::Parse(bytes, fault);
  } else if (tooLarge) {
    // The file stays empty here, so an oversized file is reported by the same branch as a failed
    // parse.
    fault = MatchFile::Fault::TooLarge;
  } else {
    Tell(p_.texts->translate("Box", "ファイルを読めませんでした。") + Unchanged(), path);
    return false;
  }
  if (!file) {
    Tell(FaultText(*p_.texts, fault) + Unchanged(), path);
    return false;
  }
  // Reached only with a parsed match; each earlier return leaves the store as it was.
  store_.KeepMatchFile(*file);
  return true;
}

}  // namespace morvane
