#pragma once

#include <QFile>
#include <memory>

#include "platform/TextFile.h"

namespace morvane {

// A file written in binary; every write is flushed, so that a full disk
// shows at the write that hit it.
class QtTextFile : public TextFile {
 public:
  explicit QtTextFile(std::unique_ptr<QFile> file) : file_(std::move(file)) {}

  bool write(const std::string& bytes) override;
  void close() override { file_->close(); }

 private:
  std::unique_ptr<QFile> file_;
};

}  // namespace morvane
