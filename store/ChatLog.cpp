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

std::string ChatLog::PathFor(const std::string& folder, const std::string& dateText) {
  std::string path = folder;
  if (!path.ends_with('/')) path += '/';
  path += "log/";
  // YYYY/MM/DD gives YYMMDD.
  path += Chars(dateText, 2, 2) + Chars(dateText, 5, 2) + Chars(dateText, 8, 2);
  path += ".txt";
  return path;
}

std::unique_ptr<TextFile> ChatLog::OpenDayFile(const std::string& folder,
                                               const std::string& dateText, bool& fresh) {
  const std::string path = PathFor(folder, dateText);
  fresh = false;
  if (p_.files->exists(path)) return p_.files->append(path);
  std::unique_ptr<TextFile> file = p_.files->create(path);
  if (file) {
    fresh = true;
    return file;
  }
  // Made by someone else meanwhile: it is appended to, never replaced.
  return p_.files->exists(path) ? p_.files->append(path) : nullptr;
}

// Appends the chat of the match to the day's file, creating it with its
// header. The file lies in the folder "log" beside the program when that can
// be written, else in the player's data folder, whose "log" is made when
// missing. Nothing is reported: when no file can be opened, or a write
// fails, the save ends, and what was written before stays in the file.
void ChatLog::SaveChatLog() {
  const std::string date = p_.calendar->dateText();
  bool fresh = false;
  std::unique_ptr<TextFile> file = OpenDayFile(p_.files->programFolder(), date, fresh);
  if (!file) {
    const std::string data = p_.files->userDataFolder();
    if (data.empty() || !p_.files->makeFolders(data + "/log")) return;
    file = OpenDayFile(data, date, fresh);
  }
  if (!file) return;

  auto writeLine = [&file](const std::string& line) {
    return file->write(line + std::string(kLineEnd));
  };
  const std::string red = p_.lblState[StateLabel::Name(RedPlayer)]->caption();
  const std::string blue = p_.lblState[StateLabel::Name(BluePlayer)]->caption();
  const std::string frame = Repeat("＝", 18);
  const std::string diamonds = Repeat("◆", 5);

  std::string result;
  if (s_.Discs[RedPlayer] == Discs::Disconnected) {
    result = "＜＜＜  Result   ( Disconnected )  ＞＞＞";
  } else {
    result = "＜＜＜  Result   [" + red + "] " + std::to_string(s_.Discs[RedPlayer]) + " - " +
             std::to_string(s_.Discs[BluePlayer]) + " [" + blue + "]   ( " +
             p_.lblState[StateLabel::PlayTime]->caption() + " )  ＞＞＞";
  }

  const bool ok = (!fresh || (writeLine(frame) && writeLine("    Morvane Chat Log") &&
                              writeLine(std::string(22, ' ') + date) && writeLine(frame))) &&
                  writeLine(std::string(kLineEnd)) &&
                  writeLine(diamonds + "  [" + red + "] vs [" + blue + "]  " + diamonds) &&
                  writeLine(s_.ChatText) && writeLine(result);
  static_cast<void>(ok);
  file->close();
}

}  // namespace morvane
