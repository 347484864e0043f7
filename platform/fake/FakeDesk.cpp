/*
 * Builds the in-memory controls, pictures and services of one program window, puts their addresses
 * into ports_ for the program to use, and routes window events back to it. attach() has to be
 * called before ticks, exposes or keys reach a handler. Exposes go through the loop and the shared
 * exposeTarget_, so a paint comes later than the change that caused it; keys go straight to the
 * handlers.
 */
#include "platform/fake/FakeDesk.h"

#include <cstdlib>

#include "platform/WindowLayout.h"
#include "platform/fake/GuiApplication.h"

namespace morvane {

namespace {

constexpr Color kLightRed = 0xC0C0FF;
constexpr Color kLightBlue = 0xFFC0C0;
constexpr Color kWhite = 0xFFFFFF;

// An unset and an empty MORVANE_ASSETS both fall back to assetsDir.
std::string sheetPath(const std::string& assetsDir) {
  const char* env = std::getenv("MORVANE_ASSETS");
  const std::string dir = (env != nullptr && *env != '\0') ? std::string(env) : assetsDir;
  return dir + "/sheet.png";
}

}  // namespace

// The comma expression runs ensureGuiApplication() while files_ is being initialised. Members are
// initialised in the order the class declares them, and files_ comes before the four QtSurfaces,
// so the application exists before any picture is made; moving files_ below them would break that.
FakeDesk::FakeDesk(FakeLoop& loop, Socket& socket, std::string folder, std::string assetsDir,
                   Pictures pictures)
    : loop_(loop),
      files_((ensureGuiApplication(), std::move(folder))),
      timer_(loop, 80),
      identityTimer_(loop, IdentityTimerMs),
      screen_(WindowLayout::ClientArea.width, WindowLayout::ClientArea.height, BackColor),
      picBack_(WindowLayout::PlayArea.width, WindowLayout::PlayArea.height, BackColor),
      picAction_(WindowLayout::PlayArea.width, WindowLayout::PlayArea.height, BackColor),
      picChara_(WindowLayout::SpriteSheet.width, WindowLayout::SpriteSheet.height, 0) {
  constexpr int sheetWidth = WindowLayout::SpriteSheet.width;
  constexpr int sheetHeight = WindowLayout::SpriteSheet.height;
  if (pictures == Pictures::Drawn) sheetLoaded_ = picChara_.load(sheetPath(assetsDir));
  if (!sheetLoaded_ || picChara_.width() != sheetWidth || picChara_.height() != sheetHeight) {
    // A missing or odd-sized sheet reads as black, so that every region
    // the screens copy exists.
    QtSurface blank(sheetWidth, sheetHeight, 0);
    // A loaded picture of another size is laid onto the black one from its top-left corner, and
    // the sheet keeps its fixed size.
    if (sheetLoaded_) blank.blit(0, 0, sheetWidth, sheetHeight, picChara_, 0, 0, RasterOp::Copy);
    picChara_ = std::move(blank);
  }

  for (int i = 0; i < 8; ++i) {
    // Labels 0 to 2 come out light red, 3 to 5 light blue, 6 and 7 white. The assignment replaces
    // the whole label, its expose callback included, so it has to happen before attach().
    const Color c = i < 3 ? kLightRed : i < 6 ? kLightBlue : kWhite;
    lblState_[static_cast<std::size_t>(i)] = FakeLabel(false, c);
  }
  for (auto& label : lblChatText_) label = FakeLabel(true, kWhite);
  txtSpeak_.setText("(Disable)");
  txtSpeak_.setEnabled(false);

  if (pictures == Pictures::Drawn) {
    ports_.screen = &screen_;
    ports_.picBack = &picBack_;
    ports_.picAction = &picAction_;
    ports_.picChara = &picChara_;
  } else {
    // The QtSurfaces still exist in this case, but drawing through the ports does not reach them.
    ports_.screen = &nullScreen_;
    ports_.picBack = &nullBack_;
    ports_.picAction = &nullAction_;
    ports_.picChara = &nullChara_;
  }
  for (std::size_t i = 0; i < lblState_.size(); ++i) ports_.lblState[i] = &lblState_[i];
  for (std::size_t i = 0; i < lblChatText_.size(); ++i) ports_.lblChatText[i] = &lblChatText_[i];
  for (std::size_t i = 0; i < frameLine_.size(); ++i) ports_.FrameLine[i] = &frameLine_[i];
  ports_.txtSpeak = &txtSpeak_;
  ports_.txtInput = &txtInput_;
  for (std::size_t i = 0; i < mnGam_.size(); ++i) ports_.Mn_gam[i] = &mnGam_[i];
  ports_.Mn_dcn = &mnDcn_;
  ports_.Mn_atf = &mnAtf_;
  ports_.Mn_rst = &mnRst_;
  ports_.Mn_exr = &mnExr_;
  for (std::size_t i = 0; i < mnLvl_.size(); ++i) ports_.Mn_lvl[i] = &mnLvl_[i];
  ports_.Mn_cpl = &mnCpl_;
  ports_.Mn_sav = &mnSav_;
  ports_.Mn_opn = &mnOpn_;
  ports_.Mn_ana = &mnAna_;
  ports_.dialogs = &dialogs_;
  ports_.Mn_tbk = &mnTbk_;
  ports_.Mn_hnt = &mnHnt_;
  ports_.Mn_rsg = &mnRsg_;
  for (std::size_t i = 0; i < mnSta_.size(); ++i) ports_.Mn_sta[i] = &mnSta_[i];
  for (std::size_t i = 0; i < mnCol_.size(); ++i) ports_.Mn_col[i] = &mnCol_[i];
  ports_.Mn_lmv = &mnLmv_;
  ports_.Mn_lgl = &mnLgl_;
  ports_.opponent = &opponent_;
  ports_.Timer1 = &timer_;
  ports_.tmrIdentity = &identityTimer_;
  ports_.tcpSocket = &socket;
  ports_.shell = &shell_;
  ports_.clock = &loop_;
  ports_.pump = &loop_;
  ports_.settings = &settings_;
  ports_.files = &files_;
  ports_.sound = &sound_;
  ports_.calendar = &calendar_;
  ports_.random = &random_;
}

// Paints already posted share this pointer, so emptying it turns them into no-ops.
FakeDesk::~FakeDesk() { *exposeTarget_ = nullptr; }

void FakeDesk::attach(FormEvents& events) {
  events_ = &events;
  shell_.attach(&events);
  timer_.setOnTick([&events] { events.Timer1_Timer(); });
  identityTimer_.setOnTick([&events] { events.tmrIdentity_Timer(); });
  // A control over the client area that appears, goes or changes while shown
  // exposes its place, as the real window's see-through controls do: the
  // Paint event follows among the pending events.
  *exposeTarget_ = &events;
  // Builds the callback for one place: showing txtInput, for example, posts Form_Paint(96, 119,
  // 129, 18). Posting keeps the paint from running inside the handler that changed the control.
  const auto exposes = [this](ClientRect r) {
    return [this, r] {
      // The desk may be gone when the event runs: the loop outlives it.
      loop_.post([target = exposeTarget_, r] {
        if (*target != nullptr) (*target)->Form_Paint(r.x, r.y, r.width, r.height);
      });
    };
  };
  for (std::size_t i = 0; i < lblState_.size(); ++i) {
    lblState_[i].setOnExpose(exposes(WindowLayout::lblState[i]));
  }
  for (std::size_t i = 0; i < frameLine_.size(); ++i) {
    frameLine_[i].setOnExpose(exposes(WindowLayout::FrameLine[i]));
  }
  txtSpeak_.setOnExpose(exposes(WindowLayout::txtSpeak));
  txtInput_.setOnExpose(exposes(WindowLayout::txtInput));
}

FakeTextBox* FakeDesk::boxInUse() {
  if (txtInput_.visible()) return &txtInput_;
  if (txtSpeak_.visible() && txtSpeak_.enabled()) return &txtSpeak_;
  return nullptr;
}

void FakeDesk::pressKey(int keyCode, int shift) {
  FakeTextBox* box = boxInUse();
  if (box != nullptr && box->composing()) {
    if (keyCode == KeyCode::Enter) box->commitComposition();
    if (keyCode == KeyCode::Escape) box->cancelComposition();
    return;
  }
  if (events_ == nullptr) return;
  events_->Form_KeyDown(keyCode, shift);
  // The handler may have hidden the box or shown another.
  if (box == &txtSpeak_ && boxInUse() == &txtSpeak_) events_->txtSpeak_KeyDown(keyCode, shift);
}

}  // namespace morvane
