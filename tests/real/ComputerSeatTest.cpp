// The window's seat for the computer is private: a program that connects to
// whatever the window listens on, the instant it appears, never gets a
// match, and the computer's own match begins and is played out.

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/ComputerLevel.h"
#include "game/Cells.h"
#include "game/MatchState.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "tests/real/BotArgs.h"
#include "tests/real/BotProcess.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// The process and its children, as far as the system tells.
std::vector<pid_t> ProcessAndChildren(pid_t pid) {
  std::vector<pid_t> pids = {pid};
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = ::opendir(tasks.c_str());
  if (dir == nullptr) return pids;
  while (const dirent* entry = ::readdir(dir)) {
    std::ifstream children(tasks + "/" + entry->d_name + "/children");
    pid_t child = 0;
    while (children >> child) pids.push_back(child);
  }
  ::closedir(dir);
  return pids;
}

// The socket inodes among the process's descriptors.
std::set<std::string> SocketInodes(pid_t pid) {
  std::set<std::string> inodes;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = ::opendir(fds.c_str());
  if (dir == nullptr) return inodes;
  while (const dirent* entry = ::readdir(dir)) {
    char target[128];
    const ssize_t n = ::readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    const std::string text(target, static_cast<std::size_t>(n));
    if (text.rfind("socket:[", 0) == 0) inodes.insert(text.substr(8, text.size() - 9));
  }
  ::closedir(dir);
  return inodes;
}

// Every listening TCP socket of the system, by inode: the kernel's socket
// diagnostics asked for sockets in the listening state only.
std::map<std::string, int> ListeningSockets() {
  std::map<std::string, int> sockets;
  for (const int family : {AF_INET, AF_INET6}) {
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0) continue;
    struct {
      nlmsghdr header;
      inet_diag_req_v2 request;
    } query{};
    query.header.nlmsg_len = sizeof query;
    query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    query.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    query.request.sdiag_family = static_cast<std::uint8_t>(family);
    query.request.sdiag_protocol = IPPROTO_TCP;
    query.request.idiag_states = 1u << 10;  // TCP_LISTEN
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &query, sizeof query, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) < 0) {
      ::close(fd);
      continue;
    }
    alignas(nlmsghdr) char buffer[16384];
    bool done = false;
    while (!done) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, static_cast<unsigned>(n));
           h = NLMSG_NEXT(h, n)) {
        if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
          done = true;
          break;
        }
        const auto* m = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
        sockets[std::to_string(m->idiag_inode)] = ntohs(m->id.idiag_sport);
      }
    }
    ::close(fd);
  }
  return sockets;
}

// The TCP ports that the process or any of its children listens on.
std::set<int> ListeningPorts(pid_t pid) {
  std::set<std::string> inodes;
  for (const pid_t p : ProcessAndChildren(pid)) inodes.merge(SocketInodes(p));
  std::set<int> ports;
  for (const auto& [inode, port] : ListeningSockets()) {
    if (inodes.count(inode) > 0) ports.insert(port);
  }
  return ports;
}

// Watches the window for a listening socket and connects to each one the
// moment it is seen, saying it is a player who wants a match.
class Intruder {
 public:
  explicit Intruder(pid_t window) : thread_([this, window] { run(window); }) {}
  ~Intruder() { stop(); }
  Intruder(const Intruder&) = delete;
  Intruder& operator=(const Intruder&) = delete;

  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int listenersSeen() const { return listenersSeen_; }
  std::string heard() {
    std::lock_guard<std::mutex> lock(mutex_);
    return heard_;
  }

 private:
  void run(pid_t window) {
    std::set<int> seen;
    std::vector<int> connections;
    // Bounded: a run that the test never stops ends on its own.
    for (int round = 0; !stop_ && round < 600000; ++round) {
      for (const int port : ListeningPorts(window)) {
        if (!seen.insert(port).second) continue;
        ++listenersSeen_;
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
          const std::string hello = "ID:Intrude\rIP:127.0.0.9\r";
          if (::write(fd, hello.data(), hello.size()) < 0) {
            // Whatever it hears is still read below.
          }
          ::fcntl(fd, F_SETFL, O_NONBLOCK);
          connections.push_back(fd);
        } else if (fd >= 0) {
          ::close(fd);
        }
      }
      for (const int fd : connections) {
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
          std::lock_guard<std::mutex> lock(mutex_);
          heard_.append(buffer, static_cast<std::size_t>(n));
        }
      }
      // Far shorter than a program takes to start and connect.
      std::this_thread::sleep_for(1ms);
    }
    for (const int fd : connections) ::close(fd);
  }

  std::atomic<bool> stop_{false};
  std::atomic<int> listenersSeen_{0};
  std::mutex mutex_;
  std::string heard_;
  std::thread thread_;
};

