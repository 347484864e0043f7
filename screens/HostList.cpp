/*
 * Keeps the hosts reported by Found and Lost in arrival order and lets a key or click copy one
 * host's address into txtInput. The choice is held as a key, not an index, so it survives other
 * hosts coming and going; chosen() looks the index up anew. Changes to hosts or choice pass
 * through Redraw, which settles the scroll position before drawing, except Clear, which draws
 * nothing.
 */
#include "screens/HostList.h"

#include <algorithm>

#include "platform/Color.h"
#include "platform/FormEvents.h"
#include "screens/Drawing.h"

namespace morvane {

namespace {

constexpr Color ChosenGreen = 0x008000;
constexpr int NameX = HostList::Left + 4;
constexpr int NameWidth = 76;
constexpr int AddressRight = HostList::Right - 12;
constexpr int MarkX = HostList::Right - 9;

}  // namespace

HostList::HostList(MatchState& s, Ports& ports, int port) : s_(s), p_(ports), port_(port) {}

// Mode::Busy counts too, because Drawing::WaitFrame sets it while handling events, and a host may
// arrive then.
bool HostList::OnPanel() const {
  return s_.DlgState == Dlg::ClientAddress && (s_.Mode == Mode::Dialog || s_.Mode == Mode::Busy);
}

int HostList::chosen() const {
  for (std::size_t i = 0; i < hosts_.size(); ++i) {
    if (hosts_[i].key == chosenKey_) return static_cast<int>(i);
  }
  return -1;
}

// A listed host that reports another port or an empty address is removed. A known key is
// overwritten in place, so its row and any choice stay, and txtInput keeps the earlier address.
void HostList::Found(const FoundHost& host) {
  if (host.port != port_ || host.address.empty()) {
    Lost(host.key);
    return;
  }
  const auto it = std::find_if(hosts_.begin(), hosts_.end(),
                               [&](const FoundHost& h) { return h.key == host.key; });
  if (it != hosts_.end()) {
    *it = host;
  } else {
    hosts_.push_back(host);
  }
  Redraw();
}

void HostList::Lost(const std::string& key) {
  const auto it =
      std::find_if(hosts_.begin(), hosts_.end(), [&](const FoundHost& h) { return h.key == key; });
  if (it == hosts_.end()) return;
  hosts_.erase(it);
  if (key == chosenKey_) chosenKey_.clear();
  Redraw();
}

void HostList::Clear() {
  if (hosts_.empty()) return;
  hosts_.clear();
  chosenKey_.clear();
  first_ = 0;
}

// Scrolls just far enough to show the choice: with first_ 0 and index 2 chosen, first_ becomes 1.
// The clamp then closes the gap left when hosts vanish.
void HostList::Redraw() {
  const int count = static_cast<int>(hosts_.size());
  const int c = chosen();
  if (c >= 0 && c < first_) first_ = c;
  if (c >= first_ + Rows) first_ = c - Rows + 1;
  first_ = std::clamp(first_, 0, std::max(0, count - Rows));
  if (OnPanel()) Draw();
}

void HostList::Draw() {
  Surface& back = *p_.picBack;
  const int count = static_cast<int>(hosts_.size());
  back.fillRect(Left, Top, Right, Top + Rows * RowHeight - 1, BackColor);
  back.setFontSize(9);
  const int c = chosen();
  for (int row = 0; row < Rows && first_ + row < count; ++row) {
    const int index = first_ + row;
    const FoundHost& h = hosts_[static_cast<std::size_t>(index)];
    const int top = Top + row * RowHeight;
    if (index == c) back.fillRect(Left, top, Right, top + RowHeight - 1, ChosenGreen);
    const std::string name = Drawing::Fitted(back, h.name, NameWidth);
    const TextExtent nameExt = back.measureText(name);
    const double textTop = top + (RowHeight - nameExt.height) / 2.0;
    back.setTextColor(s_.Palette[0]);
    back.printText(NameX, textTop, name);
    // The address gets 211 - (20 + 76 + 6) = 109 pixels.
    const std::string address =
        Drawing::Fitted(back, h.address, AddressRight - (NameX + NameWidth + 6));
    back.setTextColor(s_.Palette[5]);
    back.printText(AddressRight - back.measureText(address).width, textTop, address);
    // More rows above the first or below the last shown.
    const bool more = row == 0 ? first_ > 0 : (row == Rows - 1 && first_ + Rows < count);
    if (more) {
      back.setTextColor(s_.Palette[3]);
      back.printText(MarkX, textTop, row == 0 ? "▲" : "▼");
    }
  }
  // In Mode::Busy the rows reach picBack only.
  if (s_.Mode == Mode::Dialog && s_.DlgState == Dlg::ClientAddress) {
    p_.screen->blit(Left, Top, Right - Left + 1, Rows * RowHeight, back, Left, Top, RasterOp::Copy);
  }
}

// The index must be valid; it is not checked here.
void HostList::Choose(int index) {
  const FoundHost& h = hosts_[static_cast<std::size_t>(index)];
  chosenKey_ = h.key;
  p_.txtInput->setText(h.address);
  p_.txtInput->selectAll();
  Redraw();
}

void HostList::Unchoose() {
  if (chosenKey_.empty()) return;
  chosenKey_.clear();
  Redraw();
}

bool HostList::KeyDown(int keyCode) {
  if (keyCode == KeyCode::Enter || keyCode == KeyCode::Escape) return false;
  if (keyCode != KeyCode::Up && keyCode != KeyCode::Down) {
    Unchoose();
    return false;
  }
  if (hosts_.empty()) return false;
  const int count = static_cast<int>(hosts_.size());
  const int c = chosen();
  int next = 0;
  // With no choice, either arrow takes host 0; at the ends the choice stays put instead of
  // wrapping.
  if (c >= 0) next = std::clamp(c + (keyCode == KeyCode::Down ? 1 : -1), 0, count - 1);
  Choose(next);
  return true;
}

bool HostList::MouseDown(int x, int y) {
  if (x < Left || x > Right || y < Top || y >= Top + Rows * RowHeight) return false;
  // Rows cover y 87 to 118, so y 103 gives (103 - 87) / 16 = 1, the second row shown.
  const int index = first_ + (y - Top) / RowHeight;
  if (index >= static_cast<int>(hosts_.size())) return false;
  Choose(index);
  return true;
}

}  // namespace morvane
