#pragma once

#include <string>

#include "form/Procedures.h"

namespace morvane {

// A procedure table that does nothing: for running one subsystem alone
// where none of its calls across matter (the benchmarks).
class NullProcedures : public Procedures {
 public:
  void ShowDialog() override {}
  void ShowMenu() override {}
  void BlankMarker(int) override {}
  void StartBoard() override {}
  void ApplyMove(int, int, int) override {}
  void FindLegalMoves() override {}
  void ReviewStep() override {}
  void ProcessReceived() override {}
  void AnswerDialog(bool) override {}
  void PlayOwnMove() override {}
  void ListeningSteps() override {}
  void PeerGoneSteps() override {}
  void AddChatLine(const std::string&) override {}
  void SaveChatLog() override {}
  void KeepMatch() override {}
  void LoadReviewCaptions() override {}
  void SaveName() override {}
};

}  // namespace morvane
