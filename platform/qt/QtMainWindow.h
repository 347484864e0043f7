#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "platform/FormEvents.h"
#include "platform/Ports.h"
#include "platform/qt/QtAboutBox.h"
#include "platform/qt/QtClientArea.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtLine.h"
#include "platform/qt/QtMenuItem.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtTextBox.h"
#include "platform/qt/QtTimer.h"

class QMenu;

namespace morvane {

// The main window: the menu bar over a fixed 384 x 264 client area that shows
// the screen surface, with the labels, lines and text boxes of the status
// panel and the chat strip, Timer1, and key preview.
class QtMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // screen: the client area's surface; icon and smallLogo may be null.
  QtMainWindow(QtSurface& screen, const QImage& icon, const QImage& smallLogo);
  ~QtMainWindow() override;

  // Where every window, menu, key and timer event goes; nullptr for nowhere.
  void setEvents(FormEvents* events);
  // The window's controls, its timer and its shell into the bundle.
  void fillPorts(Ports& ports);

  // Centres the window by its outer size on the primary screen, again once
  // the window manager has framed it.
  void centre();

  // Every client pixel zoom x zoom logical pixels, the labels, boxes and
  // lines at their places zoom times over, their faces drawn at that size;
  // the window takes its new size at once and is centred again when shown.
  // The client area's surface and the given pictures (those copied onto
  // it) keep a detailed copy at the zoom (QtSurface::setDetail), which the
  // client area shows: their text is smoothed at the zoomed size while
  // every client pixel of the rest stays a square block.
  void setZoom(int zoom);
  int zoom() const { return zoom_; }
  void setPictures(std::vector<QtSurface*> pictures);

  QtClientArea* clientArea() const { return client_; }
  QtShell& shell() { return *shell_; }
  QtTimer& timer() { return *timer_; }
  QMenu* mainMenu() const { return mainMenu_; }
  QMenu* reviewMenu() const { return reviewMenu_; }
  QMenu* computerMenu() const { return computerMenu_; }
  QAction* versionAction() const { return version_; }
  QtTextBox& txtSpeak() { return *txtSpeak_; }
  QtTextBox& txtInput() { return *txtInput_; }
  QtLabel& lblState(int i) { return *lblState_.at(static_cast<std::size_t>(i)); }
  // lblState i's face size in points, and whether its text stands at the
  // right of its box.
  static double StateLabelPoints(std::size_t i);
  static bool StateLabelRight(std::size_t i);
  QtLabel& lblChatText(int i) { return *lblChatText_.at(static_cast<std::size_t>(i)); }
  QtMenuItem& mnGam(int i) { return *mnGam_.at(static_cast<std::size_t>(i)); }
  QtMenuItem& mnDcn() { return *mnDcn_; }
  QtMenuItem& mnLvl(int i) { return *mnLvl_.at(static_cast<std::size_t>(i)); }
  QtMenuItem& mnCpl() { return *mnCpl_; }
  QtMenuItem& mnSav() { return *mnSav_; }
  QtMenuItem& mnOpn() { return *mnOpn_; }
  QtMenuItem& mnAna() { return *mnAna_; }
  QMenu* viewMenu() const { return viewMenu_; }
  QMenu* studyMenu() const { return studyMenu_; }
  // The About box while it is open.
  QtAboutBox* aboutBox() const { return about_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A maximised or full-screen state that the desktop sets (a Wayland
  // compositor may offer it whatever the window's hints) is taken back.
  void changeEvent(QEvent* event) override;

 private:
  void buildMenus();
  // "Menu(&M)": the roles, the review's commands, Disconnect and Quit.
  void buildMainMenu();
  // "Computer(&P)": the level, the starter, the colour and the commands of
  // a match against the computer.
  void buildComputerMenu();
  // The opening of menu is told to the events as Mn_mnu_Click.
  void tellOpening(QMenu* menu);
  void buildControls();
  // An action that sends command (with index) to the handlers; item, if
  // given, gets its check mark put back first.
  QAction* addCommand(QMenu* menu, const char* caption, MenuCommand command, int index,
                      std::unique_ptr<QtMenuItem>* item, bool visible, bool enabled);
  void showAbout();

  QtSurface& screen_;
  QImage icon_;
  QImage smallLogo_;
  FormEvents* events_ = nullptr;
  int zoom_ = 1;
  std::vector<QtSurface*> pictures_;

  QtClientArea* client_ = nullptr;
  QMenu* mainMenu_ = nullptr;
  QMenu* reviewMenu_ = nullptr;
  QMenu* computerMenu_ = nullptr;
  QMenu* studyMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QAction* version_ = nullptr;
  QPointer<QtAboutBox> about_;

  std::array<std::unique_ptr<QtLabel>, 8> lblState_;
  std::array<std::unique_ptr<QtLabel>, 5> lblChatText_;
  std::array<std::unique_ptr<QtLine>, 6> frameLine_;
  std::unique_ptr<QtTextBox> txtSpeak_;
  std::unique_ptr<QtTextBox> txtInput_;
  std::array<std::unique_ptr<QtMenuItem>, 4> mnGam_;
  std::unique_ptr<QtMenuItem> mnDcn_;
  std::unique_ptr<QtMenuItem> mnAtf_;
  std::unique_ptr<QtMenuItem> mnRst_;
  std::unique_ptr<QtMenuItem> mnExr_;
  std::array<std::unique_ptr<QtMenuItem>, 5> mnLvl_;
  std::unique_ptr<QtMenuItem> mnCpl_;
  std::unique_ptr<QtMenuItem> mnSav_;
  std::unique_ptr<QtMenuItem> mnOpn_;
  std::unique_ptr<QtMenuItem> mnAna_;
  std::unique_ptr<QtMenuItem> mnTbk_;
  std::unique_ptr<QtMenuItem> mnHnt_;
  std::unique_ptr<QtMenuItem> mnRsg_;
  std::array<std::unique_ptr<QtMenuItem>, 3> mnSta_;
  std::array<std::unique_ptr<QtMenuItem>, 2> mnCol_;
  std::unique_ptr<QtMenuItem> mnLmv_;
  std::unique_ptr<QtMenuItem> mnLgl_;
  std::unique_ptr<QtTimer> timer_;
  std::unique_ptr<QtTimer> identityTimer_;
  std::unique_ptr<QtShell> shell_;
};

}  // namespace morvane
