#pragma once

#include <string>
#include <vector>

#include "platform/FileDialogs.h"

namespace morvane {

// File dialogs that answer with the paths a test gave them, in turn, and
// remember what they were asked.
class FakeFileDialogs : public FileDialogs {
 public:
  std::string chooseOpen(const std::string& title, const std::string& /*kind*/,
                         const std::string& /*extension*/) override {
    return answer(title);
  }
  std::string chooseSave(const std::string& title, const std::string& /*kind*/,
                         const std::string& /*extension*/,
                         const std::string& suggestedName) override {
    suggested_.push_back(suggestedName);
    return answer(title);
  }

  // The next dialog's answer; empty for a dialog cancelled.
  void answerNext(const std::string& path) { answers_.push_back(path); }
  const std::vector<std::string>& titles() const { return titles_; }
  const std::vector<std::string>& suggested() const { return suggested_; }

 private:
  std::string answer(const std::string& title) {
    titles_.push_back(title);
    if (answers_.empty()) return std::string();
    std::string path = answers_.front();
    answers_.erase(answers_.begin());
    return path;
  }

  std::vector<std::string> answers_;
  std::vector<std::string> titles_;
  std::vector<std::string> suggested_;
};

}  // namespace morvane
