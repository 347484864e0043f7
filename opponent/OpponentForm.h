#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Form1.h"

namespace morvane {

// Form1 as the opponent runs it: after every event handler the player gets
// a look, and the time at which each of the peer's moves began to be
// applied is kept.
class OpponentForm : public Form1 {
 public:
  OpponentForm(Ports& ports, std::string soundPath);

  void setOnEvent(std::function<void()> onEvent) { onEvent_ = std::move(onEvent); }
  // The clock's tick when the peer's last move or pass began to be applied;
  // nothing before the peer's first move.
  std::optional<std::uint32_t> peerMoveTick() const { return peerMoveTick_; }

  void ApplyMove(int x, int y, int p) override;
  // The first board started plays on from record (a take-back in the
  // window that started this program): its moves are applied at once.
  void setResume(std::string record) { resume_ = std::move(record); }
  void StartBoard() override;

  void Form_MouseDown(int button, int shift, int x, int y) override;
  void Form_KeyDown(int keyCode, int shift) override;
  void Mn_mnu_Click() override;
  void tmrIdentity_Timer() override;
  void Menu_Click(MenuCommand command, int index) override;
  void tcpSocket_DataArrival() override;
  void tcpSocket_ConnectionRequest(int requestId) override;
  void tcpSocket_SendComplete() override;
  void tcpSocket_Close() override;
  void tcpSocket_Error() override;

 private:
  void after();

  Ports& ports_;
  std::function<void()> onEvent_;
  std::optional<std::uint32_t> peerMoveTick_;
  std::string resume_;
};

}  // namespace morvane
