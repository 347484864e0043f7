#pragma once

#include <QWidget>
#include <functional>
#include <vector>

namespace morvane {

// The advantage over a match: x the position (after 0, 1, ... moves), y red's
// final disc difference as the analysis expects it, red above the line and
// blue below. Proven stretches are drawn solid and bold, estimates thin and
// dashed; the position under review is marked. A click chooses the position
// nearest to it.
class AdvantageGraph : public QWidget {
 public:
  struct Point {
    double red = 0;  // discs
    bool exact = false;
  };

  explicit AdvantageGraph(QWidget* parent = nullptr);

  void setPoints(std::vector<Point> points);
  const std::vector<Point>& points() const { return points_; }
  // -1: none.
  void setMarked(int position);
  int marked() const { return marked_; }
  void setOnChosen(std::function<void(int position)> chosen) { chosen_ = std::move(chosen); }
  // The position whose column holds x, for a graph of `count` positions.
  int positionAt(int x) const;
  // Where position i stands across the graph.
  int xOf(int position) const;

  QSize sizeHint() const override { return {480, 200}; }
  QSize minimumSizeHint() const override { return {200, 120}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect plot() const;
  double range() const;
  int yOf(double red) const;

  std::vector<Point> points_;
  int marked_ = -1;
  std::function<void(int)> chosen_;
};

}  // namespace morvane
