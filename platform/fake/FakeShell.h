#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/FormEvents.h"
#include "platform/Shell.h"
#include "platform/WindowLayout.h"

namespace morvane {

// The window's shell for tests: it records what the program asks of it and
// answers questions from a script.
class FakeShell : public Shell {
 public:
  struct Message {
    std::string text;
    std::string title;
  };

  void setCaption(const std::string& caption) override { caption_ = caption; }
  std::string caption() const override { return caption_; }
  void setPointer(Pointer shape) override { pointer_ = shape; }
  Pointer pointer() const override { return pointer_; }

  ScreenPoint cursorPos() const override { return cursor_; }
  // Moves the cursor; over the client area the window gets a pointer move at
  // once, in client pixels.
  void setCursorPos(ScreenPoint p) override;

  void beep() override { ++beeps_; }
  // Answers with the next scripted answer, No when there is none.
  bool askYesNo(const std::string& text, const std::string& title) override;
  void tellError(const std::string& text, const std::string& title) override;
  // Runs the scripted action, standing for a choice in the popup menu.
  void popupReviewMenu() override;
  void showAbout() override { ++aboutCount_; }
  void endProgram() override { ended_ = true; }

  // Where the pointer moves go; nullptr for nowhere.
  void attach(FormEvents* events) { events_ = events; }
  // The screen position of the client area's top-left corner.
  void setWindowOrigin(ScreenPoint origin) { origin_ = origin; }
  ScreenPoint windowOrigin() const { return origin_; }
  void setClientSize(int width, int height);

  int beepCount() const { return beeps_; }
  void pushAnswer(bool yes) { answers_.push_back(yes); }
  const std::vector<Message>& questions() const { return questions_; }
  const std::vector<Message>& errors() const { return errors_; }
  void setPopupAction(std::function<void()> action) { popupAction_ = std::move(action); }
  int popupCount() const { return popups_; }
  int aboutCount() const { return aboutCount_; }
  bool ended() const { return ended_; }

 private:
  std::string caption_;
  Pointer pointer_ = Pointer::Arrow;
  ScreenPoint cursor_;
  ScreenPoint origin_;
  int clientWidth_ = WindowLayout::ClientArea.width;
  int clientHeight_ = WindowLayout::ClientArea.height;
  FormEvents* events_ = nullptr;
  int beeps_ = 0;
  std::deque<bool> answers_;
  std::vector<Message> questions_;
  std::vector<Message> errors_;
  std::function<void()> popupAction_;
  int popups_ = 0;
  int aboutCount_ = 0;
  bool ended_ = false;
};

}  // namespace morvane
