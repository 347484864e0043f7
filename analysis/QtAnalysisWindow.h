#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "analysis/AdvantageGraph.h"
#include "analysis/AnalysisRun.h"
#include "engine/Analysis.h"
#include "platform/AnalysisWindow.h"

class QLabel;
class QProgressBar;
class QTableWidget;

namespace morvane {

// The analysis window, a resizable window of its own beside the main one:
// the advantage graph over the progress bar, the move list (number,
// player, cell, value, best cell, best value, loss, mark) and each player's
// totals. It analyses on threads of its own; choosing a move in the list or
// a position on the graph tells the main window.
class QtAnalysisWindow : public QWidget, public AnalysisWindow {
 public:
  enum Column { Number, Player, Played, Value, Best, BestValue, Loss, Judged, Columns };
  // Between the main window's frame and this one's, and what a frame's title
  // bar and borders may add, in pixels.
  static constexpr int Gap = 8;
  static constexpr int FrameAllowance = 40;

  // anchor: the main window, which the window opens beside.
  QtAnalysisWindow(QWidget* anchor, engine::Analysis::Options options);
  ~QtAnalysisWindow() override;

  void setEvents(AnalysisEvents* events) override { events_ = events; }
  void open(const std::string& record, const std::string& redName, const std::string& blueName,
            const std::string& kept) override;
  void showPosition(int moves) override;
  void close() override;
  bool isOpen() const override { return isVisible(); }

  bool analysing() const { return run_.running(); }
  bool finished() const { return finished_; }
  const std::vector<engine::Analysis::Move>& moves() const { return moves_; }
  QTableWidget* moveTable() const { return table_; }
  AdvantageGraph* graph() const { return graph_; }
  QProgressBar* progressBar() const { return progress_; }
  QString totalsText() const;
  // The text of a mark in the list.
  static QString MarkText(engine::Analysis::Mark mark);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void fill();
  void choose(int position);
  void placeBesideAnchor();
  void finish(const std::vector<engine::Analysis::Move>& moves);

  QPointer<QWidget> anchor_;
  engine::Analysis::Options options_;
  AnalysisEvents* events_ = nullptr;
  QLabel* title_ = nullptr;
  AdvantageGraph* graph_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* totals_ = nullptr;
  AnalysisRun run_;

  std::string record_;
  std::string redName_;
  std::string blueName_;
  engine::Analysis::Record read_;
  std::vector<engine::Analysis::Move> moves_;
  bool finished_ = false;
  bool placed_ = false;
  bool updating_ = false;
  int position_ = -1;
};

}  // namespace morvane
