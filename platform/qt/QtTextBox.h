#pragma once

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/TextBox.h"

namespace morvane {

// A single-line text box of the main window over a QLineEdit, dark grey with
// white text. Its own key handler sees each key before the box acts on it,
// except the keys of an input method's composition in progress (Enter that
// commits a conversion, Esc that cancels it).
class QtTextBox : public QObject, public TextBox {
  Q_OBJECT

 public:
  QtTextBox(QWidget* parent, const QRect& rect, bool visible);

  // keyCode and shift as the window's handlers take them.
  void setOnKeyDown(std::function<void(int keyCode, int shift)> onKeyDown) {
    onKeyDown_ = std::move(onKeyDown);
  }

  void setVisible(bool visible) override;
  bool visible() const override { return visible_; }
  void setText(const std::string& text) override;
  std::string text() const override;
  void setEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }
  void setMaxLength(int length) override;
  int maxLength() const override { return maxLength_; }
  void selectAll() override;
  void setFocus() override;

  QLineEdit* widget() const { return edit_; }
  // Its box, frame and face zoom times their client size, from 1.
  void setZoom(int zoom);
  // True while an input method composes in the box: its preedit text shows
  // but is not yet the box's text.
  bool composing() const { return composing_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool inputMethodEvent(QInputMethodEvent* event);

  QPointer<QLineEdit> edit_;
  QRect rect_;
  std::function<void(int, int)> onKeyDown_;
  bool visible_;
  bool enabled_ = true;
  int maxLength_ = 0;
  bool composing_ = false;
  bool forwarding_ = false;
};

}  // namespace morvane
