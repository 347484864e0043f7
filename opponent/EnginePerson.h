#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "opponent/ActedState.h"
#include "opponent/OpponentDesk.h"
#include "opponent/OpponentForm.h"
#include "opponent/OpponentOptions.h"
#include "opponent/StopClock.h"

namespace morvane {

// The person at the opponent's window, replaced by the engine: registers
// the name, takes its role, answers every panel (keeps nothing, saves no
// chat, agrees to every rematch) and plays the engine's move on its turn,
// through the window's own pointer events. It acts only from the idle event
// loop, one step at a time.
class EnginePerson {
 public:
  // The window's flip animation: 18 frames of 30 ms. No reply goes out
  // sooner after the peer's move began to be applied; at levels 1 to 4 the
  // options' pause comes on top.
  static constexpr std::uint32_t kReplyDelayMs = 18 * 30;

  EnginePerson(OpponentForm& form, OpponentDesk& desk, const OpponentOptions& options);

  // Looks for something to do soon.
  void poke();
  // SIGINT or SIGTERM: "DC" if a match runs, then done.
  void stop();
  // Runs once with the exit status: 0 done, 1 refused, 2 no connection.
  void setOnDone(std::function<void(int)> onDone) { onDone_ = std::move(onDone); }

 private:
  void step();
  void onMenu();
  void onPanel();
  void onBoard();
  void play(CellPos cell);
  void key(int keyCode);
  void finish(int code, const std::string& message);
  // Each time it listens: the port printed, and kept for the next peers.
  void announce();
  // Once per state: an action is not repeated while nothing changes.
  bool fresh();

  OpponentForm& form_;
  OpponentDesk& desk_;
  const OpponentOptions& o_;
  // Made for a match on its first turn and dropped after it.
  std::unique_ptr<engine::Engine> engine_;
  engine::SearchLimits limits_;
  StopClock clock_;
  std::mt19937_64 seeds_;
  bool pokeQueued_ = false;
  bool done_ = false;
  bool stopping_ = false;
  bool registered_ = false;
  bool connectedOnce_ = false;
  bool announced_ = false;
  int matches_ = 0;
  bool wasPlaying_ = false;
  std::optional<ActedState> acted_;
  // The move found for the turn turnKey_, waiting for its due time.
  std::int64_t turnKey_ = -1;
  CellPos chosen_;
  bool delayArmed_ = false;
  std::function<void(int)> onDone_;
};

}  // namespace morvane
