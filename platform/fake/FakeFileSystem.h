#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace morvane {

// Real files below a test's folder, which stands for the program's folder.
// Both '/' and '\' separate folders in the paths it is given. Folders can be
// marked read-only, which holds for root too: nothing is created, appended
// to or made in them or below them.
class FakeFileSystem : public FileSystem {
 public:
  explicit FakeFileSystem(std::string folder);

  bool exists(const std::string& path) override;
  std::unique_ptr<TextFile> create(const std::string& path) override;
  std::unique_ptr<TextFile> append(const std::string& path) override;
  bool makeFolders(const std::string& path) override;
  bool read(const std::string& path, std::size_t mostBytes, std::string& bytes,
            bool& tooLarge) override;
  bool replace(const std::string& path, const std::string& bytes) override;
  std::string programFolder() override { return folder_; }
  // Empty (no data folder) until set.
  std::string userDataFolder() override { return userDataFolder_; }

  void setUserDataFolder(std::string folder) { userDataFolder_ = std::move(folder); }
  void setReadOnly(const std::string& folder) { readOnly_.push_back(folder); }
  // While set, every write() of the files fails.
  void setWritesFail(bool fail) { writesFail_ = fail; }

 private:
  bool writable(const std::string& path) const;

  std::string folder_;
  std::string userDataFolder_;
  std::vector<std::string> readOnly_;
  bool writesFail_ = false;
};

}  // namespace morvane
