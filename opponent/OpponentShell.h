#pragma once

#include <string>

#include "platform/Shell.h"

namespace morvane {

// The shell of a window nobody sees. The only question the program is asked
// is its own Disconnect's, which it means; an error message is kept for the
// player to report.
class OpponentShell : public Shell {
 public:
  void setCaption(const std::string& caption) override { caption_ = caption; }
  std::string caption() const override { return caption_; }
  void setPointer(Pointer shape) override { pointer_ = shape; }
  Pointer pointer() const override { return pointer_; }
  ScreenPoint cursorPos() const override { return cursor_; }
  void setCursorPos(ScreenPoint p) override { cursor_ = p; }
  void beep() override {}
  bool askYesNo(const std::string&, const std::string&) override { return true; }
  void tellError(const std::string& text, const std::string&) override { error_ = text; }
  void popupReviewMenu() override {}
  void showAbout() override {}
  void endProgram() override {}

  // The last error message, emptied by the call.
  std::string takeError() {
    std::string e = std::move(error_);
    error_.clear();
    return e;
  }

 private:
  std::string caption_;
  Pointer pointer_ = Pointer::Arrow;
  ScreenPoint cursor_;
  std::string error_;
};

}  // namespace morvane
