#pragma once

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace morvane::tools {

// The command line of a Qt-free tool as a table: one row per option, each
// "--name VALUE" (or "--name=VALUE"), and its check that stores the value.
// --help and -h are known to every table.
struct OptionRow {
  std::string_view name;   // with its dashes: "--games"
  std::string_view value;  // the value's name in the usage line
  std::string_view help;   // may hold more lines, joined by '\n'
  // Stores the value; false when it is malformed or out of range.
  std::function<bool(std::string_view)> store;
};

// A whole decimal number within [least, most]: nothing else before or after.
template <typename T>
std::optional<T> NumberIn(std::string_view text, T least, T most) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < least || value > most) return std::nullopt;
  return value;
}

// The check of a row that stores a number within [least, most] in target.
template <typename T>
std::function<bool(std::string_view)> StoreNumber(T& target, T least, T most) {
  return [&target, least, most](std::string_view text) {
    const std::optional<T> n = NumberIn<T>(text, least, most);
    if (n) target = *n;
    return n.has_value();
  };
}

// The check of a row that stores its text as it is.
inline std::function<bool(std::string_view)> StoreText(std::string& target) {
  return [&target](std::string_view text) {
    target = std::string(text);
    return true;
  };
}

// The usage: the synopsis line, then each row with its help beside it.
inline std::string OptionUsage(std::string_view program, const std::vector<OptionRow>& rows) {
  std::string usage = "usage: " + std::string(program) + " [options]\n";
  std::size_t width = 0;
  for (const OptionRow& row : rows) width = std::max(width, row.name.size() + 1 + row.value.size());
  for (const OptionRow& row : rows) {
    std::string left = "  " + std::string(row.name) + " " + std::string(row.value);
    left.resize(width + 4, ' ');
    std::string_view help = row.help;
    for (bool first = true; first || !help.empty(); first = false) {
      const std::size_t cut = help.find('\n');
      usage += (first ? left : std::string(width + 4, ' ')) + std::string(help.substr(0, cut)) + "\n";
      help = cut == std::string_view::npos ? std::string_view{} : help.substr(cut + 1);
    }
  }
  return usage;
}

// What ParseOptions found: the text of the first error, or whether help was
// asked for.
struct ParsedOptions {
  std::optional<std::string> error;
  bool help = false;
};

// Runs each option's check in the order given; stops at the first error: an
// unknown option, a missing value, or a value its check refuses.
inline ParsedOptions ParseOptions(int argc, const char* const* argv,
                                  const std::vector<OptionRow>& rows) {
  ParsedOptions parsed;
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      parsed.help = true;
      continue;
    }
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); name.starts_with("--") &&
                                                   equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& r : rows) {
      if (r.name == name) row = &r;
    }
    if (row == nullptr) {
      parsed.error = "unknown option: " + std::string(argv[i]);
      return parsed;
    }
    if (!value) {
      if (i + 1 >= argc) {
        parsed.error = "missing value for " + std::string(name);
        return parsed;
      }
      value = argv[++i];
    }
    if (!row->store(*value)) {
      parsed.error = "bad value for " + std::string(name) + ": " + std::string(*value);
      return parsed;
    }
  }
  return parsed;
}

}  // namespace morvane::tools
