#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QPoint>
#include <functional>

#include "platform/Shell.h"

namespace morvane {

// The main window's shell: caption, pointer, cursor, beep, message boxes, the
// review popup, the About box and the end of the program.
class QtShell : public Shell {
 public:
  // window: the main window; client: its client area, whose pointer shape
  // this sets; reviewMenu: the popup; showAbout opens or raises the About box.
  QtShell(QWidget* window, QWidget* client, QMenu* reviewMenu, std::function<void()> showAbout);

  void setCaption(const std::string& caption) override;
  std::string caption() const override { return caption_; }
  void setPointer(Pointer shape) override;
  Pointer pointer() const override { return pointer_; }
  ScreenPoint cursorPos() const override;
  void setCursorPos(ScreenPoint p) override;
  void beep() override;
  bool askYesNo(const std::string& text, const std::string& title) override;
  void tellError(const std::string& text, const std::string& title) override;
  void popupReviewMenu() override;
  void showAbout() override;
  void endProgram() override;

  bool ending() const { return ending_; }
  // The cursor's position is told and set in client pixels of the zoomed
  // window: a move of n pixels moves the cursor n blocks of zoom pixels.
  void setZoom(int zoom) { zoom_ = zoom; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> client_;
  QPointer<QMenu> reviewMenu_;
  std::function<void()> showAbout_;
  std::string caption_;
  int zoom_ = 1;
  // The screen pixel within its block at the last read, kept by a set.
  mutable QPoint within_;
  Pointer pointer_ = Pointer::Arrow;
  bool ending_ = false;
};

}  // namespace morvane
