/*
 * Edits the box's text at its end only, in whole UTF-8 characters. A composition lives apart in
 * the preedit until commitComposition() passes it through type(), so the enabled state and the
 * length limit apply to it too.
 */
#include "platform/fake/FakeTextBox.h"

#include "platform/Utf8Text.h"

namespace morvane {

void FakeTextBox::setText(const std::string& text) {
  const bool changed = text != text_;
  text_ = text;
  preedit_.clear();
  allSelected_ = false;
  if (changed && visible_ && onExpose_) onExpose_();
}

void FakeTextBox::type(const std::string& text) {
  if (!enabled_) return;
  if (allSelected_) text_.clear();
  allSelected_ = false;
  // Counted after the selection is cleared, so replaced text uses up none of the limit. With a
  // limit of 3 and "ab" in the box, typing "éx" adds both bytes of "é" and drops "x".
  int count = static_cast<int>(Utf8Text::Characters(text_));
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && Utf8Text::IsContinuation(text[end])) ++end;
    if (maxLength_ > 0 && count >= maxLength_) break;
    text_.append(text, i, end - i);
    ++count;
    i = end;
  }
}

void FakeTextBox::backspace() {
  if (!enabled_) return;
  if (allSelected_) {
    text_.clear();
    allSelected_ = false;
    return;
  }
  while (!text_.empty() && Utf8Text::IsContinuation(text_.back())) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
}

void FakeTextBox::compose(const std::string& preedit) {
  if (enabled_) preedit_ = preedit;
}

void FakeTextBox::commitComposition() {
  // Moving leaves preedit_ with unspecified content, hence the clear().
  const std::string committed = std::move(preedit_);
  preedit_.clear();
  type(committed);
}

void FakeTextBox::cancelComposition() { preedit_.clear(); }

}  // namespace morvane
