#pragma once

#include <string>

namespace morvane {

// The desktop's dialogs that ask for the path of a file of one kind: its
// name for people (kind) and its extension (".xyz"), by which the dialogs
// filter the folder's files.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The file the player chose to open; empty when they chose none.
  virtual std::string chooseOpen(const std::string& title, const std::string& kind,
                                 const std::string& extension) = 0;
  // Where the player chose to save (the dialog has asked before a file of
  // that name is replaced); empty when they chose nowhere.
  virtual std::string chooseSave(const std::string& title, const std::string& kind,
                                 const std::string& extension,
                                 const std::string& suggestedName) = 0;
};

}  // namespace morvane
