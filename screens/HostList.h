#pragma once

#include <string>
#include <vector>

#include "game/MatchState.h"
#include "platform/Discovery.h"
#include "platform/Ports.h"

namespace morvane {

// The games found on the local network, listed on the client's address
// panel between its first line and the address box: two rows at a time,
// each the host's name and address, in the order they were found. Up and
// Down, or a click on a row, choose one and put its address into the box,
// selected, as if it had been typed; Enter or OK then connect as they do to
// a typed address. The list changes as hosts come and go without touching
// the box. Only hosts at the port the flow connects to are listed.
class HostList {
 public:
  // Rows and their place on the panel, in play-area pixels.
  static constexpr int Rows = 2;
  static constexpr int Left = 16;
  static constexpr int Right = 223;
  static constexpr int Top = 87;
  static constexpr int RowHeight = 16;

  HostList(MatchState& s, Ports& ports, int port);

  void Found(const FoundHost& host);
  void Lost(const std::string& key);
  // Forgets every host (the browse has ended).
  void Clear();

  // Draws the rows onto picBack (and onto the window while the address
  // panel stands there).
  void Draw();
  // A key on the address panel: Up and Down move the choice and are taken
  // (true); any other key but Enter and Esc leaves the box's text as the
  // player's own, so the choice goes.
  bool KeyDown(int keyCode);
  // A press on the address panel: true when it chose a row.
  bool MouseDown(int x, int y);

  const std::vector<FoundHost>& hosts() const { return hosts_; }
  // The chosen host's index; -1 for none.
  int chosen() const;

 private:
  bool OnPanel() const;
  void Choose(int index);
  void Unchoose();
  void Redraw();

  MatchState& s_;
  Ports& p_;
  int port_;
  std::vector<FoundHost> hosts_;
  std::string chosenKey_;
  // The first row shown.
  int first_ = 0;
};

}  // namespace morvane
