#pragma once

#include <string>

namespace morvane {

class AnalysisEvents;

// The window beside the main one that shows the analysis of a record: the
// advantage over the match and every move with its value, best cell and
// loss. It analyses on threads of its own; the main window stays usable.
class AnalysisWindow {
 public:
  virtual ~AnalysisWindow() = default;

  virtual void setEvents(AnalysisEvents* events) = 0;
  // Shows the window for record with the names of both players. kept: the
  // lines of a finished analysis of this record (as morvane-opponent
  // --analyse prints them), or empty to analyse it now. An analysis of
  // another record still running is cancelled.
  virtual void open(const std::string& record, const std::string& redName,
                    const std::string& blueName, const std::string& kept) = 0;
  // The position the main window shows now: after `moves` moves.
  virtual void showPosition(int moves) = 0;
  // Closes the window; a running analysis is cancelled.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
};

// What the main window hears of the analysis window.
class AnalysisEvents {
 public:
  virtual ~AnalysisEvents() = default;
  // The player chose the move that follows `moves` moves; its best cell is
  // (bestX, bestY), (0, 0) for a pass.
  virtual void analysis_MoveChosen(int moves, int bestX, int bestY) = 0;
  // The analysis of record has finished: its lines, to keep.
  virtual void analysis_Finished(const std::string& record, const std::string& lines) = 0;
};

}  // namespace morvane
