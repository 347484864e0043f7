#include "platform/fake/FakeFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/fake/FakeTextFile.h"

namespace morvane {

namespace {

std::string nativePath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

FakeFileSystem::FakeFileSystem(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\')) {
    folder_.pop_back();
  }
}

bool FakeFileSystem::exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(nativePath(path), error);
}

std::unique_ptr<TextFile> FakeFileSystem::create(const std::string& path) {
  std::ofstream stream(nativePath(path), std::ios::binary | std::ios::trunc);
  if (!stream.is_open()) return nullptr;
  return std::make_unique<FakeTextFile>(std::move(stream), writesFail_);
}

std::unique_ptr<TextFile> FakeFileSystem::append(const std::string& path) {
  std::ofstream stream(nativePath(path), std::ios::binary | std::ios::app);
  if (!stream.is_open()) return nullptr;
  return std::make_unique<FakeTextFile>(std::move(stream), writesFail_);
}

}  // namespace morvane
