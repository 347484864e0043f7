#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// A kept match as a file of its own: a versioned first line, then one field
// a line (the panel's captions as they were kept, the result and the
// record), UTF-8, each line ended by a line feed. docs/match-files.md
// describes the format.
struct MatchFile {
  static constexpr std::string_view FirstLine = "Morvane match file 1";
  static constexpr std::string_view Signature = "Morvane match file ";
  // The extension of the files, which the desktop's MIME type gives them
  // (the top CMakeLists.txt).
  static constexpr std::string_view Extension = MORVANE_MATCH_EXTENSION;
  // A longer file is not one of these.
  static constexpr std::size_t MostBytes = 16 * 1024;

  std::string redName;
  std::string redTime;
  std::string blueName;
  std::string blueTime;
  std::string playTime;
  std::string playDate;
  std::string record;

  enum class Fault {
    None,
    TooLarge,      // more than MostBytes
    NotText,       // broken UTF-8, a NUL or another control character
    NotMatchFile,  // no first line of this format
    NewerVersion,  // the first line of a later version of the format
    Truncated,     // fields missing
    BadField,      // a field out of place, or more lines than the fields
    BadRecord,     // a record that breaks the rules
    WrongResult,   // a result that the record does not reach
  };

  // The file's bytes.
  std::string text() const;
  // Nothing for bytes that are not such a file, with the fault.
  static std::optional<MatchFile> Parse(std::string_view bytes, Fault& fault);
  // Red's and blue's discs at the end of the record, as the file writes them.
  static std::string ResultOf(const std::string& record);
};

}  // namespace morvane
