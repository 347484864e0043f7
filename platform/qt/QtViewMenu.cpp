/*
 * Builds the zoom and language submenus and carries each choice to the settings, the check mark
 * and the window or language object. A click saves and applies its choice, while applyStored reads
 * the settings back and applies them without writing, so a computed default is not stored. Both
 * paths set the marks through the same check helpers, which find the action by factor or choice.
 */
#include "platform/qt/QtViewMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <charconv>

#include "platform/qt/QtMainWindow.h"

namespace morvane {

namespace {

constexpr const char* kApp = "Morvane";
constexpr const char* kSection = "View";

// The order must match the captions in the constructor, since languageItems_ is filled and
// searched by the same index.
constexpr LanguageChoice kLanguages[3] = {LanguageChoice::Automatic, LanguageChoice::Japanese,
                                          LanguageChoice::English};

}  // namespace

QtViewMenu::QtViewMenu(QtMainWindow& window, Settings& settings, QtLanguage& language)
    : QObject(&window), window_(window), settings_(settings), language_(language) {
  QMenu* menu = window.viewMenu();
  menu->addSeparator();

  QMenu* zoomMenu = menu->addMenu(QStringLiteral("Zoom(&Z)"));
  auto* zoomGroup = new QActionGroup(this);
  for (int factor = 1; factor <= MaxZoom; ++factor) {
    QAction* item = zoomMenu->addAction(QStringLiteral("\u00d7%1(&%1)").arg(factor));
    item->setCheckable(true);
    zoomGroup->addAction(item);
    // The triggered signal comes from activating the item, not from setChecked, so marking an item
    // in code does not run the choice again.
    connect(item, &QAction::triggered, this, [this, factor] { chooseZoom(factor); });
    zoomItems_[static_cast<std::size_t>(factor - 1)] = item;
  }

  QMenu* languageMenu = menu->addMenu(QStringLiteral("Language(&G)"));
  auto* languageGroup = new QActionGroup(this);
  const QString captions[3] = {QStringLiteral("Automatic(&A)"), QString::fromUtf8("日本語(&J)"),
                               QStringLiteral("English(&E)")};
  for (std::size_t i = 0; i < 3; ++i) {
    QAction* item = languageMenu->addAction(captions[i]);
    item->setCheckable(true);
    languageGroup->addAction(item);
    const LanguageChoice choice = kLanguages[i];
    connect(item, &QAction::triggered, this, [this, choice] { chooseLanguage(choice); });
    languageItems_[i] = item;
  }
}

int QtViewMenu::ZoomFromStored(const std::string& stored, int fallback) {
  int factor = 0;
  const char* end = stored.data() + stored.size();
  const auto [at, error] = std::from_chars(stored.data(), end, factor);
  // Parsing stops at the first character that does not fit, so the end test refuses "2x"; "5"
  // parses but exceeds MaxZoom and gives the fallback too.
  if (stored.empty() || error != std::errc() || at != end || factor < 1 || factor > MaxZoom) {
    return fallback;
  }
  return factor;
}

int QtViewMenu::DefaultZoom(int availableHeight, int windowHeight, int clientHeight) {
  int factor = 1;
  while (factor < MaxZoom) {
    // The window's height one factor up, against 60% of the screen's.
    const long long higher =
        static_cast<long long>(windowHeight) + static_cast<long long>(clientHeight) * factor;
    // For a screen of 1080, a window of 230 and a client of 200, the limit is 6480: 4300 and 6300
    // pass, 8300 does not, so the factor is 3.
    if (higher * 10 > static_cast<long long>(availableHeight) * 6) break;
    ++factor;
  }
  return factor;
}

void QtViewMenu::applyStored() {
  const QScreen* screen = window_.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // With no screen the height is 0, which keeps the default zoom at 1.
  const int available = screen != nullptr ? screen->availableGeometry().height() : 0;
  // Dividing by the current zoom gives the height at factor 1, which DefaultZoom expects.
  const int client = window_.clientArea()->height() / window_.zoom();
  const int bar = window_.menuBar()->sizeHint().height();
  const int factor = ZoomFromStored(settings_.read(kApp, kSection, "Zoom", ""),
                                    DefaultZoom(available, bar + client, client));
  checkZoom(factor);
  window_.setZoom(factor);

  const LanguageChoice choice =
      QtLanguage::FromStored(settings_.read(kApp, kSection, "Language", ""));
  language_.apply(choice);
  checkLanguage(choice);
}

QAction* QtViewMenu::zoomAction(int factor) const {
  if (factor < 1 || factor > MaxZoom) return nullptr;
  return zoomItems_[static_cast<std::size_t>(factor - 1)];
}

QAction* QtViewMenu::languageAction(LanguageChoice choice) const {
  for (std::size_t i = 0; i < 3; ++i) {
    if (kLanguages[i] == choice) return languageItems_[i];
  }
  return nullptr;
}

void QtViewMenu::chooseZoom(int factor) {
  settings_.write(kApp, kSection, "Zoom", std::to_string(factor));
  // A clicked item is already checked; this keeps the mark right when the method is called
  // directly.
  checkZoom(factor);
  window_.setZoom(factor);
}

void QtViewMenu::chooseLanguage(LanguageChoice choice) {
  settings_.write(kApp, kSection, "Language", QtLanguage::ToStored(choice));
  checkLanguage(choice);
  language_.apply(choice);
}

void QtViewMenu::checkZoom(int factor) {
  // The group is exclusive, so checking one item unchecks the others; a factor out of range leaves
  // the marks alone.
  if (QAction* item = zoomAction(factor)) item->setChecked(true);
}

void QtViewMenu::checkLanguage(LanguageChoice choice) {
  if (QAction* item = languageAction(choice)) item->setChecked(true);
}

}  // namespace morvane
