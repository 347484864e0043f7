#pragma once

#include <string>

#include "platform/Ports.h"
#include "platform/fake/FakeCalendar.h"
#include "platform/fake/FakeFileSystem.h"
#include "platform/fake/FakeRandom.h"
#include "platform/fake/FakeSettings.h"
#include "platform/headless/HeadlessControls.h"
#include "platform/headless/NullSound.h"
#include "platform/headless/NullTimer.h"

namespace morvane {

// The bot's window nobody sees: the headless controls as a freshly opened
// window has them, an identity timer that never ticks, and the fake
// services (settings in memory, files in the bot's folder, a fixed calendar
// and seeded random numbers). The bot puts in the rest: socket, shell,
// clock, pump, Timer1 and its processes.
class BotDesk {
 public:
  explicit BotDesk(std::string folder) : files_(std::move(folder)) {
    controls_.startAsWindow();
    controls_.fill(ports_);
    ports_.tmrIdentity = &identityTimer_;
    ports_.settings = &settings_;
    ports_.files = &files_;
    ports_.sound = &sound_;
    ports_.calendar = &calendar_;
    ports_.random = &random_;
  }
  BotDesk(const BotDesk&) = delete;
  BotDesk& operator=(const BotDesk&) = delete;

  Ports& ports() { return ports_; }
  MemoryTextBox& txtInput() { return controls_.txtInput; }

 private:
  HeadlessControls controls_;
  NullTimer identityTimer_;
  FakeSettings settings_;
  FakeFileSystem files_;
  NullSound sound_;
  FakeCalendar calendar_;
  FakeRandom random_;
  Ports ports_;
};

}  // namespace morvane
