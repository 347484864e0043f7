// Browses the games announced on the local network through the system's
// Avahi daemon and prints one line per event on stdout:
//   found <TAB> name <TAB> address <TAB> port <TAB> version
//   lost <TAB> name
// With --announce NAME it announces a game at MatchPort as well. It runs
// until it is killed. With --local-ip it prints "local-ip <TAB> address",
// the machine's own address as the client's "IP:" line carries it, and ends.

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/DiscoveryEvents.h"
#include "platform/Socket.h"
#include "platform/qt/AvahiDiscovery.h"
#include "platform/qt/QtSocket.h"

namespace {

class Printer : public morvane::DiscoveryEvents {
 public:
  void discovery_HostFound(const morvane::FoundHost& host) override {
    names_[host.key] = host.name;
    std::printf("found\t%s\t%s\t%d\t%s\n", host.name.c_str(), host.address.c_str(), host.port,
                host.version.c_str());
    std::fflush(stdout);
  }
  void discovery_HostLost(const std::string& key) override {
    std::printf("lost\t%s\n", names_[key].c_str());
    std::fflush(stdout);
  }

 private:
  std::map<std::string, std::string> names_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--local-ip") == 0) {
    std::printf("local-ip\t%s\n", morvane::QtSocket().localIP().c_str());
    return 0;
  }
  morvane::AvahiDiscovery discovery;
  Printer printer;
  discovery.setEvents(&printer);
  if (argc == 3 && std::strcmp(argv[1], "--announce") == 0)
    discovery.announce(argv[2], morvane::MatchPort);
  discovery.startBrowsing();
  std::printf("browsing\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
