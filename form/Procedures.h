#pragma once

#include <string>

namespace morvane {

// The procedures of the main window that the subsystems call across and
// upwards (the dialog panel ends by processing received text, the protocol
// shows panels and starts boards, ...). Form1 implements the table by handing
// each call to the subsystem that owns it.
class Procedures {
 public:
  virtual ~Procedures() = default;

  // screens
  virtual void ShowDialog() = 0;
  virtual void ShowMenu() = 0;
  // The turn marker beside player p is blanked on the window.
  virtual void BlankMarker(int p) = 0;

  // rules and board
  virtual void StartBoard() = 0;
  virtual void ApplyMove(int x, int y, int p) = 0;
  virtual void FindLegalMoves() = 0;
  virtual void ReviewStep() = 0;

  // network play
  virtual void ProcessReceived() = 0;
  virtual void AnswerDialog(bool answer) = 0;
  virtual void PlayOwnMove() = 0;
  // Run by ShowDialog for the listening panel before it is drawn.
  virtual void ListeningSteps() = 0;
  // Run by ShowDialog for the panels of a departed peer (PeerLeftInMatch,
  // Ending) before they are drawn.
  virtual void PeerGoneSteps() = 0;

  // chat and files
  virtual void AddChatLine(const std::string& message) = 0;
  virtual void SaveChatLog() = 0;
  virtual void KeepMatch() = 0;
  virtual void LoadReviewCaptions() = 0;
  virtual void SaveName() = 0;
};

}  // namespace morvane
