#pragma once

#include <string>

namespace morvane {

// The per-user store of strings addressed by application, section and key.
// Values come back exactly as written.
class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string read(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& fallback) = 0;
  virtual void write(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

}  // namespace morvane
