#pragma once

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>

#include <QObject>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/Discovery.h"
#include "platform/qt/QtAvahiPoll.h"

namespace morvane {

// Discovery through the system's Avahi daemon (libavahi-client over D-Bus),
// on the Qt event loop. The service type is _morvane._tcp; an announcement
// carries the TXT record version=<the program's version>. The daemon is
// reached when first needed; where it cannot be, one line on stderr says
// that discovery is off and every call does nothing until it appears (the
// client waits for it). A daemon that goes and comes back gets the
// announcement and the browse again. The daemon drops the entries of a
// program that ends, however it ends.
class AvahiDiscovery : public QObject, public Discovery {
  Q_OBJECT

 public:
  static constexpr const char* kServiceType = "_morvane._tcp";

  AvahiDiscovery();
  ~AvahiDiscovery() override;

  void setEvents(DiscoveryEvents* events) override { events_ = events; }
  void announce(const std::string& name, int port) override;
  void withdraw() override;
  void startBrowsing() override;
  void stopBrowsing() override;

  // The name the announcement stands under now (the alternative after a
  // collision); empty while none is registered.
  std::string announcedName() const;

 private:
  // One entry of the browse: a service instance seen on one interface over
  // one protocol.
  using Sighting = std::tuple<int, int, std::string, std::string>;  // if, proto, name, domain
  struct Seen {
    AvahiServiceResolver* resolver = nullptr;
    bool resolved = false;
    std::string address;
    int port = 0;
    std::string version;
  };

  static void onClient(AvahiClient* client, AvahiClientState state, void* self);
  static void onGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self);
  static void onBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface,
                       AvahiProtocol protocol, AvahiBrowserEvent event, const char* name,
                       const char* type, const char* domain, AvahiLookupResultFlags flags,
                       void* self);
  static void onResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface,
                        AvahiProtocol protocol, AvahiResolverEvent event, const char* name,
                        const char* type, const char* domain, const char* hostName,
                        const AvahiAddress* address, std::uint16_t port, AvahiStringList* txt,
                        AvahiLookupResultFlags flags, void* self);

  bool ensureClient();
  void offOnce(const std::string& why);
  void clientState(AvahiClient* client, AvahiClientState state);
  void register_();
  void dropGroup();
  void openBrowser();
  void dropBrowser();
  void seen(int interface, int protocol, const std::string& name, const std::string& domain);
  void gone(int interface, int protocol, const std::string& name, const std::string& domain);
  void resolved(int interface, int protocol, const std::string& name, const std::string& domain,
                const std::string& address, int port, const std::string& version);
  // Reports the host behind name and domain as it now stands, if that
  // changed.
  void report(const std::string& name, const std::string& domain);
  void raise(FoundHost host, bool found);
  void restart();

  QtAvahiPoll poll_;
  AvahiClient* client_ = nullptr;
  AvahiEntryGroup* group_ = nullptr;
  AvahiServiceBrowser* browser_ = nullptr;
  DiscoveryEvents* events_ = nullptr;
  bool toldOff_ = false;
  bool running_ = false;

  bool announcing_ = false;
  std::string wantedName_;
  std::string name_;
  int port_ = 0;
  bool registered_ = false;

  bool browsing_ = false;
  std::map<Sighting, Seen> seen_;
  // What was last reported for each key.
  std::map<std::string, FoundHost> reported_;
  // Bumped when a browse ends: its queued events are dropped.
  std::uint64_t generation_ = 0;
};

}  // namespace morvane
