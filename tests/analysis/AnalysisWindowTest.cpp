// The analysis window (real widgets, offscreen) beside the main window on
// the fake platform: opening it from review, choosing moves, following the
// replay, closing while it analyses, and the kept analysis.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTableWidget>
#include <memory>
#include <string>

#include "analysis/QtAnalysisWindow.h"
#include "app/Form1.h"
#include "engine/AnalysisText.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "platform/qt/QtSurface.h"
#include "screens/BoardPixels.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

// A whole match of self-play (86 moves, blue first, two passes near the end).
constexpr const char* kRecord =
    "1FPHNDLDJHLGIEIFHCIEODNHJHHCKCMCODPGGDHGOIKIMEGJJGQHPBNIGIQIIIOFFHFEQJLHDGEJNESHRIEDRGCCQC"
    "SBLAMBJAKJHDTJFKGKIHTBPGSFRFTAOAQBRKOISJRFDJPFVKKKMECEUGUEEDFCEDDKQBFFB@@AG@@AIBHCG";

// Qt allows one application object per process, so the tests share this one, made on first use and
// never deleted. The platform is set before the constructor, which picks it, and argc and argv are
// static because QApplication keeps referring to them.
QApplication& App() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_analysis";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Small limits, with a table of 16 MiB, so that an analysis ends within a test.
// ClosingCancelsTheAnalysis raises exactEmpties for the opposite effect.
engine::Analysis::Options Quick(int exactEmpties = 8) {
  engine::Analysis::Options o;
  o.exactEmpties = exactEmpties;
  o.estimateNodes = 2000;
  o.tableBytes = std::size_t{16} << 20;
  o.threads = 2;
  return o;
}

// The board after the first `moves` moves of the record, by the rules.
MatchState BoardAfter(int moves) {
  // Replays the record through Rules alone, without the form, so the tests compare the review with
  // a board reached another way.
  MatchState s;
  s.Selected = Role::Review;
  Rules::SetUpBoard(s);
  s.Discs = {3, 3};
  s.Turn = static_cast<std::int16_t>(kRecord[0] - '0');
  NullBoardView view;
  for (int i = 0; i < moves; ++i) {
    // The starter digit is at index 0 and each move takes two characters after it: move 0 is "FP"
    // at 1 and 2, move 1 is "HN" at 3 and 4.
    const CellPos c = Cells::Decode(kRecord[1 + 2 * i], kRecord[2 + 2 * i]);
    Rules::ApplyMove(s, view, c.x, c.y, s.Turn);
    // The turn changes after every entry, which works because a pass has an entry of its own in
    // the record.
    s.Turn = static_cast<std::int16_t>(1 - s.Turn);
  }
  return s;
}

// Sets up the form, the analysis window and the fake platform for each test. The members are
// declared in the order they depend on each other, since the desk takes the loop, the socket and
// the folder. start() leads to the menu and review() from there to the board, in that order.
class AnalysisWindowTest : public ::testing::Test {
 protected:
  AnalysisWindowTest()
      : app_(App()),
        folder_("analysis-window"),
        network_(loop_),
        socket_(network_.socket()),
        desk_(loop_, *socket_, folder_.string(), MORVANE_ASSETS_DIR) {}

  ~AnalysisWindowTest() override {
    // Closing ends an analysis still running, and it happens while the form that listens to the
    // window exists.
    if (window_) window_->close();
    form_.reset();
  }

  // The settings are written before Load, which reads the record from them, and the window is in
  // the ports before the form is built on them. A failed ASSERT here leaves only this helper, not
  // the test that called it.
  void start(engine::Analysis::Options options = Quick()) {
    desk_.settings().write("Morvane", "Review", "Score", kRecord);
    desk_.settings().write("Morvane", "Review", "Red Name", "Ann");
    desk_.settings().write("Morvane", "Review", "BlueName", "Bob");
    window_ = std::make_unique<QtAnalysisWindow>(nullptr, options);
    desk_.ports().analysis = window_.get();
    form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
    desk_.attach(*form_);
    form_->Load();
    form_->Mn_mnu_Click();
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  }

