/*
 * Builds the surfaces, the window and the desktop's services, then fills ports_ with pointers to
 * them, so the ports hold only while this object lives. The sheet is settled before the window is
 * made, and the window exists before the view menu and the ports that it fills. Window events flow
 * once attach() has given it a handler.
 */
#include "platform/qt/QtDesk.h"

#include "platform/WindowLayout.h"

namespace morvane {

namespace {
constexpr int kClientWidth = WindowLayout::ClientArea.width;
constexpr int kClientHeight = WindowLayout::ClientArea.height;
constexpr int kPlayWidth = WindowLayout::PlayArea.width;
constexpr int kPlayHeight = WindowLayout::PlayArea.height;
constexpr int kSheetWidth = WindowLayout::SpriteSheet.width;
constexpr int kSheetHeight = WindowLayout::SpriteSheet.height;
}  // namespace

QtDesk::QtDesk(const QtAssets& assets)
    : screen_(kClientWidth, kClientHeight, BackColor),
      picBack_(kPlayWidth, kPlayHeight, BackColor),
      picAction_(kPlayWidth, kPlayHeight, BackColor),
      picChara_(kSheetWidth, kSheetHeight, 0),
      pump_(clock_),
      socket_(MatchPort) {
  const QString sheet = assets.path(QStringLiteral("sheet.png"));
  sheetLoaded_ = !sheet.isEmpty() && picChara_.load(sheet.toStdString());
  if (!sheetLoaded_ || picChara_.width() != kSheetWidth || picChara_.height() != kSheetHeight) {
    // A missing or odd-sized sheet reads as black, so that every region the
    // screens copy exists.
    QtSurface blank(kSheetWidth, kSheetHeight, 0);
    if (sheetLoaded_) blank.blit(0, 0, kSheetWidth, kSheetHeight, picChara_, 0, 0, RasterOp::Copy);
    // The move replaces the picture inside picChara_, not its address, which the window and the
    // ports take below.
    picChara_ = std::move(blank);
  }

  window_ = std::make_unique<QtMainWindow>(screen_, assets.image(QStringLiteral("icon.png")),
                                           assets.image(QStringLiteral("smalllogo.png")));
  window_->setPictures({&picBack_, &picAction_, &picChara_});
  viewMenu_ = new QtViewMenu(*window_, settings_, language_);
  viewMenu_->applyStored();

  ports_.screen = &screen_;
  ports_.picBack = &picBack_;
  ports_.picAction = &picAction_;
  ports_.picChara = &picChara_;
  window_->fillPorts(ports_);
  ports_.tcpSocket = &socket_;
  ports_.clock = &clock_;
  ports_.pump = &pump_;
  ports_.settings = &settings_;
  ports_.files = &files_;
  ports_.sound = &sound_;
  ports_.calendar = &calendar_;
  ports_.random = &random_;
  ports_.opponent = &opponent_;
  ports_.discovery = &discovery_;
  ports_.texts = &texts_;
}

// Handlers are detached first, so that nothing that happens during teardown calls into them. The
// members then go in reverse order of declaration: the window before the services and surfaces,
// since it shows screen_ to the end.
QtDesk::~QtDesk() {
  window_->setEvents(nullptr);
  socket_.setEvents(nullptr);
  opponent_.setEvents(nullptr);
  discovery_.setEvents(nullptr);
}

void QtDesk::attach(FormEvents& events) { window_->setEvents(&events); }

}  // namespace morvane
