#pragma once

#include "platform/FileSystem.h"

namespace morvane {

// Files of the real file system; both '/' and '\' separate folders in the
// paths it is given.
class QtFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path) override;
  std::unique_ptr<TextFile> create(const std::string& path) override;
  std::unique_ptr<TextFile> append(const std::string& path) override;
  // The folder of the running program.
  std::string programFolder() override;
};

}  // namespace morvane
