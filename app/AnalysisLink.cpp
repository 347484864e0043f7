/*
 * Connects the analysis window with the replay on the board. Open() fixes record_, and choices or
 * replay steps count only while the saved record still equals it. A choice passes through
 * MoveChosen(), which sets the replay, draws the board and reports the position back to the
 * window; during an animation it waits in pending_ for RunPending().
 */
#include "app/AnalysisLink.h"

#include "game/Rules.h"

namespace morvane {

AnalysisLink::AnalysisLink(MatchState& s, Ports& ports, SettingsStore& store, BoardScreen& board)
    : s_(s), p_(ports), store_(store), board_(board) {}

bool AnalysisLink::Reviewing() const {
  return s_.Selected == Role::Review && s_.DlgState == Dlg::Playing &&
         (s_.Mode == Mode::Board || s_.Mode == Mode::Busy);
}

bool AnalysisLink::CanOpen() const {
  if (p_.analysis == nullptr) return false;
  if (Reviewing()) return !s_.SavedRecord.empty();
  return s_.DlgState == Dlg::AskKeep && s_.GameRecord.size() > 1;
}

void AnalysisLink::Open() {
  if (!CanOpen()) return;
  const bool reviewing = Reviewing();
  record_ = reviewing ? s_.SavedRecord : s_.GameRecord;
  std::string kept = store_.ReadKeptAnalysis(record_);
  // An analysis finished earlier but not stored, as for a match not yet kept, is still at hand
  // here.
  if (kept.empty() && finishedRecord_ == record_) kept = finishedLines_;
  p_.analysis->open(record_, p_.lblState[StateLabel::Name(RedPlayer)]->caption(),
                    p_.lblState[StateLabel::Name(BluePlayer)]->caption(), kept);
  // Integer division gives the end of a match just played: a record of 121 characters opens at
  // position 60.
  p_.analysis->showPosition(reviewing ? s_.ReviewPos : static_cast<int>(record_.size() / 2));
}

void AnalysisLink::BeforeReviewStep() {
  if (!marked_) return;
  marked_ = false;
  board_.ShowPosition();
}

void AnalysisLink::ReviewMoved() {
  marked_ = false;
  if (p_.analysis != nullptr && p_.analysis->isOpen() && s_.SavedRecord == record_) {
    p_.analysis->showPosition(s_.ReviewPos);
  }
}

void AnalysisLink::MatchKept() {
  if (!finishedRecord_.empty() && finishedRecord_ == s_.SavedRecord) {
    store_.KeepAnalysis(finishedRecord_, finishedLines_);
  }
}

bool AnalysisLink::RunPending() {
  if (!pending_ || s_.Mode == Mode::Busy) return false;
  const Choice c = *pending_;
  // Cleared before the call, so a choice that MoveChosen() refuses is dropped rather than tried
  // again.
  pending_.reset();
  return MoveChosen(c.moves, c.x, c.y);
}

bool AnalysisLink::MoveChosen(int moves, int bestX, int bestY) {
  if (!Reviewing() || s_.SavedRecord != record_) return false;
  if (s_.Mode == Mode::Busy) {
    // A later choice replaces one still waiting.
    pending_ = Choice{moves, bestX, bestY};
    return false;
  }
  p_.Timer1->setEnabled(false);
  const bool atEnd = Rules::ReviewGoTo(s_, moves);
  board_.ShowPosition();
  if (atEnd && s_.ReviewPos > 0) board_.showFinished();
  if (bestX != 0 && !atEnd) {
    board_.MarkCell(bestX, bestY, s_.Turn);
    marked_ = true;
  } else {
    marked_ = false;
  }
  // Sends the position the replay actually reached, which the window then marks.
  if (p_.analysis != nullptr) p_.analysis->showPosition(s_.ReviewPos);
  return true;
}

void AnalysisLink::Finished(const std::string& record, const std::string& lines) {
  finishedRecord_ = record;
  finishedLines_ = lines;
  if (record == s_.SavedRecord) store_.KeepAnalysis(record, lines);
}

}  // namespace morvane
