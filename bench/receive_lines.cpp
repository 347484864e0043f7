// The cost of ProcessReceived on one arrival of many short lines: 256 KiB,
// 1 MiB and 4 MiB of chat, name and unknown lines (4 to 7 bytes each) at a
// program on the menu. Lines are read in place, so the time per line stays
// the same however many arrive at once; a framing that erased each line from
// the front of the buffer would take time growing with the square of the
// arrival.
//
// Usage: receive_lines [runs]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/CpuTime.h"
#include "bench/NumberArgument.h"
#include "form/NullProcedures.h"
#include "game/MatchState.h"
#include "net/Receiver.h"
#include "platform/Ports.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/NullSocket.h"

namespace {

using namespace morvane;

// A connected socket that hands over one prepared arrival.
class OneArrival : public NullSocket {
 public:
  int state() const override { return SocketState::Connected; }
  std::string getData() override { return std::move(text); }
  std::string text;
};

std::string ShortLines(std::size_t bytes) {
  const std::string cycle = std::string("P0:hi\r") + "ID:Bob\r" + "BG:9\r" + "IP:1\r";
  std::string text;
  text.reserve(bytes + cycle.size());
  while (text.size() < bytes) text += cycle;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = morvane::NumberArgument(argc, argv, 1, 1, 1000, 5);
  std::printf("ProcessReceived of one arrival of short lines, best of %d runs (CPU time):\n", runs);
  for (const std::size_t kib : {256u, 1024u, 4096u}) {
    const std::string text = ShortLines(kib * 1024);
    const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\r'));
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
      MatchState s;
      s.Mode = Mode::Menu;
      OneArrival socket;
      socket.text = text;
      FakeShell shell;
      Ports ports;
      ports.tcpSocket = &socket;
      ports.shell = &shell;
      NullProcedures procs;
      Receiver receiver(s, ports, procs);
      const double cpu0 = cpuSeconds();
      receiver.DataArrival();
      best = std::min(best, cpuSeconds() - cpu0);
      if (!s.RecvBuffer.empty()) {
        std::fprintf(stderr, "lines left unread\n");
        return 1;
      }
    }
    std::printf("  %5zu KiB, %8.0f lines: %8.2f ms, %6.1f ns per line, %6.1f MB/s\n", kib, lines,
                best * 1e3, best * 1e9 / lines, text.size() / best / 1e6);
  }
  return 0;
}
