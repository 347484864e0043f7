#pragma once

#include <fstream>
#include <string>

#include "platform/TextFile.h"

namespace morvane {

// A real file, written in binary. write() fails once the stream has failed or
// while the owner says writes fail (standing for a full disk).
class FakeTextFile : public TextFile {
 public:
  FakeTextFile(std::ofstream stream, const bool& failWrites)
      : stream_(std::move(stream)), failWrites_(failWrites) {}

  bool write(const std::string& bytes) override;
  void close() override { stream_.close(); }

 private:
  std::ofstream stream_;
  const bool& failWrites_;
};

}  // namespace morvane
