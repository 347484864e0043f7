// Move latency between two programs over 127.0.0.1 with the real socket:
// from the moment a program hands its "ST:" line to the socket to the start
// of ApplyMove for that move in the peer program.
//
// Two bot processes (the test build's morvane_bot, one server, one client)
// play rematch after rematch with zero-length animation frames, each
// printing the monotonic time of every move line it sends and of every move
// it applies. The monotonic clock is one for all processes of the machine,
// so the two programs' times can be subtracted.
//
// Usage: move_latency [path/to/morvane_bot] [moves]

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/NumberArgument.h"

namespace {

pid_t spawn(const std::vector<std::string>& argv, const std::string& outPath) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Stamp {
  std::string cell;
  long long ns;
};

// "sent XY t=N" lines, and "moved XY player=P t=N" lines of player p.
std::vector<Stamp> stamps(const std::vector<std::string>& lines, bool sent, int player) {
  const std::regex pattern(sent ? "^sent (\\S\\S) t=([0-9]+)$"
                                : "^moved (\\S\\S) player=" + std::to_string(player) +
                                      " t=([0-9]+)$");
  std::vector<Stamp> out;
  for (const auto& line : lines) {
    std::smatch m;
    if (std::regex_match(line, m, pattern)) out.push_back({m[1].str(), std::stoll(m[2].str())});
  }
  return out;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string bot =
      argc > 1 ? argv[1] : std::string(MORVANE_BINARY_DIR) + "/tests/real/bot/morvane_bot";
  const int wanted = morvane::NumberArgument(argc, argv, 2, 10, 1000000, 1000);
  if (access(bot.c_str(), X_OK) != 0) {
    std::fprintf(stderr,
                 "move_latency: no bot program at %s\n"
                 "(configure with -DMORVANE_TESTS=ON and build the target morvane_bot)\n",
                 bot.c_str());
    return 1;
  }
  char dir[] = "/tmp/morvane-latency-XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  const std::string serverOut = std::string(dir) + "/server.txt";
  const std::string clientOut = std::string(dir) + "/client.txt";
  // A match has about 84 moves; enough matches for the moves wanted.
  const std::string matches = std::to_string(wanted / 80 + 2);

  const pid_t server = spawn({bot, "--server", "--listen", "127.0.0.1", "--port", "0",
                              "--fast-frames", "--matches", matches, "--seed", "5"},
                             serverOut);
  int port = 0;
  for (int i = 0; i < 1000 && port == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const auto& line : readLines(serverOut)) {
      if (line.rfind("listening port=", 0) == 0) port = std::stoi(line.substr(15));
    }
  }
  if (port == 0) {
    std::fprintf(stderr, "move_latency: the server bot did not listen\n");
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    return 1;
  }
  const pid_t client =
      spawn({bot, "--client", "--host", "127.0.0.1", "--port", std::to_string(port),
             "--fast-frames", "--matches", matches, "--seed", "9"},
            clientOut);
  int status = 0;
  waitpid(client, &status, 0);
  waitpid(server, &status, 0);

  const auto serverLines = readLines(serverOut);
  const auto clientLines = readLines(clientOut);
  // (send time, latency) of every paired move, both directions.
  std::vector<std::pair<long long, double>> moves;
  int mismatched = 0;
  // The server plays red (0), the client blue (1).
  for (const auto& [from, to, player] :
       {std::tuple{&serverLines, &clientLines, 0}, std::tuple{&clientLines, &serverLines, 1}}) {
    const auto sends = stamps(*from, true, player);
    const auto applies = stamps(*to, false, player);
    for (std::size_t i = 0; i < std::min(sends.size(), applies.size()); ++i) {
      if (sends[i].cell != applies[i].cell) {
        ++mismatched;
        continue;
      }
      moves.emplace_back(sends[i].ns, static_cast<double>(applies[i].ns - sends[i].ns) / 1000.0);
    }
  }
  unlink(serverOut.c_str());
  unlink(clientOut.c_str());
  rmdir(dir);
  if (moves.size() < 10) {
    std::fprintf(stderr, "move_latency: only %zu moves measured\n", moves.size());
    return 1;
  }
  // The first moves in the order they were played.
  std::sort(moves.begin(), moves.end());
  if (moves.size() > static_cast<std::size_t>(wanted)) moves.resize(wanted);
  std::vector<double> micros;
  for (const auto& m : moves) micros.push_back(m.second);
  std::printf("move latency over 127.0.0.1, send to the peer's ApplyMove, %zu moves:\n",
              micros.size());
  std::printf("  median %.1f us   p90 %.1f us   p99 %.1f us   max %.1f us\n",
              percentile(micros, 0.5), percentile(micros, 0.9), percentile(micros, 0.99),
              *std::max_element(micros.begin(), micros.end()));
  if (mismatched > 0) std::printf("  (%d moves did not pair up)\n", mismatched);
  return 0;
}
