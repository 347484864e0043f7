#pragma once

#include <filesystem>
#include <string>

namespace morvane {

// A fresh folder of its owner's own under the system's temporary folder,
// made with a unique name (morvane-<label>-XXXXXX) and removed, with what is
// in it, when the owner goes. Tests run as processes of their own at the same
// time, so no two of them ever share one.
class TempFolder {
 public:
  explicit TempFolder(const std::string& label);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace morvane
