#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/Settings.h"

namespace morvane {

// A settings store that lives as long as the program: nothing is read from
// or written to the user's own store.
class MemorySettings : public Settings {
 public:
  std::string read(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& fallback) override {
    const auto it = values_.find({app, section, key});
    return it == values_.end() ? fallback : it->second;
  }
  void write(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override {
    values_[{app, section, key}] = value;
  }

 private:
  std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

}  // namespace morvane
