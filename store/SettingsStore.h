#pragma once

#include <string>

#include "game/MatchState.h"
#include "platform/Ports.h"
#include "store/MatchFile.h"
#include "store/LevelResults.h"

namespace morvane {

// The program's entries in the per-user settings store, application
// "Morvane".
class SettingsStore {
 public:
  SettingsStore(MatchState& s, Ports& ports);

  std::string ReadSetting(const std::string& section, const std::string& key);
  void WriteSetting(const std::string& section, const std::string& key, const std::string& value);

  // Load: MyName from "User"/"ID", SavedRecord from "Review"/"Score".
  void Load();
  // Entry: MyName as the registered name.
  void SaveName();
  // SavedRecord from GameRecord, then the seven "Review" entries in order.
  void KeepMatch();
  // The computer opponent's level, 1 to 5, from "Computer"/"Level"; the
  // default 3 when absent or not one of them.
  int ReadLevel();
  void SaveLevel(int level);
  static constexpr int DefaultLevel = 3;
  // The kept match, for its file: SavedRecord and the six stored captions.
  MatchFile KeptMatch();
  // A match read from a file kept in the one review slot: SavedRecord, then
  // the seven "Review" entries in order, as KeepMatch writes them.
  void KeepMatchFile(const MatchFile& file);
  // The finished analysis of the kept match ("Analysis": "Record" and
  // "Lines"): its lines when it is the analysis of record, else empty.
  std::string ReadKeptAnalysis(const std::string& record);
  void KeepAnalysis(const std::string& record, const std::string& lines);
  // Who moves first against the computer, "Computer"/"Starter": one of the
  // Starter values, Random when absent or unknown.
  struct Starter {
    static constexpr int Random = 0;
    static constexpr int Me = 1;
    static constexpr int Computer = 2;
  };
  int ReadStarter();
  void SaveStarter(int starter);
  // The person's colour against the computer, "Computer"/"Colour": "Red"
  // (0, the default and for anything unknown) or "Blue" (1).
  int ReadColour();
  void SaveColour(int colour);
  // The results at a level, "Computer"/"Won<level>", "Drawn<level>" and
  // "Lost<level>"; a count that is not a plain decimal number reads as 0.
  LevelResults ReadResults(int level);
  void SaveResults(int level, const LevelResults& results);
  // A view option of section "View" ("LastMove", "LegalCells"): "1" on,
  // anything else off.
  bool ReadViewOption(const std::string& key);
  void SaveViewOption(const std::string& key, bool on);
  // The six stored captions into the status labels: both names and clocks,
  // the play time and the date.
  void LoadReviewCaptions();

 private:
  MatchState& s_;
  Ports& p_;
};

}  // namespace morvane
