#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The line protocol: every message is one line ended by one CR.
namespace Wire {

inline constexpr char CR = '\r';
// A line, or an unterminated remainder, longer than this is a violation.
inline constexpr std::size_t MaxLine = 1024 * 1024;

// The heads of the six messages: what a line starts with (the whole line
// for Leave).
namespace Tag {
inline constexpr std::string_view Id = "ID:";
inline constexpr std::string_view Ip = "IP:";
inline constexpr std::string_view Begin = "BG:";
inline constexpr std::string_view Move = "ST:";
inline constexpr char Chat = 'P';  // then the sender's digit and ':'
// The length of a chat line's head, "P", the digit and ':', before its text.
inline constexpr std::size_t ChatHead = 3;
inline constexpr std::string_view Leave = "DC";
}  // namespace Tag

// What a "BG:" line's number says; it goes out as its one decimal digit.
enum class BeginCode : int {
  RedStarts = 0,  // the player who moves first, 0 (red) or 1 (blue)
  BlueStarts = 1,
  Refuse = 2,         // the server refuses the match request
  AcceptRematch = 4,  // the sender accepts the rematch the other side proposed
};

// The code naming player (0 or 1) as the one who moves first.
constexpr BeginCode Starter(int player) { return static_cast<BeginCode>(player); }
constexpr bool IsStarter(BeginCode code) {
  return code == BeginCode::RedStarts || code == BeginCode::BlueStarts;
}
// The player a starter code names.
constexpr int StarterOf(BeginCode code) { return static_cast<int>(code); }
// The code a received "BG:" number stands for; nothing for any other number.
constexpr std::optional<BeginCode> BeginCodeOf(int value) {
  if (value == 0 || value == 1 || value == 2 || value == 4) return static_cast<BeginCode>(value);
  return std::nullopt;
}

// A field as it may go out: CR and LF replaced by spaces.
std::string Clean(std::string_view field);

std::string Id(std::string_view name);               // "ID:" name CR
std::string Ip(std::string_view address);            // "IP:" address CR
std::string Begin(BeginCode code);                   // "BG:" digit CR
std::string Move(int x, int y);                      // "ST:" cell CR
std::string Chat(int digit, std::string_view text);  // "P" digit ":" text CR
std::string Leave();                                 // "DC" CR

// The complete line that starts at pos in text, without its CR, with pos
// moved past that CR; nothing, and pos unchanged, when no CR follows pos.
// The receiver reads its buffer with it in place, so that taking many lines
// costs time linear in their length.
std::optional<std::string> NextLine(std::string_view text, std::size_t& pos);

// The decimal number at the head of text, 0 when it does not begin with one.
int LeadingNumber(std::string_view text);

}  // namespace Wire
}  // namespace morvane
