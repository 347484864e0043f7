/*
 * Plots red's expected disc lead along a match and turns clicks on the plot back into positions.
 * plot(), range(), xOf() and yOf() map data to pixels and are worked out anew at each call from
 * the widget's size and points_, so nothing cached goes stale on a resize. The setters store their
 * data and ask for a repaint; paintEvent() then draws from the back layer to the front, and
 * mousePressEvent() hands positionAt()'s answer to the callback.
 */
#include "analysis/AdvantageGraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace morvane {
namespace {

const QColor kRed(0xE0, 0x40, 0x40);
const QColor kBlue(0x40, 0x70, 0xE0);
const QColor kBack(0x00, 0x40, 0x00);  // the board's green
constexpr int kMargin = 28;

}  // namespace

AdvantageGraph::AdvantageGraph(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::PointingHandCursor);
}

void AdvantageGraph::setPoints(std::vector<Point> points) {
  points_ = std::move(points);
  update();
}

void AdvantageGraph::setMarked(int position) {
  marked_ = position;
  update();
}

// Leaves 36 pixels at the left and 20 at the bottom for the labels, 8 on the other sides: a 480 by
// 200 widget has a plot of 436 by 172.
QRect AdvantageGraph::plot() const { return rect().adjusted(kMargin + 8, 8, -8, -kMargin + 8); }

// The largest lead of either side, rounded up to a multiple of ten: 23 gives 30, and 30 stays 30.
// Starting from 10 keeps the result above zero, since yOf() divides by it.
double AdvantageGraph::range() const {
  double most = 10;
  for (const Point& p : points_) most = std::max(most, std::abs(p.red));
  return std::ceil(most / 10) * 10;
}

int AdvantageGraph::xOf(int position) const {
  const QRect r = plot();
  // At least 1, so that an empty graph or a single point does not divide by zero.
  const int last = std::max(1, static_cast<int>(points_.size()) - 1);
  return r.left() + static_cast<int>(std::lround(static_cast<double>(r.width()) * position / last));
}

int AdvantageGraph::yOf(double red) const {
  const QRect r = plot();
  const double mid = r.top() + r.height() / 2.0;
  return static_cast<int>(std::lround(mid - red / range() * (r.height() / 2.0)));
}

// The inverse of xOf(): with 61 points over 436 pixels, a click 224 pixels into the plot gives
// 30.8, so position 31. Clicks in the margins are clamped to the first or last position; -1 means
// there are no points.
int AdvantageGraph::positionAt(int x) const {
  if (points_.empty()) return -1;
  const QRect r = plot();
  const int last = static_cast<int>(points_.size()) - 1;
  if (last == 0 || r.width() <= 0) return 0;
  const double at = static_cast<double>(x - r.left()) * last / r.width();
  return std::clamp(static_cast<int>(std::lround(at)), 0, last);
}

void AdvantageGraph::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().window());
  const QRect r = plot();
  painter.fillRect(r, kBack);
  const int zero = yOf(0);

  // Red's half and blue's, shaded under the line.
  if (points_.size() >= 2) {
    QPainterPath area;
    area.moveTo(xOf(0), zero);
    for (std::size_t i = 0; i < points_.size(); ++i) {
      area.lineTo(xOf(static_cast<int>(i)), yOf(points_[i].red));
    }
    area.lineTo(xOf(static_cast<int>(points_.size()) - 1), zero);
    area.closeSubpath();
    painter.save();
    // The same area is filled under two clips that meet at the zero row without overlapping, so
    // one path crossing the line comes out red above and blue below. restore() lifts the clip
    // before the labels outside the plot are drawn.
    painter.setClipRect(QRect(r.left(), r.top(), r.width(), zero - r.top()));
    painter.fillPath(area, QColor(kRed.red(), kRed.green(), kRed.blue(), 110));
    painter.setClipRect(QRect(r.left(), zero, r.width(), r.bottom() - zero + 1));
    painter.fillPath(area, QColor(kBlue.red(), kBlue.green(), kBlue.blue(), 110));
    painter.restore();
  }

  // The axes: the even line, ten discs apart, every ten moves.
  painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
  for (double v = 10; v < range(); v += 10) {
    painter.drawLine(r.left(), yOf(v), r.right(), yOf(v));
    painter.drawLine(r.left(), yOf(-v), r.right(), yOf(-v));
  }
  painter.setPen(QPen(Qt::white, 1));
  painter.drawLine(r.left(), zero, r.right(), zero);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics fm(font());
  const int textHeight = fm.height();
  painter.drawText(QRect(0, r.top() - textHeight / 2, kMargin + 4, textHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+%1").arg(range()));
  painter.drawText(QRect(0, zero - textHeight / 2, kMargin + 4, textHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
  painter.drawText(QRect(0, r.bottom() - textHeight / 2, kMargin + 4, textHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("-%1").arg(range()));
  // This is -1 without points, so the loops and the marked test below all fall through, even if
  // marked_ is still set from earlier data.
  const int last = static_cast<int>(points_.size()) - 1;
  for (int m = 0; m <= last; m += 10) {
    painter.drawText(QRect(xOf(m) - 20, r.bottom() + 2, 40, textHeight), Qt::AlignCenter,
                     QString::number(m));
  }

  // The line: proven stretches solid and bold, estimates dashed.
  for (int i = 0; i < last; ++i) {
    const Point& a = points_[static_cast<std::size_t>(i)];
    const Point& b = points_[static_cast<std::size_t>(i) + 1];
    const bool exact = a.exact && b.exact;
    painter.setPen(QPen(exact ? QColor(Qt::white) : QColor(220, 220, 160), exact ? 2.5 : 1.2,
                        exact ? Qt::SolidLine : Qt::DashLine));
    painter.drawLine(xOf(i), yOf(a.red), xOf(i + 1), yOf(b.red));
  }

  if (marked_ >= 0 && marked_ <= last) {
    const int x = xOf(marked_);
    painter.setPen(QPen(QColor(255, 220, 0), 1.5));
    painter.drawLine(x, r.top(), x, r.bottom());
    painter.setBrush(QColor(255, 220, 0));
    painter.drawEllipse(QPoint(x, yOf(points_[static_cast<std::size_t>(marked_)].red)), 4, 4);
  }
}

void AdvantageGraph::mousePressEvent(QMouseEvent* event) {
  const int position = positionAt(static_cast<int>(event->position().x()));
  if (position >= 0 && chosen_) chosen_(position);
}

}  // namespace morvane
