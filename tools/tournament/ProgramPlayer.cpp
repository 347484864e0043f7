/*
 * Runs another program as a child process and talks to it over two pipes, one line out and one
 * line back per request. The constructor starts the child and sends "game", choose sends "move"
 * with the position, and the destructor closes the pipes and waits for the child. When an exchange
 * fails, choose answers with a pass.
 */
#include "tools/tournament/ProgramPlayer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tools/tournament/Seeds.h"

namespace morvane::tournament {

ProgramPlayer::ProgramPlayer(const std::string& path, int level, int moveMs,
                             std::size_t tableBytes, std::uint64_t seed)
    : level_(level), moveMs_(moveMs), seed_(seed) {
  // A program that has ended makes writes fail instead of ending this one.
  std::signal(SIGPIPE, SIG_IGN);
  int down[2], up[2];
  // O_CLOEXEC keeps children started for other games from inheriting these ends; a stray copy of
  // the write end would hide the end of input from this child. The copies that dup2 makes on 0 and
  // 1 stay open across exec.
  if (pipe2(down, O_CLOEXEC) != 0) return;
  if (pipe2(up, O_CLOEXEC) != 0) {
    close(down[0]);
    close(down[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(down[0], 0);
    dup2(up[1], 1);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // If the parent kept up[1] open, it would see no end of file when the child dies.
  close(down[0]);
  close(up[1]);
  if (pid_ < 0) {
    close(down[1]);
    close(up[0]);
    return;
  }
  to_ = fdopen(down[1], "w");
  from_ = fdopen(up[0], "r");
  std::string answer;
  if (!ask("game " + std::to_string(std::max<std::size_t>(tableBytes >> 20, 1)), answer) ||
      answer != "ok") {
    moveMs_ = -1;  // every answer a pass from here on
  }
}

ProgramPlayer::~ProgramPlayer() {
  if (to_) std::fclose(to_);  // end of input: the program ends
  if (from_) std::fclose(from_);
  if (pid_ > 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

bool ProgramPlayer::ask(const std::string& request, std::string& answer) {
  if (!to_ || !from_) return false;
  // Without the flush the request could sit in the buffer while fgets waits for its answer.
  if (std::fputs((request + "\n").c_str(), to_) < 0 || std::fflush(to_) != 0) return false;
  char line[64];
  if (!std::fgets(line, sizeof line, from_)) return false;
  answer = line;
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  return true;
}

CellPos ProgramPlayer::choose(const MatchState& s) {
  if (moveMs_ < 0) return {0, 0};
  std::string state;
  state += static_cast<char>('0' + (s.Turn == 1));
  state += s.LastWasPass ? '1' : '0';
  for (const CellPos& c : Cells::All) {
    const std::int16_t v = s.Board[c.x][c.y];
    state += v == Cell::Red ? 'r' : v == Cell::Blue ? 'b' : v == Cell::Neutral ? 'n' : '.';
  }
  std::string answer;
  const std::uint64_t seed = Mix(seed_ + moves_++);
  if (!ask("move " + std::to_string(level_) + " " + std::to_string(moveMs_) + " " +
               std::to_string(seed) + " " + state,
           answer)) {
    return {0, 0};
  }
  const std::optional<CellPos> cell = Cells::Parse(answer);
  return cell ? *cell : CellPos{0, 0};
}

}  // namespace morvane::tournament
