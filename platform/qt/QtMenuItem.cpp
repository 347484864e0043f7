#include "platform/qt/QtMenuItem.h"

namespace morvane {

QtMenuItem::QtMenuItem(QAction* action, bool visible, bool enabled)
    : action_(action), visible_(visible), enabled_(enabled) {
  action_->setVisible(visible);
  action_->setEnabled(enabled);
  action_->setCheckable(false);
}

void QtMenuItem::setVisible(bool visible) {
  visible_ = visible;
  if (action_) action_->setVisible(visible);
}

void QtMenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (action_) action_->setEnabled(enabled);
}

void QtMenuItem::setChecked(bool checked) {
  checked_ = checked;
  restoreCheck();
}

void QtMenuItem::setCaption(const std::string& caption) {
  if (action_) action_->setText(QString::fromStdString(caption));
}

std::string QtMenuItem::caption() const {
  return action_ ? action_->text().toStdString() : std::string();
}

void QtMenuItem::restoreCheck() {
  if (!action_) return;
  // Only a checked item is checkable, so that an unchecked one shows no
  // empty box and a click cannot check it.
  if (checked_) {
    action_->setCheckable(true);
    action_->setChecked(true);
  } else {
    action_->setChecked(false);
    action_->setCheckable(false);
  }
}

}  // namespace morvane
