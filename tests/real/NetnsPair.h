#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane {

// Two network namespaces of this test run joined by a veth pair, 10.77.0.1
// in the first and 10.77.0.2 in the second; both are deleted with the
// object. Pairs left behind by a run that was killed are deleted on the next
// construction.
class NetnsPair {
 public:
  static constexpr const char* AddressA = "10.77.0.1";
  static constexpr const char* AddressB = "10.77.0.2";

  // Why pairs cannot be made here (not root, no ip, nft or ss, no right to
  // make namespaces), or nothing.
  static std::optional<std::string> unavailable();

  // Throws std::runtime_error naming the command that failed.
  NetnsPair();
  ~NetnsPair();
  NetnsPair(const NetnsPair&) = delete;
  NetnsPair& operator=(const NetnsPair&) = delete;

  const std::string& a() const { return a_; }
  const std::string& b() const { return b_; }
  // argv run inside namespace ns.
  static std::vector<std::string> inside(const std::string& ns, std::vector<std::string> argv);
  // Drops every packet in and out of namespace ns, from now on.
  void dropAll(const std::string& ns);
  // The output of a shell command run inside namespace ns.
  static std::string capture(const std::string& ns, const std::string& command);

 private:
  static void run(const std::string& command);
  static void removeStale();

  std::string a_;
  std::string b_;
};

}  // namespace morvane
