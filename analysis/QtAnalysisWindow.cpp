/*
 * Shows a match's analysis as a graph, a move list and totals, taking it from kept lines or
 * computing it with run_. open() reads the record and either adopts the kept lines or starts a
 * run, whose result reaches finish(); both ways end in fill(), which rebuilds the views from
 * read_, moves_ and finished_. Choices in the list or graph go out through choose() to events_,
 * and showPosition() brings the position back in. updating_ is set while code changes the table,
 * so that those changes are not taken for the user's choices.
 */
#include "analysis/QtAnalysisWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/AnalysisText.h"

namespace morvane {
namespace {

using Move = engine::Analysis::Move;
using Mark = engine::Analysis::Mark;

QString Discs(int hundredths, bool exact) {
  return QString::fromStdString(engine::ValueText(hundredths, exact));
}

QString CellText(CellPos c) { return QString::fromStdString(Cells::Text(c)); }

QColor MarkColor(Mark mark) {
  switch (mark) {
    case Mark::Best:
      return {0x20, 0x80, 0x20};
    case Mark::Inaccuracy:
      return {0xA0, 0x80, 0x00};
    case Mark::Mistake:
      return {0xD0, 0x60, 0x00};
    case Mark::Blunder:
      return {0xC0, 0x00, 0x00};
    case Mark::Good:
      break;
  }
  return {};
}

}  // namespace

QtAnalysisWindow::QtAnalysisWindow(QWidget* anchor, engine::Analysis::Options options)
    : QWidget(nullptr, Qt::Window),
      anchor_(anchor),
      options_(options),
      run_(
          this,
          [this](int done, int total) {
            progress_->setMaximum(total);
            progress_->setValue(done);
          },
          [this](const std::vector<Move>& moves) { finish(moves); }) {
  setWindowTitle(QCoreApplication::translate("Analysis", "解析"));
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  graph_ = new AdvantageGraph(this);
  graph_->setOnChosen([this](int position) { choose(position); });
  progress_ = new QProgressBar(this);
  progress_->setFormat(QStringLiteral("%v / %m"));
  table_ = new QTableWidget(0, Columns, this);
  table_->setHorizontalHeaderLabels({QCoreApplication::translate("Analysis", "手"),
                                     QCoreApplication::translate("Analysis", "手番"),
                                     QCoreApplication::translate("Analysis", "着手"),
                                     QCoreApplication::translate("Analysis", "評価"),
                                     QCoreApplication::translate("Analysis", "最善手"),
                                     QCoreApplication::translate("Analysis", "最善の評価"),
                                     QCoreApplication::translate("Analysis", "損失"),
                                     QCoreApplication::translate("Analysis", "判定")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  // The signal also comes when code moves the current cell, which updating_ filters out, and with
  // row -1 when no cell is current.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!updating_ && row >= 0) choose(row);
  });
  totals_ = new QLabel(this);
  totals_->setWordWrap(true);
  layout->addWidget(title_);
  layout->addWidget(graph_, 2);
  layout->addWidget(progress_);
  layout->addWidget(table_, 3);
  layout->addWidget(totals_);
  resize(520, 600);
}

// Stops the run and joins its thread while every member still exists; those declared after run_,
// such as moves_, would otherwise be destroyed before it.
QtAnalysisWindow::~QtAnalysisWindow() { run_.cancel(); }

QString QtAnalysisWindow::MarkText(Mark mark) {
  switch (mark) {
    case Mark::Best:
      return QCoreApplication::translate("Analysis", "最善");
    case Mark::Inaccuracy:
      return QCoreApplication::translate("Analysis", "疑問手");
    case Mark::Mistake:
      return QCoreApplication::translate("Analysis", "悪手");
    case Mark::Blunder:
      return QCoreApplication::translate("Analysis", "大悪手");
    case Mark::Good:
      break;
  }
  return QString();
}

void QtAnalysisWindow::open(const std::string& record, const std::string& redName,
                            const std::string& blueName, const std::string& kept) {
  // Reopening the same record keeps a finished or running analysis as it is. One that is neither,
  // as after a read error, is read again.
  const bool same = record == record_ && (finished_ || run_.running());
  if (!same) {
    run_.cancel();
    record_ = record;
    redName_ = redName;
    blueName_ = blueName;
    read_ = engine::Analysis::Read(record);
    moves_.clear();
    finished_ = false;
    position_ = -1;
    title_->setText(QCoreApplication::translate("Analysis", "%1（赤） - %2（青）")
                        .arg(QString::fromStdString(redName), QString::fromStdString(blueName)));
    if (read_.error.empty()) {
      // The lines kept of an earlier analysis, if they are those of this record.
      const auto lines = engine::ReadAnalysisLines(kept);
      // Kept lines are used only if they match the record move for move, cell and player alike.
      // Players alternate from the starter: starter 1 gives 1, 0, 1 and so on.
      bool fits = !kept.empty() && lines && lines->size() == read_.moves.size();
      for (std::size_t i = 0; fits && i < lines->size(); ++i) {
        fits = (*lines)[i].cell == read_.moves[i] &&
               (*lines)[i].player == (read_.starter ^ static_cast<int>(i % 2));
      }
      if (fits) {
        moves_ = *lines;
        finished_ = true;
        progress_->setMaximum(1);
        progress_->setValue(1);
      } else {
        // A provisional maximum until the first progress report brings its own total. The added
        // one keeps it above zero for a record without moves, as a QProgressBar with both limits
        // at 0 shows a busy indicator.
        progress_->setMaximum(static_cast<int>(read_.moves.size()) + 1);
        progress_->setValue(0);
        run_.start(read_, options_);
      }
    } else {
      title_->setText(QString::fromStdString(read_.error));
    }
    fill();
  }
  if (!placed_) placeBesideAnchor();
  show();
  raise();
}

void QtAnalysisWindow::placeBesideAnchor() {
  // Set before the early returns, so placement is tried once and later openings leave the window
  // where the user put it.
  placed_ = true;
  if (anchor_ == nullptr) return;
  const QRect frame = anchor_->frameGeometry();
  QScreen* screen = anchor_->screen();
  if (screen == nullptr) {
    move(frame.right() + Gap, frame.top());
    return;
  }
  // Beside the main window on the side with more room, narrowed to that
  // room and no taller than the screen (a frame's title bar allowed for).
  const QRect free = screen->availableGeometry();
  const int right = free.right() - frame.right() - Gap;
  const int left = frame.left() - free.left() - Gap;
  const int room = std::max(right, left);
  // With a free area ending at x 1919 and a frame ending at 1400, the room on the right is 511, so
  // a window 520 wide shrinks to 511. It does not go below the minimum width, even if it then
  // overlaps the main window.
  const int w = std::clamp(room, minimumSizeHint().width(), width());
  const int h = std::min(height(), free.height() - FrameAllowance);
  resize(w, h);
  const int x = right >= left ? frame.right() + Gap : frame.left() - Gap - w;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires; a window too tall for the area then starts at its top.
  const int y =
      std::clamp(frame.top(), free.top(), std::max(free.top(), free.bottom() - h - FrameAllowance));
  move(std::clamp(x, free.left(), std::max(free.left(), free.right() - w)), y);
}

// moves_ and finished_ must be set before fill(), which shows values only for a finished analysis.
// The listener is told last, when the window already shows the result.
void QtAnalysisWindow::finish(const std::vector<Move>& moves) {
  moves_ = moves;
  finished_ = true;
  progress_->setValue(progress_->maximum());
  fill();
  if (events_ != nullptr) events_->analysis_Finished(record_, engine::AnalysisLines(moves_));
}

// Rows come from the record rather than the result, so the moves are listed while the analysis
// still runs, with the value columns empty until it finishes.
void QtAnalysisWindow::fill() {
  updating_ = true;
  const int rows = static_cast<int>(read_.moves.size());
  table_->setRowCount(rows);
  for (int i = 0; i < rows; ++i) {
    const int player = read_.starter ^ (i % 2);
    const bool known = finished_ && i < static_cast<int>(moves_.size());
    QString texts[Columns];
    texts[Number] = QString::number(i + 1);
    texts[Player] = player == 0 ? QCoreApplication::translate("Analysis", "赤")
                                : QCoreApplication::translate("Analysis", "青");
    texts[Played] = CellText(read_.moves[static_cast<std::size_t>(i)]);
    Mark mark = Mark::Good;
    if (known) {
      const Move& m = moves_[static_cast<std::size_t>(i)];
      mark = engine::Analysis::MarkOf(m);
      texts[Value] = Discs(m.value, m.exact);
      texts[Best] = CellText(m.bestCell);
      texts[BestValue] = Discs(m.bestValue, m.exact);
      texts[Loss] = Discs(m.loss(), m.exact);
      texts[Judged] = MarkText(mark);
    }
    for (int c = 0; c < Columns; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      item->setTextAlignment(Qt::AlignCenter);
      if (c == Player)
        item->setForeground(player == 0 ? QColor(0xC0, 0x30, 0x30) : QColor(0x30, 0x50, 0xC0));
      if (c == Judged && known && mark != Mark::Good) item->setForeground(MarkColor(mark));
      // The table takes ownership of the item and deletes the one it replaces.
      table_->setItem(i, c, item);
    }
  }
  std::vector<AdvantageGraph::Point> points;
  // Values are in hundredths of a disc from the mover's side, so blue's are negated to give red's
  // lead: 250 for blue becomes -2.5. Each move's best value stands for the position before it, and
  // the last move's own value adds the final position, so 60 moves give 61 points.
  if (finished_ && !moves_.empty()) {
    for (const Move& m : moves_) {
      const double v = m.bestValue / 100.0;
      points.push_back({m.player == 0 ? v : -v, m.exact});
    }
    const Move& last = moves_.back();
    const double end = last.value / 100.0;
    points.push_back({last.player == 0 ? end : -end, last.exact});
  }
  graph_->setPoints(std::move(points));
  totals_->setText(totalsText());
  updating_ = false;
  // Applies the remembered position to the new rows and points; a position set during the run gets
  // its graph mark only now.
  if (position_ >= 0) showPosition(position_);
}

QString QtAnalysisWindow::totalsText() const {
  if (!finished_) return QString();
  QStringList parts;
  for (int player = 0; player < 2; ++player) {
    int loss = 0, inaccuracies = 0, mistakes = 0, blunders = 0;
    bool exact = true;
    for (const Move& m : moves_) {
      if (m.player != player) continue;
      loss += m.loss();
      exact = exact && m.exact;
      const Mark mark = engine::Analysis::MarkOf(m);
      // A true comparison adds one.
      inaccuracies += mark == Mark::Inaccuracy;
      mistakes += mark == Mark::Mistake;
      blunders += mark == Mark::Blunder;
    }
    const std::string& name = player == 0 ? redName_ : blueName_;
    parts << QCoreApplication::translate("Analysis",
                                         "%1 %2：損失 %3 石、疑問手 %4、悪手 %5、大悪手 %6")
                 .arg(player == 0 ? QCoreApplication::translate("Analysis", "赤番")
                                  : QCoreApplication::translate("Analysis", "青番"),
                      QString::fromStdString(name), Discs(loss, false))
                 .arg(inaccuracies)
                 .arg(mistakes)
                 .arg(blunders);
  }
  return parts.join(u'\n');
}

// The graph has no points until the analysis is finished, so it gets -1 before then. After 60
// moves, position 60 has no row in the list, whose selection is cleared, but the graph can still
// mark it as its last point.
void QtAnalysisWindow::showPosition(int moves) {
  position_ = moves;
  graph_->setMarked(finished_ ? moves : -1);
  updating_ = true;
  if (moves >= 0 && moves < table_->rowCount()) {
    table_->setCurrentCell(moves, 0);
    table_->scrollToItem(table_->item(moves, 0));
  } else {
    table_->clearSelection();
    table_->setCurrentCell(-1, -1);
  }
  updating_ = false;
}

void QtAnalysisWindow::choose(int position) {
  if (events_ == nullptr) return;
  // Column 0 stands for no best cell, which the receiver tests for. It is sent before the analysis
  // is finished and for the final position, which has no move after it.
  CellPos best{0, 0};
  if (finished_ && position >= 0 && position < static_cast<int>(moves_.size())) {
    best = moves_[static_cast<std::size_t>(position)].bestCell;
  }
  events_->analysis_MoveChosen(position, best.x, best.y);
}

// Qualified because this override hides the widget's close(), and a plain call would recurse.
// QWidget::close() leads to closeEvent(), so closing by code or by the user stops a run the same
// way.
void QtAnalysisWindow::close() { QWidget::close(); }

void QtAnalysisWindow::closeEvent(QCloseEvent* event) {
  if (run_.running()) {
    run_.cancel();
    // Cancelled: the next opening starts again.
    record_.clear();
  }
  event->accept();
}

}  // namespace morvane
