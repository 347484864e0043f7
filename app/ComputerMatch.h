#pragma once

#include <string>
#include <vector>

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "net/MatchFlow.h"
#include "platform/MenuCommand.h"
#include "platform/Ports.h"
#include "platform/Process.h"
#include "screens/BoardMarks.h"
#include "screens/BoardScreen.h"
#include "store/SettingsStore.h"

namespace morvane {

// A match against the computer: the window makes a connected pair
// (Socket::setPrivateListen) and starts the opponent program beside its own
// with the other end, under the level's name; no other program can reach
// the seat. Playing red, the window serves its end and the program plays
// the client; playing blue, the window is the client on its end and the
// program serves its own (--listen) and draws the starter as told
// (--starter). The match goes straight to the board: the listening and
// connecting panels and the start question are not shown (the person asked
// for this match); playing red the start is answered at once with the
// chosen starter. From the board on the usual flow runs, with
// a computer match's own ways out: Resign, and a rematch that starts a new
// opponent at the level chosen now. The opponent's program ends when the
// window returns to the menu or goes.
class ComputerMatch {
 public:
  static constexpr const char* ProgramName = "morvane-opponent";
  // The heading of the panels of a computer match, instead of the role's.
  static constexpr const char* Heading = "Computer";

  ComputerMatch(MatchState& s, Ports& ports, Procedures& procs, MatchFlow& flow,
                SettingsStore& store, BoardScreen& board, BoardMarks& marks);
  ~ComputerMatch();
  ComputerMatch(const ComputerMatch&) = delete;
  ComputerMatch& operator=(const ComputerMatch&) = delete;

  // Load: the stored level and starter, the levels' names and results.
  void Load();
  // A level item chosen (index 0..4 for levels 1..5): checked and stored;
  // the next match is played at it.
  void ChooseLevel(int index);
  // A starter item chosen (SettingsStore::Starter): checked and stored.
  void ChooseStarter(int index);
  // A colour item chosen (0 red, 1 blue): checked and stored; the next
  // match is played in it.
  void ChooseColour(int index);
  // "Play" chosen: from the menu screen, or from the title screen, which
  // first becomes the menu. Without a registered name the name entry comes
  // first and the match follows its OK.
  void Play();
  // Resign chosen: the match ends as lost.
  void Resign();
  // Take Back chosen: the person's last placement and everything after it
  // are taken back, on the board and in the record, and a new opponent
  // plays on from there (one thinking meanwhile is ended). Also after the
  // match has ended on the board: the match goes on.
  void TakeBack();
  bool CanTakeBack() const;
  // Hint chosen: on the person's turn, the engine's cell for the person is
  // shown for a moment.
  void Hint();

  // Run before every panel; true when the panel is not to be shown (this
  // class has acted instead).
  bool TakesPanel();
  // Run before every answer to a panel; true when this class has handled it.
  bool TakesAnswer(bool answer);
  // Run before the board is started; true when this class has set it up
  // instead (a take-back played on as blue).
  bool TakesStartBoard();
  // Run before the menu is shown: the match against the computer is over.
  void End();
  // Run after the menu has been shown.
  void AfterMenu();
  // Run after every move applied and every board started.
  void AfterMove();

  bool active() const { return active_; }
  // A computer match runs on the board, or has ended there and its
  // after-match questions are up.
  bool onBoard() const;
  // The person's player index in the match (0 red, 1 blue).
  int person() const { return OwnPlayer(s_.Selected); }
  int levelInPlay() const { return levelInPlay_; }

  // The opponent's program ended by itself.
  void ProgramEnded();

  // The menu items of the computer's commands, as the state allows.
  void UpdateItems();

 private:
  // Starts a match: the menu items, the listener, the opponent program.
  void StartSession();
  // The menu as a role choice leaves it: only Play, checked, until the menu
  // screen comes back.
  void leaveTheRoleMenu();
  // The flow's first steps on this side's end of the pair, listening or
  // connecting as the colour plays; true when they stand as they should
  // (false also when a failure has been told).
  bool openOwnEnd(bool blue);
  // The started program's command line: its seat on the pair's other end
  // (end), its level and name, and the record it resumes.
  std::vector<std::string> opponentArguments(bool blue, bool resuming, int end) const;
  // The start question, answered for the person.
  void Accept();
  // The board stands as a take-back set it up: the match goes on.
  void PlayOn();
  // The opponent could not be started or ended before it connected.
  void Fail(const std::string& text);
  std::string CannotStart(const std::string& program) const;
  // The level's item caption: number, names and results.
  void NameLevel(int level);
  void CountResult(int won, int drawn, int lost);

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  MatchFlow& flow_;
  SettingsStore& store_;
  BoardScreen& board_;
  BoardMarks& marks_;
  int level_ = SettingsStore::DefaultLevel;
  int levelInPlay_ = SettingsStore::DefaultLevel;
  int starter_ = SettingsStore::Starter::Random;
  int colour_ = RedPlayer;
  int colourInPlay_ = RedPlayer;
  bool active_ = false;
  bool started_ = false;
  // The match on the board has begun and its result is not yet counted.
  bool counting_ = false;
  // Play waits for the name entry's OK.
  bool afterEntry_ = false;
  // The record that the next opponent plays on from (a take-back).
  std::string resume_;
  // The result last counted, taken back with the match's end.
  LevelResults counted_;
};

}  // namespace morvane