  void review() {
    form_->Menu_Click(MenuCommand::Mn_gam, Role::Review);
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board; }, 10000));
  }

  // Lets the window's threads report until the analysis has ended.
  void waitForAnalysis() {
    while (window_->analysing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  QRgb screenPixel(int x, int y) {
    // The cast to a reference throws std::bad_cast if the screen is another kind of surface,
    // rather than reading a wrong image.
    return dynamic_cast<QtSurface&>(*desk_.ports().screen).image().pixel(x, y);
  }

  MatchState& s() { return form_->state(); }

  QApplication& app_;
  TempFolder folder_;
  FakeLoop loop_;
  FakeNetwork network_;
  std::unique_ptr<FakeSocket> socket_;
  FakeDesk desk_;
  std::unique_ptr<QtAnalysisWindow> window_;
  std::unique_ptr<Form1> form_;
};

// The disabled menu entry is not the only guard: the command sent directly from the menu screen
// must not open the window either.
TEST_F(AnalysisWindowTest, OfferedOnlyInReviewOrAtTheKeepQuestion) {
  start();
  form_->Mn_mnu_Click();
  EXPECT_FALSE(desk_.mnAna().enabled());
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  EXPECT_FALSE(window_->isOpen());
  review();
  form_->Mn_mnu_Click();
  EXPECT_TRUE(desk_.mnAna().enabled());
}

// The move table, the graph and the board have to agree on one review position, whether the change
// comes from the table, from a step on the board or from a click on the graph.
TEST_F(AnalysisWindowTest, ChoosingAMoveStepsTheReviewThereAndMarksTheBestCell) {
  start();
  review();
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  ASSERT_TRUE(window_->isOpen());
  EXPECT_TRUE(window_->analysing());
  waitForAnalysis();
  ASSERT_TRUE(window_->finished());
  ASSERT_EQ(window_->moves().size(), 86u);
  EXPECT_EQ(window_->moveTable()->rowCount(), 86);
  // One point for each position: the start and the one after each of the 86 moves.
  EXPECT_EQ(window_->graph()->points().size(), 87u);
  EXPECT_EQ(window_->progressBar()->value(), window_->progressBar()->maximum());
  EXPECT_NE(window_->totalsText().indexOf(QStringLiteral("Ann")), -1);

  // A move where the best cell is not the one played.
  int row = -1;
  for (int i = 30; i < 86 && row < 0; ++i) {
    const auto& m = window_->moves()[static_cast<std::size_t>(i)];
    // The best cell has to differ from the played one, so that the next step puts no new disc
    // there and the pixel compared below can show the mark going. If no row fits, row stays -1 and
    // the assertion stops the test.
    if (m.bestCell.x != 0 && !(m.bestCell == m.cell)) row = i;
  }
  ASSERT_GE(row, 0);
  const CellPos best = window_->moves()[static_cast<std::size_t>(row)].bestCell;
  const int px = BoardPixels::DiscLeft(best.x) + 10;
  const int py = BoardPixels::DiscTop(best.y) + 12;
  // Row n stands for the position before move n: choosing row 30 shows the board after moves 0 to
  // 29, which is what BoardAfter(30) replays.
  window_->moveTable()->setCurrentCell(row, 0);

  EXPECT_EQ(s().ReviewPos, row);
  const MatchState expected = BoardAfter(row);
  EXPECT_EQ(s().Board, expected.Board);
  EXPECT_EQ(s().Discs, expected.Discs);
  EXPECT_EQ(s().Turn, expected.Turn);
  EXPECT_EQ(desk_.ports().lblState[StateLabel::Count(0)]->caption(),
            std::to_string(expected.Discs[0]));
  EXPECT_EQ(window_->graph()->marked(), row);
  // Read now, while the mark is drawn, to be compared with the same pixel after the step.
  const QRgb marked = screenPixel(px, py);

  // The next step replays the move and the window follows; the mark goes.
  form_->Form_MouseDown(MouseButton::Left, 0, 100, 100);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board; }, 5000));
  EXPECT_EQ(s().ReviewPos, row + 1);
  EXPECT_EQ(window_->graph()->marked(), row + 1);
  EXPECT_EQ(window_->moveTable()->currentRow(), row + 1);
  const QRgb after = screenPixel(px, py);
  EXPECT_NE(marked, after);

  // A point on the graph: the position nearest the click.
  AdvantageGraph& graph = *window_->graph();
  // The size is set before xOf is asked, so that the click is worked out for the graph as it then
  // stands.
  graph.resize(400, 200);
  const QPointF at(graph.xOf(10), 50);
  QMouseEvent press(QEvent::MouseButtonPress, at, graph.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the click before it returns, so the position can be checked at once.
  QCoreApplication::sendEvent(&graph, &press);
  EXPECT_EQ(s().ReviewPos, 10);
  EXPECT_EQ(s().Board, BoardAfter(10).Board);
}

TEST_F(AnalysisWindowTest, AChoiceDuringAnAnimationWaitsForItsEnd) {
  start();
  review();
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  waitForAnalysis();
  // Step once and, while the flip animates, choose move 20.
  bool chosen = false;
  // Posted before the click, because the loop only runs inside runUntil below. The choice is made
  // only in Mode::Busy, and chosen records that it was; without that flag the test could not tell
  // a missed animation from a choice that was lost.
  loop_.postAt(static_cast<std::uint32_t>(loop_.tickCount()) + 45, [&] {
    if (s().Mode == Mode::Busy) {
      window_->moveTable()->setCurrentCell(20, 0);
      chosen = true;
    }
  });
  form_->Form_MouseDown(MouseButton::Left, 0, 100, 100);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board; }, 5000));
  ASSERT_TRUE(chosen);
  // The step alone would end at position 1, so 20 shows that the waiting choice was carried out
  // after it.
  EXPECT_EQ(s().ReviewPos, 20);
  EXPECT_EQ(s().Board, BoardAfter(20).Board);
}

