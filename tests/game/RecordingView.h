/*
 * Stands in for the screen in the rules tests, so that a test can compare the exact order of
 * drawing calls with an expected list. The rules call the overrides while they change the match,
 * and the lines that quote the match read it through s_ at that moment, so later changes do not
 * alter them. The state must outlive the view.
 */
#pragma once

#include <string>
#include <vector>

#include "game/BoardView.h"
#include "game/MatchState.h"

namespace morvane {

// A board view that writes every call, with what the rules had done to the
// state at that moment, into a list of lines.
class RecordingView : public BoardView {
 public:
  explicit RecordingView(const MatchState& s) : s_(s) {}

  std::vector<std::string> calls;
  // A test switches this on by hand; stopAutoForward() switches it off again.
  bool autoForwardOn = false;

  void openBoard() override { add("openBoard"); }
  void setDiscCounts(int red, int blue) override {
    add("setDiscCounts " + std::to_string(red) + " " + std::to_string(blue));
  }
  void setUpReview() override { add("setUpReview turn=" + std::to_string(s_.Turn)); }
  void setUpMatch() override { add("setUpMatch"); }
  void eraseMarker(int p) override {
    add("eraseMarker " + std::to_string(p) + " record=" + s_.GameRecord);
  }
  void drawNewDisc(int x, int y, int p) override {
    add("drawNewDisc " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(p) +
        " cell=" + std::to_string(s_.Board[x][y]) + " discs=" + discs());
  }
  void redrawEmptyCell(int x, int y) override {
    add("redrawEmptyCell " + std::to_string(x) + " " + std::to_string(y) +
        " cell=" + std::to_string(s_.Board[x][y]));
  }
  void playFlip(int p, const std::vector<CellPos>& cells) override {
    std::string list;
    for (const CellPos c : cells) list += Cells::Text(c);
    add("playFlip " + std::to_string(p) + " " + list + " discs=" + discs());
  }
  void showPass(int p) override {
    add("showPass " + std::to_string(p) + " record=" + s_.GameRecord);
  }
  void showGameSet(const std::string& result) override {
    add("showGameSet " + result + " record=" + s_.GameRecord);
  }
  void showFinished() override { add("showFinished"); }
  // A question and not a drawing step, so it leaves no line in calls.
  bool autoForward() const override { return autoForwardOn; }
  void stopAutoForward() override {
    autoForwardOn = false;
    add("stopAutoForward");
  }

 private:
  void add(std::string line) { calls.push_back(std::move(line)); }
  // Red's count comes first: 3/4 is three red discs and four blue.
  std::string discs() const {
    return std::to_string(s_.Discs[0]) + "/" + std::to_string(s_.Discs[1]);
  }
  const MatchState& s_;
};

}  // namespace morvane
