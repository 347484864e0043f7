#include "platform/qt/QtTextBox.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

#include "platform/qt/QtSurface.h"
#include "platform/qt/VirtualKeys.h"

namespace morvane {

namespace {
// QLineEdit's own limit stands for "no limit".
constexpr int kNoLimit = 32767;
}  // namespace

QtTextBox::QtTextBox(QWidget* parent, const QRect& rect, bool visible)
    : edit_(new QLineEdit(parent)), rect_(rect), visible_(visible) {
  setZoom(1);
  edit_->setMaxLength(kNoLimit);
  edit_->installEventFilter(this);
  edit_->setVisible(visible);
}

void QtTextBox::setZoom(int zoom) {
  if (!edit_) return;
  edit_->setGeometry(rect_.x() * zoom, rect_.y() * zoom, rect_.width() * zoom,
                     rect_.height() * zoom);
  edit_->setFont(QtSurface::windowFont(9.0 * zoom));
  edit_->setStyleSheet(
      QStringLiteral(
          "QLineEdit { background: #404040; color: #ffffff; border: %1px solid #808080;"
          " padding: 0px %1px; selection-background-color: #000080; selection-color: #ffffff; }"
          "QLineEdit:disabled { color: #a0a0a0; }")
          .arg(zoom));
}

void QtTextBox::setVisible(bool visible) {
  visible_ = visible;
  if (!edit_) return;
  // Qt leaves the focus on a hidden box when nothing else takes it; the keys
  // that follow must reach the window instead of being typed into the box.
  if (!visible && edit_->window()->focusWidget() == edit_) edit_->clearFocus();
  if (!visible) composing_ = false;
  edit_->setVisible(visible);
}

void QtTextBox::setText(const std::string& text) {
  // New text ends any composition in the box.
  composing_ = false;
  if (edit_) edit_->setText(QString::fromStdString(text));
}

std::string QtTextBox::text() const { return edit_ ? edit_->text().toStdString() : std::string(); }

void QtTextBox::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) composing_ = false;
  if (edit_) edit_->setEnabled(enabled);
}

void QtTextBox::setMaxLength(int length) {
  maxLength_ = length < 0 ? 0 : length;
  if (edit_) edit_->setMaxLength(maxLength_ == 0 ? kNoLimit : maxLength_);
}

void QtTextBox::selectAll() {
  if (edit_) edit_->selectAll();
}

void QtTextBox::setFocus() {
  if (edit_) edit_->setFocus(Qt::OtherFocusReason);
}

bool QtTextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  if (event->type() == QEvent::InputMethod) {
    return inputMethodEvent(static_cast<QInputMethodEvent*>(event));
  }
  // The input method drops its composition with the focus.
  if (event->type() == QEvent::FocusOut) composing_ = false;
  // A key that reaches the box during a composition is the input method's.
  if (event->type() == QEvent::KeyPress && onKeyDown_ && !composing_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    onKeyDown_(VirtualKeys::FromQtKey(key->key(), key->modifiers()),
               VirtualKeys::ShiftBits(key->modifiers()));
  }
  return false;
}

bool QtTextBox::inputMethodEvent(QInputMethodEvent* event) {
  composing_ = !event->preeditString().isEmpty();
  if (forwarding_) return false;
  // The committed text replaces the selection and any text the input method
  // names; it is cut to the room left under the box's limit, between whole
  // characters (QLineEdit would keep half of a surrogate pair).
  const QString commit = event->commitString();
  const int kept = static_cast<int>(edit_->text().size() - edit_->selectedText().size()) -
                   std::max(0, event->replacementLength());
  const int room = std::max(0, edit_->maxLength() - kept);
  if (commit.size() <= room) return false;
  qsizetype cut = room;
  if (cut > 0 && commit.at(cut - 1).isHighSurrogate()) --cut;
  QInputMethodEvent shorter(event->preeditString(), event->attributes());
  shorter.setCommitString(commit.left(cut), event->replacementStart(), event->replacementLength());
  forwarding_ = true;
  QCoreApplication::sendEvent(edit_, &shorter);
  forwarding_ = false;
  return true;
}

}  // namespace morvane