// Three openings after the first: the same window again, a new window and form on the same
// settings, and a new window whose stored lines do not fit the record. The first two must show a
// finished analysis without running one; the third must run it.
TEST_F(AnalysisWindowTest, AFinishedAnalysisIsKeptAndOpensAtOnce) {
  start();
  review();
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  waitForAnalysis();
  const std::string lines = engine::AnalysisLines(window_->moves());
  EXPECT_EQ(desk_.settings().read("Morvane", "Analysis", "Record", ""), kRecord);
  EXPECT_EQ(desk_.settings().read("Morvane", "Analysis", "Lines", ""), lines);

  window_->close();
  EXPECT_FALSE(window_->isOpen());
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  EXPECT_TRUE(window_->isOpen());
  EXPECT_FALSE(window_->analysing());
  EXPECT_TRUE(window_->finished());

  // Another run of the program: a new window, the kept lines.
  form_.reset();
  // The old form is already gone when its window is replaced. The desk and its settings live on,
  // which is how the kept lines reach the second run.
  window_ = std::make_unique<QtAnalysisWindow>(nullptr, Quick());
  desk_.ports().analysis = window_.get();
  form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
  desk_.attach(*form_);
  form_->Load();
  form_->Mn_mnu_Click();
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  review();
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  EXPECT_FALSE(window_->analysing());
  ASSERT_TRUE(window_->finished());
  EXPECT_EQ(engine::AnalysisLines(window_->moves()), lines);

  // Lines that are not those of the record are analysed again.
  desk_.settings().write("Morvane", "Analysis", "Lines", "1 red FH 2 FH 2 exact\n");
  // The "Record" entry still matches, so ReadKeptAnalysis hands out the single bad line, and it
  // has to be turned down by its content.
  window_->close();
  auto fresh = std::make_unique<QtAnalysisWindow>(nullptr, Quick());
  // The form is kept this time, so its events are moved by hand: taken from the old window first,
  // then given to the new one. After the swap fresh owns the old window until the test ends.
  window_->setEvents(nullptr);
  window_.swap(fresh);
  desk_.ports().analysis = window_.get();
  window_->setEvents(form_.get());
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  EXPECT_TRUE(window_->analysing());
  waitForAnalysis();
  EXPECT_EQ(engine::AnalysisLines(window_->moves()), lines);
}

// At the question whether to keep a match just ended, the window analyses
// that match; kept afterwards, the finished analysis is kept with it.
TEST_F(AnalysisWindowTest, AtTheKeepQuestionTheMatchJustEndedIsAnalysedAndKeptWithIt) {
  start();
  // start() stored a kept match and Load copied it into SavedRecord. Both are emptied, so the
  // record analysed can only come from GameRecord.
  desk_.settings().write("Morvane", "Review", "Score", "");
  s().SavedRecord.clear();
  s().Selected = Role::Server;
  // The state is set directly instead of playing a match: the dialog mode together with AskKeep is
  // the moment at which the question stands.
  s().Mode = Mode::Dialog;
  s().DlgState = Dlg::AskKeep;
  s().GameRecord = kRecord;
  form_->Mn_mnu_Click();
  EXPECT_TRUE(desk_.mnAna().enabled());
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  ASSERT_TRUE(window_->isOpen());
  waitForAnalysis();
  ASSERT_TRUE(window_->finished());
  EXPECT_EQ(window_->moves().size(), 86u);
  // Not kept yet: nothing stored.
  EXPECT_EQ(desk_.settings().read("Morvane", "Analysis", "Record", ""), "");
  // Keeping the match now stores the analysis as well, under the same record text, which is what
  // ReadKeptAnalysis compares later.
  form_->KeepMatch();
  EXPECT_EQ(desk_.settings().read("Morvane", "Review", "Score", ""), kRecord);
  EXPECT_EQ(desk_.settings().read("Morvane", "Analysis", "Record", ""), kRecord);
  EXPECT_EQ(desk_.settings().read("Morvane", "Analysis", "Lines", ""),
            engine::AnalysisLines(window_->moves()));
}

TEST_F(AnalysisWindowTest, ClosingCancelsTheAnalysis) {
  // Proofs from 45 empties would take far longer than any test: only a
  // cancel ends them.
  start(Quick(45));
  review();
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  ASSERT_TRUE(window_->analysing());
  // Waits until the bar has moved, so that the close interrupts work under way and the 0 checked
  // after reopening shows a fresh start, not a bar that never moved.
  while (window_->progressBar()->value() < 2) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  window_->close();
  EXPECT_FALSE(window_->analysing());
  EXPECT_FALSE(window_->finished());
  // Handles what the window's threads may have queued before the close; a late report must not
  // store the cancelled analysis.
  QCoreApplication::processEvents();
  EXPECT_EQ(desk_.settings().read("Morvane", "Analysis", "Record", ""), "");
  // Opened again, it starts again.
  form_->Menu_Click(MenuCommand::Mn_ana, 0);
  EXPECT_TRUE(window_->analysing());
  EXPECT_EQ(window_->progressBar()->value(), 0);
  // Closed a second time so that the test does not end with the long analysis still running.
  window_->close();
  EXPECT_FALSE(window_->analysing());
}

}  // namespace
}  // namespace morvane
