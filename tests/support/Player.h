#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Form1.h"
#include "game/MatchState.h"
#include "platform/FormEvents.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeDiscovery.h"
#include "platform/fake/FakeLan.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "platform/qt/QtSurface.h"
#include "tests/support/TempFolder.h"

namespace morvane {

// One program on the fake platform: its own folder (a fresh temporary
// directory, removed with the player), a desk, a socket of the network and a
// loaded Form1, driven as a person would through the window's events.
class Player {
 public:
  // storedName, when not empty, is the name registered in an earlier run: it
  // is in the settings store before Load. With a lan the program has its
  // discovery there, announcing its socket's local IP.
  Player(FakeLoop& loop, FakeNetwork& network, const std::string& label,
         const std::string& storedName = "",
         FakeDesk::Pictures pictures = FakeDesk::Pictures::Drawn, FakeLan* lan = nullptr);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  Form1& form() { return *form_; }
  MatchState& state() { return form_->state(); }
  const MatchState& state() const { return form_->state(); }
  FakeDesk& desk() { return desk_; }
  FakeSocket& socket() { return *socket_; }
  // nullptr without a lan.
  FakeDiscovery* discovery() { return discovery_.get(); }
  QtSurface& screen() { return desk_.screen(); }
  const std::filesystem::path& folder() const { return folder_.path(); }

  // The pointer to a client pixel (the window gets the pointer move).
  void point(int x, int y);
  // Pointer to the pixel, then a button pressed and released there.
  void click(int x, int y, int button = MouseButton::Left);
  // A key as the window's key preview sees it; shift holds ShiftState bits.
  void key(int keyCode, int shift = 0);
  // Types UTF-8 text into the visible text box: the entry box of a panel
  // when it shows, else the chat box. Returns false when neither takes text.
  bool type(const std::string& text);
  // Types a chat line and presses Enter in the chat box.
  void say(const std::string& text);
  // A key pressed as the real window routes it (FakeDesk::pressKey): an
  // input method's composition in the box in use takes Enter and Esc.
  void press(int keyCode, int shift = 0) { desk_.pressKey(keyCode, shift); }
  // Starts or changes an input method's composition in the box in use;
  // false when no box takes text.
  bool compose(const std::string& preedit);
  void command(MenuCommand command, int index = 0);
  // The answer that the next message box gets.
  void answerNextQuestion(bool yes);

  // Click positions of this program's screens.
  static constexpr int ButtonY = 171;
  // The panel's right-hand button (OK, Retry, Yes) and left-hand (Cancel, No).
  void clickRightButton() { click(215, ButtonY); }
  void clickLeftButton() { click(167, ButtonY); }
  // The menu screen's icon of item i (0 Entry .. 3 Review).
  void clickMenuItem(int i) { click(30 + 60 * i, 100); }
  // The centre of board cell (x, y).
  void clickCell(int x, int y) { click(20 * x, 8 * y); }

  // Convenient reads of the state.
  bool onPanel(int dlgState) const {
    return state().Mode == Mode::Dialog && state().DlgState == dlgState;
  }
  bool onMenu() const { return state().Mode == Mode::Menu; }
  bool playing() const { return state().Mode == Mode::Board && state().DlgState == Dlg::Playing; }
  // On the board, in a match, with a legal cell to pick.
  bool toMove() const;
  int beeps() { return desk_.shell().beepCount(); }

 private:
  TempFolder folder_;
  std::unique_ptr<FakeSocket> socket_;
  FakeDesk desk_;
  std::unique_ptr<FakeDiscovery> discovery_;
  std::unique_ptr<Form1> form_;
};

}  // namespace morvane
