/*
 * Turns a match into the text of a match file and back. Writing and reading both walk kCaptions,
 * so the captions keep one order, with the result and the record after them. The result is no
 * member of the struct: text() works it out from the record, and Parse works it out again to
 * compare it with the line it read. Parse goes from the coarse checks to the fine ones (size,
 * characters, line ends, first line, number of lines, captions, record, result), and the first
 * that fails gives the fault.
 */
#include "store/MatchFile.h"

#include <array>
#include <vector>

#include "game/CheckedRecord.h"

namespace morvane {
namespace {

// The pointer to member lets one loop serve both directions: text() reads through it and Parse
// assigns through it.
struct Field {
  std::string_view name;
  std::string MatchFile::*value;
};

// In the order of the file; the result stands between the date and the
// record.
constexpr std::array<Field, 6> kCaptions = {{
    {"Red name: ", &MatchFile::redName},
    {"Red clock: ", &MatchFile::redTime},
    {"Blue name: ", &MatchFile::blueName},
    {"Blue clock: ", &MatchFile::blueTime},
    {"Play time: ", &MatchFile::playTime},
    {"Date: ", &MatchFile::playDate},
}};
constexpr std::string_view kResult = "Result: ";
constexpr std::string_view kRecord = "Record: ";

// Well-formed UTF-8 without control characters other than the line feed
// and a carriage return before it.
bool IsText(std::string_view b) {
  for (std::size_t i = 0; i < b.size();) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7f) return false;
      if (c == '\r' && (i + 1 >= b.size() || b[i + 1] != '\n')) return false;
      ++i;
      continue;
    }
    int more;
    // The smallest code point that needs this many bytes. A smaller one is an overlong form: E0 80
    // 80 decodes to 0, below 0x800, and is refused. C0 and C1 could start only such forms, so the
    // two-byte range begins at C2.
    unsigned least;
    if (c >= 0xc2 && c <= 0xdf) {
      more = 1, least = 0x80;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2, least = 0x800;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3, least = 0x10000;
    } else {
      return false;
    }
    // i + more is the index of the sequence's last byte, so it must lie below the size before the
    // loop reads that far.
    if (i + static_cast<std::size_t>(more) >= b.size()) return false;
    // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for one, two or three
    // further bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    unsigned code = c & (0x3fu >> more);
    for (int k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(b[i + static_cast<std::size_t>(k)]);
      if ((d & 0xc0) != 0x80) return false;
      code = (code << 6) | (d & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// A caption as a field holds it: no line breaks.
std::string OneLine(const std::string& value) {
  std::string out;
  // A break left in a caption would split its field in two, and Parse would then count too many
  // lines.
  for (const char c : value) out += (c == '\n' || c == '\r') ? ' ' : c;
  return out;
}

}  // namespace

std::string MatchFile::ResultOf(const std::string& record) {
  const CheckedRecord checked = CheckedRecord::Parse(record);
  return std::to_string(checked.discs[0]) + " " + std::to_string(checked.discs[1]);
}

std::string MatchFile::text() const {
  std::string out(FirstLine);
  out += '\n';
  for (const Field& f : kCaptions) {
    out += f.name;
    out += OneLine(this->*f.value);
    out += '\n';
  }
  out += kResult;
  out += ResultOf(record);
  out += '\n';
  out += kRecord;
  out += record;
  out += '\n';
  return out;
}

std::optional<MatchFile> MatchFile::Parse(std::string_view bytes, Fault& fault) {
  const auto fail = [&](Fault f) {
    fault = f;
    return std::nullopt;
  };
  fault = Fault::None;
  if (bytes.size() > MostBytes) return fail(Fault::TooLarge);
  if (bytes.substr(0, 3) == "\xef\xbb\xbf") bytes.remove_prefix(3);
  if (!IsText(bytes)) return fail(Fault::NotText);

  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // Without a line feed end is npos and substr takes all the rest. The piece is still pushed, so
    // that the count below tells a broken first line from a later one.
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) {
      // The last line lacks its line feed: the file was cut short.
      return fail(lines.size() == 1 ? Fault::NotMatchFile : Fault::Truncated);
    }
    bytes.remove_prefix(end + 1);
  }
  if (lines.empty() || lines[0].substr(0, Signature.size()) != Signature) {
    return fail(Fault::NotMatchFile);
  }
  if (lines[0] != FirstLine) {
    // "Morvane match file 2" leaves "2", digits only, and counts as a newer version; "2b" or
    // nothing after the signature does not.
    const std::string_view version = lines[0].substr(Signature.size());
    const bool number =
        !version.empty() && version.find_first_not_of("0123456789") == std::string_view::npos;
    return fail(number ? Fault::NewerVersion : Fault::NotMatchFile);
  }
  // One first line, six captions, the result and the record: nine lines.
  constexpr std::size_t kLines = 1 + kCaptions.size() + 2;
  if (lines.size() < kLines) return fail(Fault::Truncated);
  if (lines.size() > kLines) return fail(Fault::BadField);

  MatchFile file;
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const std::string_view line = lines[1 + i];
    if (line.substr(0, kCaptions[i].name.size()) != kCaptions[i].name) {
      return fail(Fault::BadField);
    }
    file.*kCaptions[i].value = std::string(line.substr(kCaptions[i].name.size()));
  }
  const std::string_view result = lines[1 + kCaptions.size()];
  const std::string_view record = lines[2 + kCaptions.size()];
  if (result.substr(0, kResult.size()) != kResult || record.substr(0, kRecord.size()) != kRecord) {
    return fail(Fault::BadField);
  }
  file.record = std::string(record.substr(kRecord.size()));
  const CheckedRecord checked = CheckedRecord::Parse(file.record);
  // A record is accepted only when CheckedRecord hands it back unchanged.
  if (checked.starter < 0 || checked.text != file.record) return fail(Fault::BadRecord);
  // Compared as text, so other spacing or a leading zero is a wrong result too.
  if (result.substr(kResult.size()) != ResultOf(file.record)) return fail(Fault::WrongResult);
  return file;
}

}  // namespace morvane
