#include "platform/qt/QtMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/WindowLayout.h"
#include "platform/qt/QtWindowPlacer.h"
#include "platform/qt/VirtualKeys.h"

namespace morvane {

namespace {

constexpr Color kLightRed = 0xC0C0FF;
constexpr Color kLightBlue = 0xFFC0C0;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kGreen = 0x008000;

// lblState 0..7, at their places in WindowLayout: red name, clock, count;
// blue name, clock, count; play time, start date.
struct LabelLook {
  double points;
  Qt::Alignment alignment;
  Color colour;
};

const std::array<LabelLook, WindowLayout::lblState.size()> kStateLabels = {{
    {15.75, Qt::AlignLeft, kLightRed},  {12, Qt::AlignRight, kLightRed},
    {24, Qt::AlignRight, kLightRed},    {15.75, Qt::AlignLeft, kLightBlue},
    {12, Qt::AlignRight, kLightBlue},   {24, Qt::AlignRight, kLightBlue},
    {9, Qt::AlignLeft, kWhite},         {9, Qt::AlignLeft, kWhite},
}};

const Color kFrameLineColours[6] = {kBlack, kGreen, kBlack, kGreen, kBlack, kGreen};

QRect toQRect(const ClientRect& r) { return QRect(r.x, r.y, r.width, r.height); }

}  // namespace

QtMainWindow::QtMainWindow(QtSurface& screen, const QImage& icon, const QImage& smallLogo)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      screen_(screen),
      icon_(icon),
      smallLogo_(smallLogo) {
  setWindowTitle(QStringLiteral("Morvane (No Entry)"));
  if (!icon_.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon_)));

  screen_.setDetail(zoom_);
  client_ = new QtClientArea(screen_, this);
  setCentralWidget(client_);
  menuBar()->setNativeMenuBar(false);
  buildMenus();
  buildControls();

  timer_ = std::make_unique<QtTimer>(80);
  identityTimer_ = std::make_unique<QtTimer>(IdentityTimerMs);
  shell_ = std::make_unique<QtShell>(this, client_, reviewMenu_, [this] { showAbout(); });

  layout()->setSizeConstraint(QLayout::SetFixedSize);
  qApp->installEventFilter(this);
}

QtMainWindow::~QtMainWindow() {
  qApp->removeEventFilter(this);
  screen_.setChangeCallback({});
}

QAction* QtMainWindow::addCommand(QMenu* menu, const char* caption, MenuCommand command, int index,
                                  std::unique_ptr<QtMenuItem>* item, bool visible, bool enabled) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  if (item != nullptr) *item = std::make_unique<QtMenuItem>(action, visible, enabled);
  connect(action, &QAction::triggered, this, [this, command, index, item] {
    if (item != nullptr && *item) (*item)->restoreCheck();
    if (events_ != nullptr) events_->Menu_Click(command, index);
  });
  return action;
}

void QtMainWindow::tellOpening(QMenu* menu) {
  connect(menu, &QMenu::aboutToShow, this, [this] {
    if (events_ != nullptr) events_->Mn_mnu_Click();
  });
}

void QtMainWindow::buildMainMenu() {
  mainMenu_ = menuBar()->addMenu(QStringLiteral("Menu(&M)"));
  const char* roles[4] = {"Entry(&E)", "Play as Server(&S)", "Play as Client(&C)", "Review(&R)"};
  for (int i = 0; i < 4; ++i) {
    addCommand(mainMenu_, roles[i], MenuCommand::Mn_gam, i, &mnGam_[static_cast<std::size_t>(i)],
               true, true);
  }
  addCommand(mainMenu_, "Auto Forward(&F)", MenuCommand::Mn_atf, 0, &mnAtf_, false, true);
  addCommand(mainMenu_, "Restart(&R)", MenuCommand::Mn_rst, 0, &mnRst_, false, true);
  addCommand(mainMenu_, "Exit Review(&E)", MenuCommand::Mn_exr, 0, &mnExr_, false, true);
  mainMenu_->addSeparator();
  addCommand(mainMenu_, "Disconnect(&D)", MenuCommand::Mn_dcn, 0, &mnDcn_, true, false);
  addCommand(mainMenu_, "Quit(&Q)", MenuCommand::Mn_qit, 0, nullptr, true, true);
  tellOpening(mainMenu_);
}

