#pragma once

#include <memory>
#include <string>

#include "platform/TextFile.h"

namespace morvane {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::string& path) = 0;
  // Creates (or empties) the file; nullptr when it cannot be opened.
  virtual std::unique_ptr<TextFile> create(const std::string& path) = 0;
  // Opens the file for appending; nullptr when it cannot be opened.
  virtual std::unique_ptr<TextFile> append(const std::string& path) = 0;
  // The folder that holds the program, without a trailing separator.
  virtual std::string programFolder() = 0;
};

}  // namespace morvane
