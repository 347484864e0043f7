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
  bool makeFolders(const std::string& path) override;
  bool read(const std::string& path, std::size_t mostBytes, std::string& bytes,
            bool& tooLarge) override;
  // Through a temporary file beside it, renamed over the old one.
  bool replace(const std::string& path, const std::string& bytes) override;
  // The folder of the running program.
  std::string programFolder() override;
  // From the environment's XDG_DATA_HOME and HOME.
  std::string userDataFolder() override;

  // The program's data folder for the environment's values (either may be
  // empty): XDG_DATA_HOME when it is an absolute path, else HOME's
  // .local/share; then "morvane". Empty when neither gives a folder.
  static std::string UserDataFolderFor(const std::string& xdgDataHome, const std::string& home);
};

}  // namespace morvane
