/*
 * Builds each outgoing message as a tag, its fields and one closing CR, and takes received text
 * apart into lines and numbers. Names, addresses and chat text pass through Clean first, so no CR
 * inside them can end a message early. No state is kept here: the reading position belongs to the
 * caller.
 */
#include "net/Wire.h"

#include <climits>

#include "game/Cells.h"

namespace morvane::Wire {

namespace {

std::string Line(std::string text) {
  text.push_back(CR);
  return text;
}

}  // namespace

std::string Clean(std::string_view field) {
  std::string out(field);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string Id(std::string_view name) { return Line(std::string(Tag::Id) + Clean(name)); }

std::string Ip(std::string_view address) { return Line(std::string(Tag::Ip) + Clean(address)); }

std::string Begin(BeginCode code) {
  // One character holds the code because every BeginCode is below 10: AcceptRematch goes out as
  // "BG:4".
  return Line(std::string(Tag::Begin) + static_cast<char>('0' + static_cast<int>(code)));
}

std::string Move(int x, int y) { return Line(std::string(Tag::Move) + Cells::Text(x, y)); }

std::string Chat(int digit, std::string_view text) {
  std::string line(1, Tag::Chat);
  // digit must lie in 0 to 9, or the head is no longer "P", a decimal digit and ':'.
  line.push_back(static_cast<char>('0' + digit));
  line.push_back(':');
  line += Clean(text);
  return Line(std::move(line));
}

std::string Leave() { return Line(std::string(Tag::Leave)); }

std::optional<std::string> NextLine(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  const std::size_t end = text.find(CR, pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string line(text.substr(pos, end - pos));
  // For "DC", CR, "ID:" and pos 0 the line is "DC" and pos becomes 3; the next call finds no CR
  // and leaves pos at 3.
  pos = end + 1;
  return line;
}

int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Saturates instead of overflowing; only the small values mean anything.
    if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
  }
  if (negative) return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace morvane::Wire
