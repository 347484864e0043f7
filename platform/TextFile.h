#pragma once

#include <string>

namespace morvane {

// An open text file. write() returns false on any failure.
class TextFile {
 public:
  virtual ~TextFile() = default;
  virtual bool write(const std::string& bytes) = 0;
  virtual void close() = 0;
};

}  // namespace morvane
