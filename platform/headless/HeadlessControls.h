#pragma once

#include <array>

#include "platform/Ports.h"
#include "platform/WindowLayout.h"
#include "platform/headless/MemoryControl.h"
#include "platform/headless/MemoryLabel.h"
#include "platform/headless/MemoryMenuItem.h"
#include "platform/headless/MemoryTextBox.h"
#include "platform/headless/NullSurface.h"
#include "platform/headless/NullTimer.h"

namespace morvane {

// The main window's controls for a program without a window: pictures
// without pixels at the window's sizes, controls that only remember (each
// menu item shown and enabled as the window starts it), and a Timer1 that
// never ticks. fill() puts them into a bundle of ports; the rest of the
// bundle (socket, clock, shell, the identity timer, ...) is its owner's.
struct HeadlessControls {
  // The controls' places in ports.
  void fill(Ports& ports);
  // The chat box and lines as a freshly opened window shows them: the box
  // disabled with "(Disable)" in it, the lines shown.
  void startAsWindow();

  NullSurface screen{WindowLayout::ClientArea.width, WindowLayout::ClientArea.height};
  NullSurface picBack{WindowLayout::PlayArea.width, WindowLayout::PlayArea.height};
  NullSurface picAction{WindowLayout::PlayArea.width, WindowLayout::PlayArea.height};
  NullSurface picChara{WindowLayout::SpriteSheet.width, WindowLayout::SpriteSheet.height};

  std::array<MemoryLabel, 8> lblState;
  std::array<MemoryLabel, 5> lblChatText;
  std::array<MemoryControl, 6> frameLine;
  MemoryTextBox txtSpeak;
  MemoryTextBox txtInput;

  std::array<MemoryMenuItem, 4> mnGam;
  MemoryMenuItem mnDcn{true, false};
  MemoryMenuItem mnAtf{false, true};
  MemoryMenuItem mnRst{false, true};
  MemoryMenuItem mnExr{false, true};
  std::array<MemoryMenuItem, 5> mnLvl;
  MemoryMenuItem mnCpl{true, false};
  MemoryMenuItem mnSav{true, false};
  MemoryMenuItem mnOpn{true, false};
  MemoryMenuItem mnAna{true, false};
  MemoryMenuItem mnTbk{true, false};
  MemoryMenuItem mnHnt{true, false};
  MemoryMenuItem mnRsg{true, false};
  std::array<MemoryMenuItem, 3> mnSta;
  std::array<MemoryMenuItem, 2> mnCol;
  MemoryMenuItem mnLmv;
  MemoryMenuItem mnLgl;

  NullTimer timer1;
};

}  // namespace morvane
