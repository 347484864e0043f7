#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/FormEvents.h"
#include "platform/Ports.h"
#include "platform/WindowLayout.h"
#include "platform/fake/FakeCalendar.h"
#include "platform/fake/FakeControl.h"
#include "platform/fake/FakeFileDialogs.h"
#include "platform/fake/FakeFileSystem.h"
#include "platform/fake/FakeLabel.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeProcess.h"
#include "platform/fake/FakeRandom.h"
#include "platform/fake/FakeSettings.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeSound.h"
#include "platform/fake/FakeTextBox.h"
#include "platform/fake/FakeTimer.h"
#include "platform/headless/MemoryMenuItem.h"
#include "platform/headless/NullSurface.h"
#include "platform/qt/QtSurface.h"

namespace morvane {

// One fake program's platform: its window's controls and pictures, its
// services and the socket it is given, in the state a freshly opened main
// window has. The clock and the event pump are the shared loop.
class FakeDesk {
 public:
  // Whether the program's pictures are drawn (real QtSurfaces) or not drawn
  // at all (NullSurfaces in the ports, for runs that only want the program's
  // behaviour).
  enum class Pictures { Drawn, None };

  // folder stands for the program's folder. The sprite sheet is read from
  // sheet.png in $MORVANE_ASSETS, else in assetsDir; without it the sheet is
  // black.
  FakeDesk(FakeLoop& loop, Socket& socket, std::string folder, std::string assetsDir = "",
           Pictures pictures = Pictures::Drawn);
  ~FakeDesk();
  FakeDesk(const FakeDesk&) = delete;
  FakeDesk& operator=(const FakeDesk&) = delete;

  Ports& ports() { return ports_; }

  // Sends the window's pointer moves, keys, Timer1's ticks and the exposes of
  // controls that appear or go to events.
  void attach(FormEvents& events);

  // A key pressed as the real window routes it. The box in use is txtInput
  // while it shows, else txtSpeak while it shows and is enabled. While that
  // box composes, Enter commits the composition, Esc cancels it, and no
  // handler sees the key; otherwise the window's KeyDown sees it first
  // (key preview), then txtSpeak's KeyDown when txtSpeak is the box in use.
  void pressKey(int keyCode, int shift = 0);
  // The box that typed text and keys go to; nullptr when none is.
  FakeTextBox* boxInUse();

  FakeLoop& loop() { return loop_; }
  FakeShell& shell() { return shell_; }
  FakeSettings& settings() { return settings_; }
  FakeFileSystem& files() { return files_; }
  FakeSound& sound() { return sound_; }
  FakeCalendar& calendar() { return calendar_; }
  FakeRandom& random() { return random_; }
  FakeTimer& timer() { return timer_; }
  FakeTimer& identityTimer() { return identityTimer_; }
  FakeProcess& opponent() { return opponent_; }

  QtSurface& screen() { return screen_; }
  QtSurface& picBack() { return picBack_; }
  QtSurface& picAction() { return picAction_; }
  QtSurface& picChara() { return picChara_; }
  // True when the sprite sheet was read from a file.
  bool sheetLoaded() const { return sheetLoaded_; }

  FakeLabel& lblState(int i) { return lblState_.at(static_cast<std::size_t>(i)); }
  FakeLabel& lblChatText(int i) { return lblChatText_.at(static_cast<std::size_t>(i)); }
  FakeControl& frameLine(int i) { return frameLine_.at(static_cast<std::size_t>(i)); }
  FakeTextBox& txtSpeak() { return txtSpeak_; }
  FakeTextBox& txtInput() { return txtInput_; }
  MemoryMenuItem& mnGam(int i) { return mnGam_.at(static_cast<std::size_t>(i)); }
  MemoryMenuItem& mnDcn() { return mnDcn_; }
  MemoryMenuItem& mnAtf() { return mnAtf_; }
  MemoryMenuItem& mnRst() { return mnRst_; }
  MemoryMenuItem& mnExr() { return mnExr_; }
  MemoryMenuItem& mnLvl(int i) { return mnLvl_.at(static_cast<std::size_t>(i)); }
  MemoryMenuItem& mnCpl() { return mnCpl_; }
  MemoryMenuItem& mnSav() { return mnSav_; }
  MemoryMenuItem& mnOpn() { return mnOpn_; }
  MemoryMenuItem& mnAna() { return mnAna_; }
  FakeFileDialogs& dialogs() { return dialogs_; }
  MemoryMenuItem& mnTbk() { return mnTbk_; }
  MemoryMenuItem& mnHnt() { return mnHnt_; }
  MemoryMenuItem& mnRsg() { return mnRsg_; }
  MemoryMenuItem& mnSta(int i) { return mnSta_.at(static_cast<std::size_t>(i)); }
  MemoryMenuItem& mnCol(int i) { return mnCol_.at(static_cast<std::size_t>(i)); }
  MemoryMenuItem& mnLmv() { return mnLmv_; }
  MemoryMenuItem& mnLgl() { return mnLgl_; }

 private:
  FakeLoop& loop_;
  FormEvents* events_ = nullptr;
  FakeShell shell_;
  FakeSettings settings_;
  FakeFileSystem files_;
  FakeSound sound_;
  FakeCalendar calendar_;
  FakeRandom random_;
  FakeTimer timer_;
  FakeTimer identityTimer_;
  FakeProcess opponent_;

  QtSurface screen_;
  QtSurface picBack_;
  QtSurface picAction_;
  QtSurface picChara_;
  bool sheetLoaded_ = false;
  NullSurface nullScreen_{WindowLayout::ClientArea.width, WindowLayout::ClientArea.height};
  NullSurface nullBack_{WindowLayout::PlayArea.width, WindowLayout::PlayArea.height};
  NullSurface nullAction_{WindowLayout::PlayArea.width, WindowLayout::PlayArea.height};
  NullSurface nullChara_{WindowLayout::SpriteSheet.width, WindowLayout::SpriteSheet.height};

  std::array<FakeLabel, 8> lblState_;
  std::array<FakeLabel, 5> lblChatText_;
  std::array<FakeControl, 6> frameLine_;
  FakeTextBox txtSpeak_;
  FakeTextBox txtInput_;
  std::array<MemoryMenuItem, 4> mnGam_;
  MemoryMenuItem mnDcn_{true, false};
  MemoryMenuItem mnAtf_{false, true};
  MemoryMenuItem mnRst_{false, true};
  MemoryMenuItem mnExr_{false, true};
  std::array<MemoryMenuItem, 5> mnLvl_;
  MemoryMenuItem mnCpl_{true, false};
  MemoryMenuItem mnSav_{true, false};
  MemoryMenuItem mnOpn_{true, false};
  MemoryMenuItem mnAna_{true, false};
  FakeFileDialogs dialogs_;
  MemoryMenuItem mnTbk_{true, false};
  MemoryMenuItem mnHnt_{true, false};
  MemoryMenuItem mnRsg_{true, false};
  std::array<MemoryMenuItem, 3> mnSta_;
  std::array<MemoryMenuItem, 2> mnCol_;
  MemoryMenuItem mnLmv_;
  MemoryMenuItem mnLgl_;

  Ports ports_;
  // Where the exposes go; emptied when the desk goes.
  std::shared_ptr<FormEvents*> exposeTarget_ = std::make_shared<FormEvents*>(nullptr);
};

}  // namespace morvane
