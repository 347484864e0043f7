/*
 * Keeps settings in a map in memory, where a later write replaces the earlier one. Reads go
 * through value, so the fallback is used only for an entry never written; an entry stored as empty
 * text reads as empty.
 */
#include "platform/fake/FakeSettings.h"

namespace morvane {

std::string FakeSettings::read(const std::string& app, const std::string& section,
                               const std::string& key, const std::string& fallback) {
  return value(app, section, key).value_or(fallback);
}

void FakeSettings::write(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& value) {
  values_[{app, section, key}] = value;
  ++writes_;
}

std::optional<std::string> FakeSettings::value(const std::string& app, const std::string& section,
                                               const std::string& key) const {
  const auto it = values_.find({app, section, key});
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace morvane
