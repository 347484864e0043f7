/*
 * Builds and removes a pair of linked network namespaces by running the ip and nft commands
 * through the shell. Names carry the process id, which lets concurrent runs coexist and lets a
 * later run recognise leftovers whose process is gone. Setup steps go through run(), which throws
 * on failure, while cleanup uses succeeds() and ignores the result. Callers are expected to ask
 * unavailable() first, before a pair exists.
 */
#include "tests/real/NetnsPair.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace morvane {

namespace {

// Shared by the names given out and the pattern in removeStale(), which must keep matching them.
constexpr const char* Prefix = "mvt-";

bool succeeds(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns an empty string when the pipe cannot be opened; the command's exit status is not
// reported.
std::string output(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
  ::pclose(pipe);
  return text;
}

}  // namespace

std::optional<std::string> NetnsPair::unavailable() {
  if (::geteuid() != 0) return "network namespaces need root";
  if (!succeeds("ip -V")) return "the ip command (iproute2) is missing";
  if (!succeeds("nft --version")) return "the nft command (nftables) is missing";
  if (!succeeds("ss -V")) return "the ss command (iproute2) is missing";
  // Root in a container may still lack the right to make namespaces.
  const std::string probe = std::string(Prefix) + std::to_string(::getpid()) + "-a";
  if (!succeeds("ip netns add " + probe)) return "no network namespaces can be made here";
  // The trial name is the one the constructor gives its first namespace, so it must be freed again
  // here.
  succeeds("ip netns del " + probe);
  return std::nullopt;
}

void NetnsPair::run(const std::string& command) {
  if (std::system((command + " 2>&1").c_str()) != 0) {
    throw std::runtime_error("failed: " + command);
  }
}

void NetnsPair::removeStale() {
  const std::string list = output("ip netns list");
  // From a line "mvt-4242-a (id: 0)", group 1 is "mvt-4242-a", the name to delete, and group 2 is
  // "4242", the owner's process id.
  const std::regex entry(std::string("^(") + Prefix + "([0-9]+)-[ab])\\b",
                         std::regex::ECMAScript | std::regex::multiline);
  for (std::sregex_iterator it(list.begin(), list.end(), entry), end; it != end; ++it) {
    const auto pid = static_cast<pid_t>(std::stol((*it)[2].str()));
    // Signal 0 delivers nothing and only tests whether the process exists, so pairs of runs still
    // alive are kept.
    if (pid != ::getpid() && ::kill(pid, 0) != 0) succeeds("ip netns del " + (*it)[1].str());
  }
}

NetnsPair::NetnsPair() {
  removeStale();
  const std::string tag = Prefix + std::to_string(::getpid());
  a_ = tag + "-a";
  b_ = tag + "-b";
  // removeStale() skips this process's own id, so leftovers from an earlier process with the same
  // id are cleared here. Usually there are none and the commands just fail.
  succeeds("ip netns del " + a_);
  succeeds("ip netns del " + b_);
  try {
    run("ip netns add " + a_);
    run("ip netns add " + b_);
    // One command creates both ends and puts veth1 straight into the second namespace.
    run("ip -n " + a_ + " link add veth0 type veth peer name veth1 netns " + b_);
    run("ip -n " + a_ + " addr add " + AddressA + "/24 dev veth0");
    run("ip -n " + b_ + " addr add " + AddressB + "/24 dev veth1");
    for (const auto* ns : {&a_, &b_}) {
      run("ip -n " + *ns + " link set lo up");
    }
    run("ip -n " + a_ + " link set veth0 up");
    run("ip -n " + b_ + " link set veth1 up");
  } catch (...) {
    succeeds("ip netns del " + a_);
    succeeds("ip netns del " + b_);
    throw;
  }
}

NetnsPair::~NetnsPair() {
  // Deleting a namespace takes its end of the veth pair, and so the pair.
  succeeds("ip netns del " + a_);
  succeeds("ip netns del " + b_);
}

std::vector<std::string> NetnsPair::inside(const std::string& ns, std::vector<std::string> argv) {
  std::vector<std::string> all = {"ip", "netns", "exec", ns};
  all.insert(all.end(), argv.begin(), argv.end());
  return all;
}

void NetnsPair::dropAll(const std::string& ns) {
  const std::string nft = "ip netns exec " + ns + " nft ";
  // The inet family covers IPv4 and IPv6 alike. The table must exist before its chains, and the
  // chains before their rules.
  run(nft + "add table inet t");
  run(nft + "add chain inet t in \"{ type filter hook input priority 0; }\"");
  run(nft + "add chain inet t out \"{ type filter hook output priority 0; }\"");
  run(nft + "add rule inet t in drop");
  run(nft + "add rule inet t out drop");
}

std::string NetnsPair::capture(const std::string& ns, const std::string& command) {
  // Error output is discarded, so a command that fails may look like one with nothing to print.
  return output("ip netns exec " + ns + " " + command + " 2>/dev/null");
}

}  // namespace morvane
