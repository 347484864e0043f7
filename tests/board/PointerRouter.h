#pragma once

#include "platform/FormEvents.h"
#include "screens/BoardScreen.h"

namespace morvane::test {

// Window events for the board screen alone: pointer moves (also those that
// the shell makes when the cursor is set) and timer ticks.
class PointerRouter : public FormEvents {
 public:
  explicit PointerRouter(BoardScreen& board) : board_(board) {}

  void Form_Paint(int, int, int, int) override {}
  void Form_MouseDown(int button, int, int x, int y) override { board_.MouseDown(button, x, y); }
  void Form_MouseUp(int button, int, int x, int y) override { board_.MouseUp(button, x, y); }
  void Form_MouseMove(int, int, int x, int y) override { board_.MouseMove(x, y); }
  void Form_KeyDown(int keyCode, int shift) override { board_.KeyDown(keyCode, shift); }
  bool Form_QueryUnload() override { return true; }
  void Timer1_Timer() override { board_.Timer1_Timer(); }
  void txtSpeak_KeyDown(int, int) override {}
  void Mn_mnu_Click() override {}
  void Menu_Click(MenuCommand, int) override {}

 private:
  BoardScreen& board_;
};

}  // namespace morvane::test
