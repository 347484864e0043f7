/*
 * Stands in for the real procedures so that a test can see which were called and in what order.
 * Each override passes its own name to one shared recorder, which appends it to the call list and
 * then runs the action hooked on that name. Arguments are dropped, except for the answer to a
 * dialog.
 */
#include "tests/support/RecordingProcedures.h"

namespace morvane {

void RecordingProcedures::record(const std::string& name) {
  calls.push_back(name);
  const auto hook = on.find(name);
  // An entry may hold an empty function, and calling that would throw, so it is tested as well.
  if (hook != on.end() && hook->second) hook->second();
}

void RecordingProcedures::ShowDialog() { record("ShowDialog"); }
void RecordingProcedures::ShowMenu() { record("ShowMenu"); }
void RecordingProcedures::BlankMarker(int) { record("BlankMarker"); }
void RecordingProcedures::StartBoard() { record("StartBoard"); }
void RecordingProcedures::ApplyMove(int, int, int) { record("ApplyMove"); }
void RecordingProcedures::FindLegalMoves() { record("FindLegalMoves"); }
void RecordingProcedures::ReviewStep() { record("ReviewStep"); }
void RecordingProcedures::ProcessReceived() { record("ProcessReceived"); }
void RecordingProcedures::AnswerDialog(bool answer) {
  // Stored before recording, so a hook on AnswerDialog already finds this answer.
  answers.push_back(answer);
  record("AnswerDialog");
}
void RecordingProcedures::PlayOwnMove() { record("PlayOwnMove"); }
void RecordingProcedures::ListeningSteps() { record("ListeningSteps"); }
void RecordingProcedures::PeerGoneSteps() { record("PeerGoneSteps"); }
void RecordingProcedures::AddChatLine(const std::string&) { record("AddChatLine"); }
void RecordingProcedures::SaveChatLog() { record("SaveChatLog"); }
void RecordingProcedures::KeepMatch() { record("KeepMatch"); }
void RecordingProcedures::LoadReviewCaptions() { record("LoadReviewCaptions"); }
void RecordingProcedures::SaveName() { record("SaveName"); }

}  // namespace morvane
