#pragma once

#include <string>

namespace morvane {

enum class Pointer { Arrow, UpArrow, Crosshair };

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// What the main window offers its handlers besides its controls.
class Shell {
 public:
  virtual ~Shell() = default;

  virtual void setCaption(const std::string& caption) = 0;
  virtual std::string caption() const = 0;

  virtual void setPointer(Pointer shape) = 0;
  virtual Pointer pointer() const = 0;

  // The mouse cursor in screen coordinates.
  virtual ScreenPoint cursorPos() const = 0;
  virtual void setCursorPos(ScreenPoint p) = 0;

  virtual void beep() = 0;

  // A modal question with Yes and No, the question icon, No the default.
  // True for Yes.
  virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
  // A modal message with OK.
  virtual void tellError(const std::string& text, const std::string& title) = 0;

  // Opens the review popup menu at the pointer and returns when it closes;
  // its commands reach Form1 like other menu commands.
  virtual void popupReviewMenu() = 0;

  // Shows the About box, or brings the open one forward.
  virtual void showAbout() = 0;
  // Ends the program at once; every window goes away.
  virtual void endProgram() = 0;
};

}  // namespace morvane
