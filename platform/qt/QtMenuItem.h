#pragma once

#include <QAction>
#include <QPointer>

#include "platform/MenuItem.h"

namespace morvane {

// A menu item over a QAction. The check mark is the program's to set: a
// click never toggles it.
class QtMenuItem : public MenuItem {
 public:
  QtMenuItem(QAction* action, bool visible, bool enabled);

  void setVisible(bool visible) override;
  bool visible() const override { return visible_; }
  void setEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }
  void setChecked(bool checked) override;
  bool checked() const override { return checked_; }
  void setCaption(const std::string& caption) override;
  std::string caption() const override;

  QAction* action() const { return action_; }
  // Puts the action's check mark back to the program's flag after a click.
  void restoreCheck();

 private:
  QPointer<QAction> action_;
  bool visible_;
  bool enabled_;
  bool checked_ = false;
};

}  // namespace morvane
