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

// A field as it may go out: CR and LF replaced by spaces.
std::string Clean(std::string_view field);

std::string Id(std::string_view name);               // "ID:" name CR
std::string Ip(std::string_view address);            // "IP:" address CR
std::string Begin(int digit);                        // "BG:" digit CR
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
