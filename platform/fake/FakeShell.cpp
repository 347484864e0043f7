/*
 * Records each question, error and popup, and plays back what a test has scripted, with the oldest
 * answer used first.
 */
#include "platform/fake/FakeShell.h"

namespace morvane {

void FakeShell::setCursorPos(ScreenPoint p) {
  cursor_ = p;
  const int x = p.x - origin_.x;
  const int y = p.y - origin_.y;
  // The right and bottom edges are outside. With the origin at (100, 50), a cursor at (130, 70) is
  // reported as (30, 20).
  if (events_ != nullptr && x >= 0 && y >= 0 && x < clientWidth_ && y < clientHeight_) {
    events_->Form_MouseMove(0, 0, x, y);
  }
}

void FakeShell::setClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
}

bool FakeShell::askYesNo(const std::string& text, const std::string& title) {
  questions_.push_back({text, title});
  if (answers_.empty()) return false;
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void FakeShell::tellError(const std::string& text, const std::string& title) {
  errors_.push_back({text, title});
}

void FakeShell::popupReviewMenu() {
  ++popups_;
  if (popupAction_) {
    // A copy: the action may replace itself.
    const std::function<void()> action = popupAction_;
    action();
  }
}

}  // namespace morvane
