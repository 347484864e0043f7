/*
 * Builds a small fixed-size dialog entirely in its constructor, from labels, framed pictures and
 * coloured strips at set pixel positions, with no layout manager. The children belong to the
 * dialog, which deletes itself when closed, so it has to be created with new and not used after
 * closing. QLabel has no clicked signal, so the dialog filters the address label's events and
 * opens the page from there.
 */
#include "platform/qt/QtAboutBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "platform/qt/QtColors.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtWindowPlacer.h"
#include "platform/qt/X11WindowHints.h"

namespace morvane {

namespace {

QRect toQRect(const ClientRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The vertical alignment is worked out from the font and the height of rect, so a later change of
// either needs it set again. Plain text keeps Qt from reading the string as markup.
QLabel* addLabel(QWidget* parent, const QRect& rect, const QString& text, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(rect);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | QtLabel::VerticalPlace(font, rect.height()));
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A picture in a 2-px sunken frame, sized to its content.
void addPicture(QWidget* parent, QPoint at, const QImage& image) {
  auto* picture = new QLabel(parent);
  // 36 is the 32-pixel picture plus the 2-pixel frame on both sides.
  picture->setGeometry(at.x(), at.y(), 36, 36);
  picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picture->setLineWidth(2);
  picture->setAlignment(Qt::AlignCenter);
  // scaled() ignores the aspect ratio by default, so a picture that is not square is stretched to
  // 32 by 32.
  if (!image.isNull()) picture->setPixmap(QPixmap::fromImage(image.scaled(32, 32)));
}

void addLine(QWidget* parent, const QRect& rect, QPalette::ColorRole role) {
  auto* line = new QWidget(parent);
  line->setGeometry(rect);
  QPalette palette = line->palette();
  // The background fill uses the Window role, so the parent's colour for the wanted role is copied
  // there. The parent's palette must be set before this is called.
  palette.setColor(QPalette::Window, parent->palette().color(role));
  line->setPalette(palette);
  line->setAutoFillBackground(true);
}

}  // namespace

QString QtAboutBox::VersionLine() {
  return QStringLiteral("QLT-507  Version ") + QString::fromLatin1(kVersionText);
}

QtAboutBox::QtAboutBox(const QImage& icon, const QImage& smallLogo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QCoreApplication::translate("About", "Morvane [ﾊﾞｰｼﾞｮﾝ情報]"));
  setFixedSize(288, 152);
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  // Its fixed colours are drawn for the light face, not the desktop's.
  setPalette(QtColors::dialogPalette());
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  const QFont uiFont = QtSurface::windowFont(TextPoints);
  setFont(uiFont);

  QFont versionFont = QtSurface::windowFont(VersionPoints);
  versionFont.setBold(true);
  addLabel(this, toQRect(VersionBox), VersionLine(), versionFont);
  addPicture(this, QPoint(8, 24), icon);
  addLabel(this, toQRect(TitleBox), QString::fromLatin1(Title), QtSurface::windowFont(TitlePoints));
  // One shadow row at y 75 with two light rows under it, 76 and 77, reads as an engraved groove.
  addLine(this, QRect(4, 75, 281, 1), QPalette::Shadow);
  addLine(this, QRect(4, 76, 281, 2), QPalette::Light);
  addPicture(this, QPoint(8, 80), smallLogo);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(224, 104, 55, 23);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::close);

  addLabel(this, toQRect(CaptionBox), QString::fromLatin1(Caption), uiFont);

  QFont urlFont = QtSurface::windowFont(TextPoints);
  urlFont.setUnderline(true);
  const QString address = QString::fromLatin1(HomePage);
  // Right-aligned and sized to its text: the right edge stays where the
  // box ends.
  const QFontMetrics metrics(urlFont);
  const int width = metrics.horizontalAdvance(address);
  // The box starts at 56 and is 221 wide, so the right edge is 277: an address 120 pixels wide
  // starts at 157. A font taller than the box makes the label taller instead of being clipped.
  url_ = addLabel(this,
                  QRect(AddressBox.x + AddressBox.width - width, AddressBox.y, width,
                        std::max(AddressBox.height, metrics.height())),
                  address, urlFont);
  // setAlignment replaces both directions at once, so the vertical part is given again with
  // AlignRight.
  url_->setAlignment(Qt::AlignRight | QtLabel::VerticalPlace(urlFont, url_->height()));
  QPalette urlPalette = url_->palette();
  urlPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  url_->setPalette(urlPalette);
  url_->setCursor(Qt::UpArrowCursor);
  url_->installEventFilter(this);

  ok->setFocus();
}

void QtAboutBox::showCentred() {
  // Placing comes before show(), so the box first appears where it belongs instead of jumping
  // there.
  QtWindowPlacer::place(this);
  show();
}

void QtAboutBox::showEvent(QShowEvent* event) {
  X11WindowHints::skipTaskbar(this);
  QDialog::showEvent(event);
}

bool QtAboutBox::eventFilter(QObject* watched, QEvent* event) {
  // A press of any mouse button opens the page, and returning true keeps the press from the label
  // itself.
  if (watched == url_ && event->type() == QEvent::MouseButtonPress) {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(HomePage)));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void QtAboutBox::changeEvent(QEvent* event) {
  // Only the title goes through translate(), so the labels need no refresh here.
  if (event->type() == QEvent::LanguageChange) {
    setWindowTitle(QCoreApplication::translate("About", "Morvane [ﾊﾞｰｼﾞｮﾝ情報]"));
  }
  QDialog::changeEvent(event);
}

}  // namespace morvane
