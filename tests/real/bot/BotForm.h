#pragma once

#include <functional>
#include <string>

#include "app/Form1.h"
#include "tests/real/bot/BotReport.h"

namespace morvane {

// Form1 with its panels, moves, game-set results and the peer's close
// reported. Every event handler reports the state it leaves and then calls
// onEvent, so that the person can react.
class BotForm : public Form1 {
 public:
  BotForm(Ports& ports, std::string soundPath, BotReport& report);

  void setOnEvent(std::function<void()> onEvent) { onEvent_ = std::move(onEvent); }

  void ShowDialog() override;
  void ApplyMove(int x, int y, int p) override;

  void tcpSocket_Close() override;
  void tcpSocket_Error() override;

 private:
  BotReport& report_;
  std::function<void()> onEvent_;
};

}  // namespace morvane
