/*
 * Works on real files, with two switches that make it fail: folders marked read-only and
 * writesFail_. Paths pass through nativePath() before they touch the disk, and the calls that
 * create, append, make folders or replace ask writable() first, makeFolders() only once it knows
 * the folder is not there yet.
 */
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
  // Stops at one character, so a root folder "/" survives.
  while (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\')) {
    folder_.pop_back();
  }
}

bool FakeFileSystem::writable(const std::string& path) const {
  const std::filesystem::path target = std::filesystem::path(nativePath(path)).lexically_normal();
  for (const std::string& folder : readOnly_) {
    const std::filesystem::path locked = std::filesystem::path(nativePath(folder)).lexically_normal();
    // Compares whole path components: a locked a/b covers a/b and a/b/c but not a/bc. A locked
    // folder written with a trailing slash ends in an empty component, which the second test below
    // accepts as a match.
    const auto [end, rest] = std::mismatch(locked.begin(), locked.end(), target.begin(), target.end());
    if (end == locked.end() || (std::next(end) == locked.end() && end->empty())) return false;
  }
  return true;
}

bool FakeFileSystem::exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(nativePath(path), error);
}

std::unique_ptr<TextFile> FakeFileSystem::create(const std::string& path) {
  std::error_code error;
  if (!writable(path) || std::filesystem::exists(nativePath(path), error)) return nullptr;
  std::ofstream stream(nativePath(path), std::ios::binary);
  if (!stream.is_open()) return nullptr;
  return std::make_unique<FakeTextFile>(std::move(stream), writesFail_);
}

std::unique_ptr<TextFile> FakeFileSystem::append(const std::string& path) {
  if (!writable(path) || !exists(path)) return nullptr;
  std::ofstream stream(nativePath(path), std::ios::binary | std::ios::app);
  if (!stream.is_open()) return nullptr;
  return std::make_unique<FakeTextFile>(std::move(stream), writesFail_);
}

bool FakeFileSystem::makeFolders(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(nativePath(path), error)) return true;
  if (!writable(path)) return false;
  std::filesystem::create_directories(nativePath(path), error);
  // Asks the disk instead of using the result of create_directories(), which is also false when it
  // had nothing to create.
  return std::filesystem::is_directory(nativePath(path), error);
}

}  // namespace morvane

namespace morvane {

bool FakeFileSystem::read(const std::string& path, std::size_t mostBytes, std::string& bytes,
                          bool& tooLarge) {
  tooLarge = false;
  if (!exists(path)) return false;
  std::ifstream stream(nativePath(path), std::ios::binary);
  if (!stream.is_open()) return false;
  // The extra byte tells a full file from one too long: with mostBytes 4, a 4-byte file reads 4
  // and passes, a 5-byte file reads 5 and is refused. The caller's bytes are left alone on
  // failure.
  std::string data(mostBytes + 1, '\0');
  stream.read(data.data(), static_cast<std::streamsize>(data.size()));
  data.resize(static_cast<std::size_t>(stream.gcount()));
  if (data.size() > mostBytes) {
    tooLarge = true;
    return false;
  }
  bytes = std::move(data);
  return true;
}

bool FakeFileSystem::replace(const std::string& path, const std::string& bytes) {
  if (!writable(path) || writesFail_) return false;
  const std::string temporary = nativePath(path) + ".new";
  {
    // The inner block closes the stream, and so flushes it, before the rename. A write that fails
    // here returns with the old file still in place.
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    if (!stream.is_open()) return false;
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream.good()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, nativePath(path), error);
  return !error;
}

}  // namespace morvane
