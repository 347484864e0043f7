#include "platform/fake/FakeTextBox.h"

namespace morvane {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int characterCount(const std::string& s) {
  int n = 0;
  for (char c : s) n += isContinuation(c) ? 0 : 1;
  return n;
}

}  // namespace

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
  int count = characterCount(text_);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && isContinuation(text[end])) ++end;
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
  while (!text_.empty() && isContinuation(text_.back())) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
}

void FakeTextBox::compose(const std::string& preedit) {
  if (enabled_) preedit_ = preedit;
}

void FakeTextBox::commitComposition() {
  const std::string committed = std::move(preedit_);
  preedit_.clear();
  type(committed);
}

void FakeTextBox::cancelComposition() { preedit_.clear(); }

}  // namespace morvane
