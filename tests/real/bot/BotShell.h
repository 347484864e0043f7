#pragma once

#include "platform/fake/FakeShell.h"
#include "tests/real/bot/BotReport.h"

namespace morvane {

// The fake shell, with every beep reported.
class BotShell : public FakeShell {
 public:
  explicit BotShell(BotReport& report) : report_(report) {}
  void beep() override {
    FakeShell::beep();
    report_.line("beep");
  }

 private:
  BotReport& report_;
};

}  // namespace morvane
