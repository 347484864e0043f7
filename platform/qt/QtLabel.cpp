#include "platform/qt/QtLabel.h"

#include <QFontMetrics>
#include <QPalette>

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
  label_->setGeometry(rect_.x() * zoom, rect_.y() * zoom, rect_.width() * zoom,
                      rect_.height() * zoom);
  label_->setFont(QtSurface::fontForPoints(points_ * zoom));
  label_->setAlignment(alignment_ | VerticalPlace(label_->font(), label_->height()));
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
  if (!label_) return;
  label_->setText(QString::fromStdString(caption));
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
  if (!label_ || !sizeToText_) return;
  const QFontMetrics metrics(label_->font());
  label_->resize(metrics.horizontalAdvance(label_->text()), label_->height());
}

}  // namespace morvane
