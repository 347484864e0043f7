#pragma once

#include <memory>

#include "platform/FormEvents.h"
#include "platform/Ports.h"
#include "platform/qt/AvahiDiscovery.h"
#include "platform/qt/CanberraSound.h"
#include "platform/qt/QtAssets.h"
#include "platform/qt/QtCalendar.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtLanguage.h"
#include "platform/qt/QtMainWindow.h"
#include "platform/qt/QtProcess.h"
#include "platform/qt/QtRandom.h"
#include "platform/qt/QtSettings.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtTexts.h"
#include "platform/qt/QtViewMenu.h"

namespace morvane {

// The real platform: the main window with its controls and pictures, the
// socket on MatchPort and the desktop's services, bundled as the ports. The
// window is built hidden.
class QtDesk {
 public:
  explicit QtDesk(const QtAssets& assets);
  QtDesk(const QtDesk&) = delete;
  QtDesk& operator=(const QtDesk&) = delete;
  ~QtDesk();

  Ports& ports() { return ports_; }
  // Sends the window's events to events (Form1).
  void attach(FormEvents& events);

  QtMainWindow& window() { return *window_; }
  QtSurface& screen() { return screen_; }
  QtSurface& picBack() { return picBack_; }
  QtSocket& socket() { return socket_; }
  QtViewMenu& viewMenu() { return *viewMenu_; }
  bool sheetLoaded() const { return sheetLoaded_; }

 private:
  QtSurface screen_;
  QtSurface picBack_;
  QtSurface picAction_;
  QtSurface picChara_;
  bool sheetLoaded_ = false;

  QtClock clock_;
  QtEventPump pump_;
  QtSocket socket_;
  QtSettings settings_;
  QtFileSystem files_;
  CanberraSound sound_;
  QtCalendar calendar_;
  QtRandom random_;
  QtProcess opponent_;
  AvahiDiscovery discovery_;
  QtLanguage language_;
  QtTexts texts_;

  std::unique_ptr<QtMainWindow> window_;
  QtViewMenu* viewMenu_ = nullptr;  // the window's
  Ports ports_;
};

}  // namespace morvane
