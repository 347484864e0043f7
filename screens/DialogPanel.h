#pragma once

#include <vector>

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "platform/Ports.h"
#include "screens/DialogScript.h"
#include "screens/Drawing.h"
#include "screens/HostList.h"

namespace morvane {

// The dialog panel: ShowDialog with its scripts and slide-in, and the
// answers by pointer and keys in Mode::Dialog.
class DialogPanel {
 public:
  DialogPanel(MatchState& s, Ports& ports, Procedures& procs, Drawing& drawing);

  void ShowDialog();
  // Whether the panel of dlgState shows txtInput.
  static bool HasTextBox(int dlgState);
  // The hosts found on the network, drawn on the client's address panel.
  void setHostList(HostList* hosts) { hosts_ = hosts; }

  void MouseMove(int x, int y);              // in Mode::Dialog
  void MouseDown(int button, int x, int y);  // in Mode::Dialog
  void KeyDown(int keyCode, int shift);      // in Mode::Dialog
  // In every Mode but 2: keeps HoverButton on the button under the pointer.
  void TrackHover(int x, int y);

 private:
  // The panel of the script on picBack: frame, role, lines, buttons and
  // the host list.
  void drawPanel(const std::vector<ScriptToken>& script);
  // The script's lines and button bar on back; true when the bar has cut
  // the text at the frame.
  bool printScript(Surface& back, const std::vector<ScriptToken>& script);

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  Drawing& drawing_;
  HostList* hosts_ = nullptr;
};

}  // namespace morvane
