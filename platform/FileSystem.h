#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/TextFile.h"

namespace morvane {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::string& path) = 0;
  // Creates a new file; nullptr when it cannot be made or a file of that
  // name exists already (which is never emptied).
  virtual std::unique_ptr<TextFile> create(const std::string& path) = 0;
  // Opens an existing file for appending; nullptr when it cannot be opened
  // or does not exist.
  virtual std::unique_ptr<TextFile> append(const std::string& path) = 0;
  // Makes the folder and the folders above it that are missing; true when
  // the folder exists afterwards. A file system that makes none says false.
  virtual bool makeFolders(const std::string& /*path*/) { return false; }
  // The folder that holds the program, without a trailing separator.
  virtual std::string programFolder() = 0;
  // The player's own data folder of the program ($XDG_DATA_HOME/morvane, by
  // default ~/.local/share/morvane), without a trailing separator; empty
  // when there is none, as for a file system that does not say.
  virtual std::string userDataFolder() { return std::string(); }
  // The bytes of a whole file of at most mostBytes into bytes; false when it
  // cannot be read or is longer (tooLarge then says so).
  virtual bool read(const std::string& /*path*/, std::size_t /*mostBytes*/, std::string& /*bytes*/,
                    bool& tooLarge) {
    tooLarge = false;
    return false;
  }
  // Writes a whole file, replacing one of that name only once every byte
  // is written; false on any failure, which leaves a file there as it was.
  virtual bool replace(const std::string& /*path*/, const std::string& /*bytes*/) { return false; }
};

}  // namespace morvane
