#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace morvane {

// Real files below a test's folder, which stands for the program's folder.
// Both '/' and '\' separate folders in the paths it is given.
class FakeFileSystem : public FileSystem {
 public:
  explicit FakeFileSystem(std::string folder);

  bool exists(const std::string& path) override;
  std::unique_ptr<TextFile> create(const std::string& path) override;
  std::unique_ptr<TextFile> append(const std::string& path) override;
  std::string programFolder() override { return folder_; }

  // While set, every write() of the files fails.
  void setWritesFail(bool fail) { writesFail_ = fail; }

 private:
  std::string folder_;
  bool writesFail_ = false;
};

}  // namespace morvane
