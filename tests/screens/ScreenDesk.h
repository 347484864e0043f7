/*
 * Sets up the title menu and the dialog panel on a fake desk, so tests can drive them with window
 * input. The desk is attached to this object and hands it the form events, which are passed on to
 * menu or panel by the Mode in the shared match state. The screens draw through one Drawing, and
 * procs is passed to both.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/MatchState.h"
#include "platform/FormEvents.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/NullSocket.h"
#include "screens/DialogPanel.h"
#include "screens/Drawing.h"
#include "screens/TitleMenu.h"
#include "tests/screens/TestKit.h"
#include "tests/support/RecordingProcedures.h"
#include "tests/support/SameBlock.h"
#include "tests/support/TempFolder.h"

namespace morvane::test {

// The screens on a fake desk, with the window's input routed by Mode as the
// main window routes it.
class ScreenDesk : public FormEvents {
 public:
  ScreenDesk() : desk(loop, socket, folder.string(), MORVANE_ASSETS_DIR) { desk.attach(*this); }

  void Form_Paint(int, int, int, int) override {}
  void Form_MouseDown(int button, int, int x, int y) override {
    if (s.Mode == Mode::Title || s.Mode == Mode::Menu) menu.MouseDown(button, x, y);
    // Mode is read afresh here, so if the menu's handler switches it to Dialog, the panel gets the
    // same click.
    if (s.Mode == Mode::Dialog) panel.MouseDown(button, x, y);
  }
  void Form_MouseUp(int, int, int, int) override {}
  void Form_MouseMove(int, int, int x, int y) override {
    if (s.Mode == Mode::Menu) menu.MouseMove(x, y);
    if (s.Mode == Mode::Dialog) {
      panel.MouseMove(x, y);
    } else {
      // Outside Dialog mode the panel still learns where the pointer is.
      panel.TrackHover(x, y);
    }
  }
  void Form_KeyDown(int keyCode, int shift) override {
    if (s.Mode == Mode::Title || s.Mode == Mode::Menu) menu.KeyDown(keyCode, shift);
    if (s.Mode == Mode::Dialog) panel.KeyDown(keyCode, shift);
  }
  bool Form_QueryUnload() override { return true; }
  void Timer1_Timer() override {}
  void txtSpeak_KeyDown(int, int) override {}
  void Mn_mnu_Click() override { menu.MenuTitleOpened(); }
  void Menu_Click(MenuCommand, int) override {}

  // Moves the pointer to (x, y) of the client area.
  void pointAt(int x, int y) { desk.shell().setCursorPos({x, y}); }

  // Declaration order matters: desk takes the folder, loop and socket, and the screens take desk's
  // ports, s, procs and drawing.
  TempFolder folder{"screens"};
  FakeLoop loop{1000};
  NullSocket socket;
  FakeDesk desk;
  MatchState s;
  RecordingProcedures procs;
  Drawing drawing{s, desk.ports()};
  DialogPanel panel{s, desk.ports(), procs, drawing};
  TitleMenu menu{s, desk.ports(), procs, drawing};
};

}  // namespace morvane::test
