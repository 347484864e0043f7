#pragma once

#include "platform/Settings.h"

namespace morvane {

// The per-user store in Qt's standard place for the organisation "Morvane"
// (~/.config/Morvane/<app>.conf on Linux), sections as groups. Every write
// reaches the disk before it returns.
class QtSettings : public Settings {
 public:
  std::string read(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& fallback) override;
  void write(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
};

}  // namespace morvane
