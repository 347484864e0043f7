#include "store/ChatLog.h"

#include <memory>
#include <string_view>

namespace morvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Repeat(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

// Up to n characters of text from pos; fewer, or none, past its end.
std::string Chars(const std::string& text, std::size_t pos, std::size_t n) {
  return pos < text.size() ? text.substr(pos, n) : std::string();
}

}  // namespace

ChatLog::ChatLog(MatchState& s, Ports& ports) : s_(s), p_(ports) {}

std::string ChatLog::PathFor(const std::string& programFolder, const std::string& dateText) {
  std::string path = programFolder;
  if (!path.ends_with('/')) path += '/';
  path += "log/";
  // YYYY/MM/DD gives YYMMDD.
  path += Chars(dateText, 2, 2) + Chars(dateText, 5, 2) + Chars(dateText, 8, 2);
  path += ".txt";
  return path;
}

// Appends the chat of the match to the day's file, creating it with its
// header. Nothing is reported: a missing log folder or a failed write ends
// the save, and what was written before stays in the file.
void ChatLog::SaveChatLog() {
  const std::string date = p_.calendar->dateText();
  const std::string path = PathFor(p_.files->programFolder(), date);
  const bool exists = p_.files->exists(path);
  std::unique_ptr<TextFile> file = exists ? p_.files->append(path) : p_.files->create(path);
  if (!file) return;

  auto writeLine = [&file](const std::string& line) {
    return file->write(line + std::string(kLineEnd));
  };
  const std::string red = p_.lblState[StateLabel::Name(0)]->caption();
  const std::string blue = p_.lblState[StateLabel::Name(1)]->caption();
  const std::string frame = Repeat("＝", 18);
  const std::string diamonds = Repeat("◆", 5);

  std::string result;
  if (s_.Discs[0] == Discs::Disconnected) {
    result = "＜＜＜  Result   ( Disconnected )  ＞＞＞";
  } else {
    result = "＜＜＜  Result   [" + red + "] " + std::to_string(s_.Discs[0]) + " - " +
             std::to_string(s_.Discs[1]) + " [" + blue + "]   ( " +
             p_.lblState[StateLabel::PlayTime]->caption() + " )  ＞＞＞";
  }

  const bool ok = (exists || (writeLine(frame) && writeLine("    Morvane Chat Log") &&
                              writeLine(std::string(22, ' ') + date) && writeLine(frame))) &&
                  writeLine(std::string(kLineEnd)) &&
                  writeLine(diamonds + "  [" + red + "] vs [" + blue + "]  " + diamonds) &&
                  writeLine(s_.ChatText) && writeLine(result);
  static_cast<void>(ok);
  file->close();
}

}  // namespace morvane
