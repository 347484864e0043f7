#pragma once

#include <array>

#include "platform/AnalysisWindow.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Control.h"
#include "platform/Discovery.h"
#include "platform/EventPump.h"
#include "platform/FileDialogs.h"
#include "platform/FileSystem.h"
#include "platform/Label.h"
#include "platform/MenuItem.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/Socket.h"
#include "platform/SourceTexts.h"
#include "platform/Sound.h"
#include "platform/Surface.h"
#include "platform/TextBox.h"
#include "platform/Texts.h"
#include "platform/Timer.h"

namespace morvane {

// Everything of the platform that the program's procedures reach, with the
// controls of the main window under their own names. The objects are owned by
// whoever built the bundle (the Qt window, or a fake desk in tests).
inline constexpr int IdentityTimerMs = 10000;

struct Ports {
  Surface* screen = nullptr;  // the window's client area, WindowLayout::ClientArea
  Surface* picBack = nullptr;
  Surface* picAction = nullptr;
  const Surface* picChara = nullptr;

  std::array<Label*, 8> lblState{};
  std::array<Label*, 5> lblChatText{};
  std::array<Control*, 6> FrameLine{};
  TextBox* txtSpeak = nullptr;
  TextBox* txtInput = nullptr;

  std::array<MenuItem*, 4> Mn_gam{};
  MenuItem* Mn_dcn = nullptr;
  MenuItem* Mn_atf = nullptr;
  MenuItem* Mn_rst = nullptr;
  MenuItem* Mn_exr = nullptr;
  // "Computer(&P)": the five levels (check items) and Play.
  std::array<MenuItem*, 5> Mn_lvl{};
  MenuItem* Mn_cpl = nullptr;
  // "Save match...", "Open match..." and "Analysis".
  MenuItem* Mn_sav = nullptr;
  MenuItem* Mn_opn = nullptr;
  MenuItem* Mn_ana = nullptr;
  // In a match against the computer: take back, hint, resign; and who
  // starts the next one (at random, the person, the computer).
  MenuItem* Mn_tbk = nullptr;
  MenuItem* Mn_hnt = nullptr;
  MenuItem* Mn_rsg = nullptr;
  std::array<MenuItem*, 3> Mn_sta{};
  // The person's colour in the next one (red, blue).
  std::array<MenuItem*, 2> Mn_col{};
  // "View(&V)": the last-move mark and the legal-cell marks (check items).
  MenuItem* Mn_lmv = nullptr;
  MenuItem* Mn_lgl = nullptr;

  Timer* Timer1 = nullptr;
  // The bound for a connection to the server to say who it is: its ticks
  // reach FormEvents::tmrIdentity_Timer every IdentityTimerMs.
  Timer* tmrIdentity = nullptr;
  Socket* tcpSocket = nullptr;
  // Games announced on the local network; nullptr where there is none.
  Discovery* discovery = nullptr;
  // The computer opponent's program; nullptr where none can be started.
  Process* opponent = nullptr;
  Shell* shell = nullptr;
  // The dialogs for match files; nullptr where there are none.
  FileDialogs* dialogs = nullptr;
  // The analysis window; nullptr where there is none.
  AnalysisWindow* analysis = nullptr;

  Clock* clock = nullptr;
  EventPump* pump = nullptr;
  Settings* settings = nullptr;
  FileSystem* files = nullptr;
  Sound* sound = nullptr;
  Calendar* calendar = nullptr;
  Random* random = nullptr;
  // The texts of panels and message boxes in the language shown.
  const Texts* texts = &SourceTexts::Instance();
};

}  // namespace morvane
