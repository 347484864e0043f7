/*
 * A write succeeds only if the file is open, takes every byte and flushes.
 */
#include "platform/qt/QtTextFile.h"

namespace morvane {

bool QtTextFile::write(const std::string& bytes) {
  if (!file_->isOpen()) return false;
  const auto size = static_cast<qint64>(bytes.size());
  return file_->write(bytes.data(), size) == size && file_->flush();
}

}  // namespace morvane
