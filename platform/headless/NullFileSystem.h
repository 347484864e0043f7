#pragma once

#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace morvane {

// A file system in which no file exists and none can be made: a program
// without files of its own (a chat log to be written is dropped).
class NullFileSystem : public FileSystem {
 public:
  explicit NullFileSystem(std::string programFolder) : folder_(std::move(programFolder)) {}

  bool exists(const std::string&) override { return false; }
  std::unique_ptr<TextFile> create(const std::string&) override { return nullptr; }
  std::unique_ptr<TextFile> append(const std::string&) override { return nullptr; }
  std::string programFolder() override { return folder_; }

 private:
  std::string folder_;
};

}  // namespace morvane
