#include "platform/qt/QtLabel.h"

#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

#include "platform/qt/QtColors.h"
#include "platform/qt/QtSurface.h"

namespace morvane {

QtLabel::QtLabel(QWidget* parent, const QRect& rect, double points, Qt::Alignment alignment,
                 Color textColor, bool sizeToText, bool visible)
    : label_(new QLabel(parent)),
      rect_(rect),
      points_(points),
      alignment_(alignment),
      color_(textColor),
      sizeToText_(sizeToText),
      visible_(visible) {
  setZoom(1);
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(false);
  label_->setAutoFillBackground(false);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setContentsMargins(0, 0, 0, 0);
  label_->setIndent(0);
  label_->setMargin(0);
  setTextColor(textColor);
  label_->setVisible(visible);
}

void QtLabel::setZoom(int zoom) {
  zoom_ = zoom;
  if (!label_) return;
  const QFont font = QtSurface::windowFont(points_ * zoom);
  QRect box(rect_.x() * zoom, rect_.y() * zoom, rect_.width() * zoom, rect_.height() * zoom);
  const int line = QFontMetrics(font).height();
  if (sizeToText_ && line > box.height()) {
    // A chat line's row is lower than the face's line: the label takes the
    // whole line, centred on its row, so that brackets and descenders show
    // whole (the rows are transparent and overlap by a pixel).
    box.adjust(0, -(line - box.height()) / 2, 0, line - box.height() - (line - box.height()) / 2);
  }
  label_->setGeometry(box);
  label_->setFont(font);
  label_->setAlignment(alignment_ | VerticalPlace(font, box.height()));
  fit();
}

Qt::Alignment QtLabel::VerticalPlace(const QFont& font, int boxHeight) {
  return QFontMetrics(font).height() > boxHeight ? Qt::AlignVCenter : Qt::AlignTop;
}

void QtLabel::setVisible(bool visible) {
  visible_ = visible;
  if (label_) label_->setVisible(visible);
}

void QtLabel::setCaption(const std::string& caption) {
  caption_ = caption;
  fit();
}

void QtLabel::setTextColor(Color c) {
  color_ = c;
  if (!label_) return;
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, QtColors::toQColor(c));
  palette.setColor(QPalette::Text, QtColors::toQColor(c));
  label_->setPalette(palette);
}

void QtLabel::fit() {
  if (!label_) return;
  // A caption too wide for the label's box (for a label sized to its text,
  // the room up to the window's right edge) ends at a whole character with
  // an ellipsis; caption() still gives it whole.
  const QFontMetrics metrics(label_->font());
  const QString caption = QString::fromStdString(caption_);
  int room = label_->width();
  if (sizeToText_) {
    const QWidget* parent = label_->parentWidget();
    room = parent != nullptr ? std::max(0, parent->width() - label_->x())
                             : metrics.horizontalAdvance(caption);
  }
  const QString shown = metrics.horizontalAdvance(caption) <= room
                            ? caption
                            : metrics.elidedText(caption, Qt::ElideRight, room);
  label_->setText(shown);
  if (sizeToText_) label_->resize(metrics.horizontalAdvance(shown), label_->height());
}

}  // namespace morvane
