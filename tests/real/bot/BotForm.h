#pragma once

#include <functional>
#include <string>

#include "app/Form1.h"
#include "tests/real/bot/BotReport.h"

namespace morvane {

// Form1 with its panels, moves and game-set results reported. Every event
// handler reports the state it leaves and then calls onEvent, so that the
// person can react.
class BotForm : public Form1 {
 public:
  BotForm(Ports& ports, std::string soundPath, BotReport& report);

  void setOnEvent(std::function<void()> onEvent) { onEvent_ = std::move(onEvent); }

  void ShowDialog() override;
  void ApplyMove(int x, int y, int p) override;

  void Form_MouseDown(int button, int shift, int x, int y) override;
  void Form_KeyDown(int keyCode, int shift) override;
  void Timer1_Timer() override;
  void Menu_Click(MenuCommand command, int index) override;
  void tcpSocket_DataArrival() override;
  void tcpSocket_ConnectionRequest(int requestId) override;
  void tcpSocket_SendComplete() override;
  void tcpSocket_Close() override;
  void tcpSocket_Error() override;

 private:
  void after();

  BotReport& report_;
  std::function<void()> onEvent_;
};

}  // namespace morvane
