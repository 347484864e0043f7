#include "platform/qt/CanberraSound.h"

#include <canberra.h>

#include <cstdint>

#include <QFileInfo>

namespace morvane {

namespace {

constexpr std::uint32_t kPlayId = 1;

}  // namespace

CanberraSound::~CanberraSound() {
  if (context_ != nullptr) ca_context_destroy(context_);
}

void CanberraSound::playAsync(const std::string& path) {
  if (failed_ || !QFileInfo(QString::fromStdString(path)).isFile()) return;
  if (context_ == nullptr) {
    if (ca_context_create(&context_) != CA_SUCCESS) {
      context_ = nullptr;
      failed_ = true;
      return;
    }
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Morvane", nullptr);
  }
  ca_context_cancel(context_, kPlayId);
  ca_context_play(context_, kPlayId, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr);
}

}  // namespace morvane
