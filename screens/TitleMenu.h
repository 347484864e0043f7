#pragma once

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "platform/Ports.h"
#include "screens/Drawing.h"

namespace morvane {

// The title picture and the menu screen with its input in Modes 0 and 1.
class TitleMenu {
 public:
  TitleMenu(MatchState& s, Ports& ports, Procedures& procs, Drawing& drawing);

  // Draws the title picture into picBack and sets Mode::Title.
  void BuildTitle();
  void ShowMenu();

  void MouseMove(int x, int y);              // in Mode::Menu
  void MouseDown(int button, int x, int y);  // in Modes 0 and 1
  void KeyDown(int keyCode, int shift);      // in Modes 0 and 1
  // "Menu(&M)" opened: leaves the title screen.
  void MenuTitleOpened();

 private:
  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  Drawing& drawing_;
};

}  // namespace morvane
