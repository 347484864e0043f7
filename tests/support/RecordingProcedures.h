#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "form/Procedures.h"

namespace morvane {

// Procedures that only record: the name of each call in order, and the
// answers handed to AnswerDialog. An action hooked on a call's name runs
// after the call is recorded.
class RecordingProcedures : public Procedures {
 public:
  std::vector<std::string> calls;
  std::vector<bool> answers;
  std::map<std::string, std::function<void()>> on;

  void ShowDialog() override;
  void ShowMenu() override;
  void BlankMarker(int p) override;
  void StartBoard() override;
  void ApplyMove(int x, int y, int p) override;
  void FindLegalMoves() override;
  void ReviewStep() override;
  void ProcessReceived() override;
  void AnswerDialog(bool answer) override;
  void PlayOwnMove() override;
  void ListeningSteps() override;
  void PeerGoneSteps() override;
  void AddChatLine(const std::string& message) override;
  void SaveChatLog() override;
  void KeepMatch() override;
  void LoadReviewCaptions() override;
  void SaveName() override;

 private:
  void record(const std::string& name);
};

}  // namespace morvane