void QtMainWindow::buildComputerMenu() {
  // A match against the computer: the level, kept as a check mark, who
  // starts, Play, and the commands of a running match. Opening it on the
  // title screen switches to the menu screen, as "Menu(&M)" does, so that
  // Play can be offered. The program names the levels at Load.
  computerMenu_ = menuBar()->addMenu(QStringLiteral("Computer(&P)"));
  const char* levels[5] = {"Level 1(&1)", "Level 2(&2)", "Level 3(&3)", "Level 4(&4)",
                           "Level 5(&5)"};
  for (int i = 0; i < 5; ++i) {
    addCommand(computerMenu_, levels[i], MenuCommand::Mn_lvl, i,
               &mnLvl_[static_cast<std::size_t>(i)], true, true);
  }
  computerMenu_->addSeparator();
  const char* starters[3] = {"First Move at Random(&R)", "I Move First(&I)",
                             "Computer Moves First(&F)"};
  for (int i = 0; i < 3; ++i) {
    addCommand(computerMenu_, starters[i], MenuCommand::Mn_sta, i,
               &mnSta_[static_cast<std::size_t>(i)], true, true);
  }
  computerMenu_->addSeparator();
  // The program names the colours at Load, in its language.
  const char* colours[2] = {"Play Red(&D)", "Play Blue(&B)"};
  for (int i = 0; i < 2; ++i) {
    addCommand(computerMenu_, colours[i], MenuCommand::Mn_col, i,
               &mnCol_[static_cast<std::size_t>(i)], true, true);
  }
  computerMenu_->addSeparator();
  addCommand(computerMenu_, "Play(&P)", MenuCommand::Mn_cpl, 0, &mnCpl_, true, false);
  addCommand(computerMenu_, "Take Back(&T)", MenuCommand::Mn_tbk, 0, &mnTbk_, true, false);
  addCommand(computerMenu_, "Hint(&H)", MenuCommand::Mn_hnt, 0, &mnHnt_, true, false);
  addCommand(computerMenu_, "Resign(&G)", MenuCommand::Mn_rsg, 0, &mnRsg_, true, false);
  tellOpening(computerMenu_);
}

void QtMainWindow::buildMenus() {
  buildMainMenu();
  buildComputerMenu();

  // What this window draws beyond the board: check items.
  viewMenu_ = menuBar()->addMenu(QStringLiteral("View(&V)"));
  addCommand(viewMenu_, "Last Move(&L)", MenuCommand::Mn_lmv, 0, &mnLmv_, true, true);
  addCommand(viewMenu_, "Legal Cells(&C)", MenuCommand::Mn_lgl, 0, &mnLgl_, true, true);

  // The kept match as a file, and the analysis of the match under review
  // (or of the one just ended, at the question whether to keep it).
  studyMenu_ = menuBar()->addMenu(QStringLiteral("Study(&Y)"));
  addCommand(studyMenu_, "Save match...", MenuCommand::Mn_sav, 0, &mnSav_, true, false);
  addCommand(studyMenu_, "Open match...", MenuCommand::Mn_opn, 0, &mnOpn_, true, false);
  studyMenu_->addSeparator();
  addCommand(studyMenu_, "Analysis", MenuCommand::Mn_ana, 0, &mnAna_, true, false);
  tellOpening(studyMenu_);

  // A command on the bar itself, with no drop-down.
  version_ = menuBar()->addAction(QStringLiteral("Version(&A)"));
  connect(version_, &QAction::triggered, this, [this] {
    if (events_ != nullptr) events_->Menu_Click(MenuCommand::Mn_ver, 0);
  });

  // "RVmenu": opened only as a popup at the pointer, never on the bar.
  reviewMenu_ = new QMenu(QStringLiteral("RVmenu"), this);
  addCommand(reviewMenu_, "Auto Forward(&F)", MenuCommand::Mn_atf2, 0, nullptr, true, true);
  addCommand(reviewMenu_, "Restart(&R)", MenuCommand::Mn_rst2, 0, nullptr, true, true);
  reviewMenu_->addSeparator();
  addCommand(reviewMenu_, "Exit Review(&E)", MenuCommand::Mn_exr2, 0, nullptr, true, true);
}

double QtMainWindow::StateLabelPoints(std::size_t i) { return kStateLabels.at(i).points; }

bool QtMainWindow::StateLabelRight(std::size_t i) {
  return kStateLabels.at(i).alignment == Qt::AlignRight;
}

void QtMainWindow::buildControls() {
  for (std::size_t i = 0; i < lblState_.size(); ++i) {
    const LabelLook& look = kStateLabels[i];
    lblState_[i] = std::make_unique<QtLabel>(client_, toQRect(WindowLayout::lblState[i]),
                                             look.points, look.alignment, look.colour, false, false);
  }
  for (std::size_t i = 0; i < lblChatText_.size(); ++i) {
    lblChatText_[i] =
        std::make_unique<QtLabel>(client_, QRect(0, 204 + 12 * static_cast<int>(i), 0, 12), 9,
                                  Qt::AlignLeft, kWhite, true, true);
  }
  for (std::size_t i = 0; i < frameLine_.size(); ++i) {
    const ClientRect& line = WindowLayout::FrameLine[i];
    frameLine_[i] = std::make_unique<QtLine>(client_, line.x, line.y, line.x + line.width - 1,
                                             line.y + line.height - 1, kFrameLineColours[i], false);
  }
  txtSpeak_ = std::make_unique<QtTextBox>(client_, toQRect(WindowLayout::txtSpeak), false);
  txtSpeak_->setText("(Disable)");
  txtSpeak_->setEnabled(false);
  txtInput_ = std::make_unique<QtTextBox>(client_, toQRect(WindowLayout::txtInput), false);
  txtSpeak_->setOnKeyDown([this](int keyCode, int shift) {
    if (events_ != nullptr) events_->txtSpeak_KeyDown(keyCode, shift);
  });
}

