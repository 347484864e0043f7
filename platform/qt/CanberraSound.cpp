#include "platform/qt/CanberraSound.h"

#include <canberra.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

#include <QFileInfo>

namespace morvane {

namespace {

constexpr std::uint32_t kPlayId = 1;

extern "C" {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

// The sound service's ALSA driver prints eight lines for every play on a
// machine without a sound card. ALSA's messages go through one handler per
// process, which is set here to drop them; the library stays loaded for the
// rest of the run, as the driver uses it.
void silenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(ignoreAlsaError);
}

}  // namespace

CanberraSound::~CanberraSound() {
  if (context_ != nullptr) ca_context_destroy(context_);
}

void CanberraSound::playAsync(const std::string& path) {
  if (off_ || !QFileInfo(QString::fromStdString(path)).isFile()) return;
  int result = CA_SUCCESS;
  if (context_ == nullptr) {
    silenceAlsa();
    result = ca_context_create(&context_);
    if (result != CA_SUCCESS) {
      context_ = nullptr;
    } else {
      ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Morvane", nullptr);
    }
  }
  if (context_ != nullptr) {
    ca_context_cancel(context_, kPlayId);
    result = ca_context_play(context_, kPlayId, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr);
  }
  if (result != CA_SUCCESS) {
    off_ = true;
    std::fprintf(stderr, "morvane: sound is off (%s)\n", ca_strerror(result));
  }
}

}  // namespace morvane