// The moves of player in the bot's lines, each checked with the rules from
// the start; the first fault, empty when there is none.
std::string CheckMoves(const BotProcess& bot, int player, int& playerMoves) {
  const std::regex moveLine("^moved (\\S\\S) player=([01])");
  MatchState s;
  NullBoardView view;
  bool started = false;
  playerMoves = 0;
  for (const auto& line : bot.lines()) {
    std::smatch m;
    if (!std::regex_search(line.text, m, moveLine)) continue;
    const int p = std::stoi(m[2].str());
    if (!started) {
      s.Selected = Role::Review;
      Rules::SetUpBoard(s);
      s.Turn = static_cast<std::int16_t>(p);
      started = true;
    }
    if (p != s.Turn) return "move " + m[1].str() + " out of turn";
    if (!Rules::IsLegalMove(s, m[1].str())) return "illegal move " + m[1].str();
    const auto cell = Cells::Parse(m[1].str());
    if (!cell) return "unreadable move " + m[1].str();
    Rules::ApplyMove(s, view, cell->x, cell->y, p);
    s.Turn = static_cast<std::int16_t>(1 - p);
    if (p == player) ++playerMoves;
  }
  return "";
}

TEST(ComputerSeat, AnIntruderRacingTheOpponentNeverGetsAMatchAndTheComputersMatchIsPlayed) {
  {
    // The watch sees a listener where there is one.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length), 0);
    EXPECT_EQ(ListeningPorts(::getpid()).count(ntohs(a.sin_port)), 1u);
    ::close(fd);
  }

  BotProcess window({BotArgs::program(), "--computer", MORVANE_OPPONENT, "--name", "Ann",
                     "--fast-frames", "--matches", "1"});
  Intruder intruder(window.pid());
  ASSERT_TRUE(window.waitFor(std::regex("^match 1$"), 60s));
  // The computer, under the name of the level the window starts it at.
  const std::string computer = LevelNamed(3).name;
  ASSERT_TRUE(window.waitFor(std::regex("^peer " + computer + "$"), 10s));
  // The computer plays blue to the end of the match.
  EXPECT_EQ(window.wait(300s), 0);
  EXPECT_TRUE(window.waitFor(std::regex("^done matches=1$"), 0s));
  intruder.stop();
  EXPECT_EQ(intruder.listenersSeen(), 0);
  EXPECT_EQ(intruder.heard().find("BG:"), std::string::npos) << intruder.heard();
  int computerMoves = 0;
  EXPECT_EQ(CheckMoves(window, 1, computerMoves), "");
  EXPECT_GT(computerMoves, 10);
}

// Playing blue the window is the client on its end of the pair and the
// program serves its own: still nothing listens, and the match is played.
TEST(ComputerSeat, PlayingBlueTheProgramServesItsEndAndTheMatchIsPlayed) {
  BotProcess window({BotArgs::program(), "--computer", MORVANE_OPPONENT, "--blue", "--name",
                     "Ann", "--fast-frames", "--matches", "1"});
  Intruder intruder(window.pid());
  ASSERT_TRUE(window.waitFor(std::regex("^match 1$"), 60s));
  const std::string computer = LevelNamed(3).name;
  ASSERT_TRUE(window.waitFor(std::regex("^peer " + computer + "$"), 10s));
  // The computer plays red to the end of the match.
  EXPECT_EQ(window.wait(300s), 0);
  EXPECT_TRUE(window.waitFor(std::regex("^done matches=1$"), 0s));
  intruder.stop();
  EXPECT_EQ(intruder.listenersSeen(), 0);
  int computerMoves = 0;
  EXPECT_EQ(CheckMoves(window, 0, computerMoves), "");
  EXPECT_GT(computerMoves, 10);
}

}  // namespace
}  // namespace morvane
