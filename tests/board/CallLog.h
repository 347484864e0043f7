/*
 * Implements Procedures without doing any of the work: each override appends its own name to one
 * list, in call order, and drops its arguments. Tests read that list directly or through count,
 * and a hook lets them act in the middle of a ReviewStep.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "form/Procedures.h"

namespace morvane::test {

// Procedures that record the calls the board screen makes across.
class CallLog : public Procedures {
 public:
  std::vector<std::string> calls;
  std::function<void()> onReviewStep;

  // The whole name must match, case included; a name that was not called gives 0.
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name ? 1 : 0;
    return n;
  }

  void ShowDialog() override { calls.push_back("ShowDialog"); }
  void ShowMenu() override { calls.push_back("ShowMenu"); }
  void BlankMarker(int) override { calls.push_back("BlankMarker"); }
  void StartBoard() override { calls.push_back("StartBoard"); }
  void ApplyMove(int, int, int) override { calls.push_back("ApplyMove"); }
  void FindLegalMoves() override { calls.push_back("FindLegalMoves"); }
  void ReviewStep() override {
    // Logged before the hook runs, so the hook already finds this call in the list. An empty
    // std::function throws when called, hence the test.
    calls.push_back("ReviewStep");
    if (onReviewStep) onReviewStep();
  }
  void ProcessReceived() override { calls.push_back("ProcessReceived"); }
  void AnswerDialog(bool) override { calls.push_back("AnswerDialog"); }
  void PlayOwnMove() override { calls.push_back("PlayOwnMove"); }
  void ListeningSteps() override { calls.push_back("ListeningSteps"); }
  void PeerGoneSteps() override { calls.push_back("PeerGoneSteps"); }
  void AddChatLine(const std::string&) override { calls.push_back("AddChatLine"); }
  void SaveChatLog() override { calls.push_back("SaveChatLog"); }
  void KeepMatch() override { calls.push_back("KeepMatch"); }
  void LoadReviewCaptions() override { calls.push_back("LoadReviewCaptions"); }
  void SaveName() override { calls.push_back("SaveName"); }
};

}  // namespace morvane::test
