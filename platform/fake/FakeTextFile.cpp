/*
 * Flushes after every write, so a failure shows in that call's own result.
 */
#include "platform/fake/FakeTextFile.h"

namespace morvane {

bool FakeTextFile::write(const std::string& bytes) {
  if (failWrites_ || !stream_.is_open()) return false;
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  stream_.flush();
  return stream_.good();
}

}  // namespace morvane
