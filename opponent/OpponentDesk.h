#pragma once

#include <string>

#include "opponent/OpponentPump.h"
#include "opponent/OpponentShell.h"
#include "opponent/OpponentSocket.h"
#include "opponent/StarterCoin.h"
#include "platform/Ports.h"
#include "platform/headless/HeadlessControls.h"
#include "platform/headless/MemorySettings.h"
#include "platform/headless/NullFileSystem.h"
#include "platform/headless/NullSound.h"
#include "platform/qt/QtCalendar.h"
#include "platform/qt/QtRandom.h"
#include "platform/qt/QtTimer.h"

namespace morvane {

// The opponent's platform: the real socket, clock, event pump, calendar,
// random numbers and identity timer, and a window nobody sees (controls that
// remember, pictures without pixels, a Timer1 that never ticks, no files, no
// sound, a settings store of its own in memory). Needs a QCoreApplication,
// no display.
class OpponentDesk {
 public:
  // loopback: the match is played over 127.0.0.1.
  OpponentDesk(std::string programFolder, bool loopback);
  OpponentDesk(const OpponentDesk&) = delete;
  OpponentDesk& operator=(const OpponentDesk&) = delete;
  ~OpponentDesk();

  Ports& ports() { return ports_; }
  QtSocket& socket() { return socket_; }
  OpponentPump& pump() { return pump_; }
  OpponentShell& shell() { return shell_; }
  MemoryTextBox& txtInput() { return controls_.txtInput; }
  // The bound for a silent connection to say who it is: it ticks.
  QtTimer& identityTimer() { return identityTimer_; }
  StarterCoin& starterCoin() { return coin_; }

 private:
  HeadlessControls controls_;
  QtTimer identityTimer_{IdentityTimerMs};

  OpponentSocket socket_;
  OpponentShell shell_;
  OpponentPump pump_;
  MemorySettings settings_;
  NullFileSystem files_;
  NullSound sound_;
  QtCalendar calendar_;
  QtRandom random_;
  StarterCoin coin_{random_};

  Ports ports_;
};

}  // namespace morvane