void QtMainWindow::setEvents(FormEvents* events) {
  events_ = events;
  client_->setEvents(events);
  if (events != nullptr) {
    timer_->setOnTick([events] { events->Timer1_Timer(); });
    identityTimer_->setOnTick([events] { events->tmrIdentity_Timer(); });
  } else {
    timer_->setOnTick({});
    identityTimer_->setOnTick({});
  }
}

void QtMainWindow::fillPorts(Ports& ports) {
  for (std::size_t i = 0; i < lblState_.size(); ++i) ports.lblState[i] = lblState_[i].get();
  for (std::size_t i = 0; i < lblChatText_.size(); ++i) {
    ports.lblChatText[i] = lblChatText_[i].get();
  }
  for (std::size_t i = 0; i < frameLine_.size(); ++i) ports.FrameLine[i] = frameLine_[i].get();
  ports.txtSpeak = txtSpeak_.get();
  ports.txtInput = txtInput_.get();
  for (std::size_t i = 0; i < mnGam_.size(); ++i) ports.Mn_gam[i] = mnGam_[i].get();
  ports.Mn_dcn = mnDcn_.get();
  ports.Mn_atf = mnAtf_.get();
  ports.Mn_rst = mnRst_.get();
  ports.Mn_exr = mnExr_.get();
  for (std::size_t i = 0; i < mnLvl_.size(); ++i) ports.Mn_lvl[i] = mnLvl_[i].get();
  ports.Mn_cpl = mnCpl_.get();
  ports.Mn_sav = mnSav_.get();
  ports.Mn_opn = mnOpn_.get();
  ports.Mn_ana = mnAna_.get();
  ports.Mn_tbk = mnTbk_.get();
  ports.Mn_hnt = mnHnt_.get();
  ports.Mn_rsg = mnRsg_.get();
  for (std::size_t i = 0; i < mnSta_.size(); ++i) ports.Mn_sta[i] = mnSta_[i].get();
  for (std::size_t i = 0; i < mnCol_.size(); ++i) ports.Mn_col[i] = mnCol_[i].get();
  ports.Mn_lmv = mnLmv_.get();
  ports.Mn_lgl = mnLgl_.get();
  ports.Timer1 = timer_.get();
  ports.tmrIdentity = identityTimer_.get();
  ports.shell = shell_.get();
}

void QtMainWindow::centre() { QtWindowPlacer::place(this); }

void QtMainWindow::setPictures(std::vector<QtSurface*> pictures) {
  pictures_ = std::move(pictures);
  for (QtSurface* picture : pictures_) picture->setDetail(zoom_);
}

void QtMainWindow::setZoom(int zoom) {
  zoom_ = std::max(1, zoom);
  for (QtSurface* picture : pictures_) picture->setDetail(zoom_);
  screen_.setDetail(zoom_);
  client_->setZoom(zoom_);
  for (auto& label : lblState_) label->setZoom(zoom_);
  for (auto& label : lblChatText_) label->setZoom(zoom_);
  for (auto& line : frameLine_) line->setZoom(zoom_);
  txtSpeak_->setZoom(zoom_);
  txtInput_->setZoom(zoom_);
  shell_->setZoom(zoom_);
  layout()->activate();
  if (isVisible()) centre();
}

void QtMainWindow::showAbout() {
  if (about_) {
    about_->show();
    about_->raise();
    about_->activateWindow();
    return;
  }
  about_ = new QtAboutBox(icon_, smallLogo_, this);
  about_->showCentred();
}

// Key preview: each key press reaches Form_KeyDown once, before the focused
// control of this window handles it; not a key that a text box's input
// method composition takes.
bool QtMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || events_ == nullptr || !watched->isWidgetType()) {
    return false;
  }
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this) return false;
  // The press goes first to the window's focus object, which Qt keeps even
  // while the application has no focus widget (after the window was left
  // and entered again), then up to the parents.
  QObject* target = windowHandle() != nullptr ? windowHandle()->focusObject() : nullptr;
  QWidget* first = qobject_cast<QWidget*>(target);
  if (first == nullptr || first->window() != this) first = this;
  if (widget != first) return false;  // the same press handed on to a parent
  // Keys of an input method's composition in progress are the composition's.
  if ((first == txtSpeak_->widget() && txtSpeak_->composing()) ||
      (first == txtInput_->widget() && txtInput_->composing())) {
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  events_->Form_KeyDown(VirtualKeys::FromQtKey(key->key(), key->modifiers()),
                        VirtualKeys::ShiftBits(key->modifiers()));
  // A press whose box the handler has hidden (the answer to the name or
  // address entry) ends here: with the focus gone from the box, its parents
  // would take it for a press of their own.
  return !widget->isVisible();
}

void QtMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
  if ((windowState() & kRefused) == 0) return;
  QTimer::singleShot(0, this, [this, kRefused] {
    if ((windowState() & kRefused) != 0) setWindowState(windowState() & ~kRefused);
  });
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (shell_->ending() || events_ == nullptr) {
    event->accept();
    return;
  }
  if (!events_->Form_QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  shell_->endProgram();
}

}  // namespace morvane
