/*
 * Plays one user of the program in a test, with a real Form1 on a fake desk and a socket from the
 * shared fake network. The input methods call the form's handlers directly or type into the fake
 * text boxes, and toMove() reads the resulting state.
 */
#include "tests/support/Player.h"

namespace morvane {

Player::Player(FakeLoop& loop, FakeNetwork& network, const std::string& label,
               const std::string& storedName, FakeDesk::Pictures pictures, FakeLan* lan)
    : folder_(label),
      socket_(network.socket()),
      desk_(loop, *socket_, folder_.string(), MORVANE_ASSETS_DIR, pictures) {
  // The name and the discovery port must be in place before the form is made and loaded below.
  if (!storedName.empty()) desk_.settings().write("Morvane", "User", "ID", storedName);
  if (lan != nullptr) {
    discovery_ = std::make_unique<FakeDiscovery>(*lan, *socket_);
    desk_.ports().discovery = discovery_.get();
  }
  form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
  desk_.attach(*form_);
  form_->Load();
}

Player::~Player() {
  // The shell lets go of the form before it is destroyed, and the discovery that the ports point
  // to goes last.
  desk_.shell().attach(nullptr);
  form_.reset();
  discovery_.reset();
}

void Player::point(int x, int y) {
  FakeShell& shell = desk_.shell();
  const ScreenPoint origin = shell.windowOrigin();
  // The arguments count from the window's origin, while the cursor is set in screen coordinates.
  shell.setCursorPos({origin.x + x, origin.y + y});
}

void Player::click(int x, int y, int button) {
  point(x, y);
  form_->Form_MouseDown(button, 0, x, y);
  form_->Form_MouseUp(button, 0, x, y);
}

void Player::key(int keyCode, int shift) { form_->Form_KeyDown(keyCode, shift); }

bool Player::type(const std::string& text) {
  // The speak box is used only while the input box is hidden.
  FakeTextBox& box = desk_.txtInput().visible() ? desk_.txtInput() : desk_.txtSpeak();
  if (!box.enabled()) return false;
  box.type(text);
  return true;
}

bool Player::compose(const std::string& preedit) {
  FakeTextBox* box = desk_.boxInUse();
  if (box == nullptr || !box->enabled()) return false;
  box->compose(preedit);
  return true;
}

void Player::say(const std::string& text) {
  desk_.txtSpeak().type(text);
  // Enter goes to the form first, then to the box.
  form_->Form_KeyDown(KeyCode::Enter, 0);
  form_->txtSpeak_KeyDown(KeyCode::Enter, 0);
}

void Player::command(MenuCommand command, int index) { form_->Menu_Click(command, index); }

void Player::answerNextQuestion(bool yes) { desk_.shell().pushAnswer(yes); }

bool Player::toMove() const {
  const MatchState& s = state();
  // Turn is one less than the role's number.
  return s.Mode == Mode::Board && s.DlgState == Dlg::Playing &&
         (s.Selected == Role::Server || s.Selected == Role::Client) && s.Turn == s.Selected - 1 &&
         !s.NoMoves;
}

}  // namespace morvane
