/*
 * Stands in for stored settings with a map that lasts as long as the object, and lets a test look
 * at what was written.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/Settings.h"

namespace morvane {

class FakeSettings : public Settings {
 public:
  std::string read(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& fallback) override;
  void write(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;

  // The stored value, or nothing when the entry was never written.
  std::optional<std::string> value(const std::string& app, const std::string& section,
                                   const std::string& key) const;
  int writeCount() const { return writes_; }

 private:
  // Keyed by app, section and key together, so the same key in two sections names two entries.
  std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
  // Counts every write, also one that stores the same value again.
  int writes_ = 0;
};

}  // namespace morvane
