/*
 * Announces a game as an Avahi service and browses for those of others, over one client made on
 * first use. announce() and startBrowsing() record what is wanted; the work starts once the client
 * reports that it is running, and is taken up again after a failure replaces the client. Each
 * service seen gets a resolver per interface and protocol; report() merges these sightings into
 * one host with its best address. Events reach the listener through Qt's event loop, not from
 * inside Avahi's callbacks.
 */
#include "platform/qt/AvahiDiscovery.h"

#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>
#include <net/if.h>

#include <QMetaObject>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "morvane/Project.h"
#include "platform/DiscoveryEvents.h"

namespace morvane {

namespace {

// The most attempts at an alternative name before the announcement gives up.
constexpr int kNameAttempts = 12;

std::string text(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

// Avahi counts the name up: "Ann" gives "Ann #2", and that gives "Ann #3". The string it returns
// is the caller's to release with avahi_free().
std::string alternative(const std::string& name) {
  char* next = avahi_alternative_service_name(name.c_str());
  std::string result = text(next);
  avahi_free(next);
  return result;
}

// IPv4 first, then IPv6 that reaches beyond the link, then link-local.
int rank(const std::string& address) {
  if (address.find(':') == std::string::npos) return 0;
  return address.rfind("fe80:", 0) == 0 ? 2 : 1;
}

// Returns an empty string when there is no address or it can't be written out. A link-local
// address gets its interface appended, as in "fe80::1%eth0", since it can't be reached without
// knowing the link.
std::string addressText(const AvahiAddress* a, AvahiIfIndex interface) {
  char buffer[AVAHI_ADDRESS_STR_MAX] = {};
  if (a == nullptr || avahi_address_snprint(buffer, sizeof buffer, a) == nullptr) return {};
  std::string address(buffer);
  if (a->proto == AVAHI_PROTO_INET6 && rank(address) == 2) {
    // A link-local address names its link.
    char name[IF_NAMESIZE] = {};
    if (interface >= 0 && if_indextoname(static_cast<unsigned>(interface), name) != nullptr) {
      address += "%" + std::string(name);
    }
  }
  return address;
}

// Empty when the service has no "version" entry or the entry has no value. Avahi allocates both
// halves of the pair, so both are freed.
std::string versionOf(AvahiStringList* txt) {
  AvahiStringList* entry = avahi_string_list_find(txt, "version");
  if (entry == nullptr) return {};
  char* key = nullptr;
  char* value = nullptr;
  std::string version;
  if (avahi_string_list_get_pair(entry, &key, &value, nullptr) == 0) version = text(value);
  avahi_free(key);
  avahi_free(value);
  return version;
}

}  // namespace

AvahiDiscovery::AvahiDiscovery() = default;

AvahiDiscovery::~AvahiDiscovery() {
  events_ = nullptr;
  // Frees the entry group, the browser and the resolvers with it: the
  // announcement is withdrawn.
  if (client_ != nullptr) avahi_client_free(client_);
}

// Told once per object, so a daemon that stays away or keeps failing doesn't fill stderr.
void AvahiDiscovery::offOnce(const std::string& why) {
  if (toldOff_) return;
  toldOff_ = true;
  std::fprintf(stderr, "Discovery of games on the local network is off: %s\n", why.c_str());
}

// True means that a client exists, not that the daemon answers: with AVAHI_CLIENT_NO_FAIL the
// client is made without a daemon and waits for one. Callers therefore look at running_ as well.
bool AvahiDiscovery::ensureClient() {
  if (client_ != nullptr) return true;
  int error = 0;
  // The callback may run before avahi_client_new returns; it takes the
  // client from its argument.
  AvahiClient* client =
      avahi_client_new(poll_.api(), AVAHI_CLIENT_NO_FAIL, &AvahiDiscovery::onClient, this, &error);
  if (client == nullptr) {
    offOnce(avahi_strerror(error));
    return false;
  }
  client_ = client;
  return true;
}

void AvahiDiscovery::onClient(AvahiClient* client, AvahiClientState state, void* self) {
  static_cast<AvahiDiscovery*>(self)->clientState(client, state);
}

void AvahiDiscovery::clientState(AvahiClient* client, AvahiClientState state) {
  if (client_ == nullptr) client_ = client;
  switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
      running_ = true;
      if (announcing_) register_();
      if (browsing_ && browser_ == nullptr) openBrowser();
      break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
      // The host's own name is being settled: the service waits for it.
      if (group_ != nullptr) avahi_entry_group_reset(group_);
      // The reset emptied the group; register_() fills it again when the client returns to the
      // running state.
      registered_ = false;
      break;
    case AVAHI_CLIENT_CONNECTING:
      running_ = false;
      offOnce("the Avahi daemon is not running");
      break;
    case AVAHI_CLIENT_FAILURE:
      running_ = false;
      // Not from inside the client's own callback.
      QTimer::singleShot(0, this, [this] { restart(); });
      break;
  }
}

// Replaces a failed client. The losses are raised first, while reported_ still names the hosts;
// the new browser then finds from scratch those that are still there.
void AvahiDiscovery::restart() {
  if (client_ == nullptr || running_) return;
  for (const auto& [key, host] : reported_) raise(host, false);
  reported_.clear();
  seen_.clear();
  // Only forgotten, not freed: avahi_client_free() below frees the group, the browser and the
  // resolvers, so freeing them here too would be a double free.
  group_ = nullptr;
  browser_ = nullptr;
  registered_ = false;
  avahi_client_free(client_);
  client_ = nullptr;
  if (announcing_ || browsing_) ensureClient();
}

// May be called again with another name or port: the reset takes back the earlier entry. While the
// daemon is not running only the wish is kept, and clientState() registers it later.
void AvahiDiscovery::announce(const std::string& name, int port) {
  announcing_ = true;
  wantedName_ = name;
  name_ = name;
  port_ = port;
  if (!ensureClient()) return;
  if (group_ != nullptr) avahi_entry_group_reset(group_);
  registered_ = false;
  if (running_) register_();
}

void AvahiDiscovery::register_() {
  if (!running_ || client_ == nullptr || !announcing_) return;
  if (group_ == nullptr) {
    group_ = avahi_entry_group_new(client_, &AvahiDiscovery::onGroup, this);
    if (group_ == nullptr) return;
  }
  const std::string version = std::string("version=") + kVersion;
  // Only a collision leads to another attempt. From "Ann" the twelve attempts are "Ann", then "Ann
  // #2" up to "Ann #12"; if all are taken, nothing is committed.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const int result = avahi_entry_group_add_service(
        group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, static_cast<AvahiPublishFlags>(0),
        name_.c_str(), kServiceType, nullptr, nullptr, static_cast<std::uint16_t>(port_),
        version.c_str(), nullptr);
    if (result == AVAHI_ERR_COLLISION) {
      // Taken by a service of this machine.
      name_ = alternative(name_);
      continue;
    }
    if (result < 0) return;
    // The service is published from here on, but registered_ waits for onGroup() to hear that the
    // name holds on the network.
    avahi_entry_group_commit(group_);
    return;
  }
}

void AvahiDiscovery::onGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self) {
  auto* d = static_cast<AvahiDiscovery*>(self);
  // The callback may run before avahi_entry_group_new() has returned and set group_.
  if (d->group_ == nullptr) d->group_ = group;
  switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
      d->registered_ = true;
      break;
    case AVAHI_ENTRY_GROUP_COLLISION:
      // Taken on the network: the usual alternative, "Ann #2".
      d->registered_ = false;
      d->name_ = alternative(d->name_);
      avahi_entry_group_reset(group);
      d->register_();
      break;
    case AVAHI_ENTRY_GROUP_FAILURE:
      d->registered_ = false;
      break;
    case AVAHI_ENTRY_GROUP_UNCOMMITED:
    case AVAHI_ENTRY_GROUP_REGISTERING:
      break;
  }
}

// The client is kept, as browsing may still use it.
void AvahiDiscovery::withdraw() {
  announcing_ = false;
  dropGroup();
}

void AvahiDiscovery::dropGroup() {
  if (group_ != nullptr) avahi_entry_group_free(group_);
  group_ = nullptr;
  registered_ = false;
}

// The name may differ from the one asked for, and is empty until the network has accepted it.
std::string AvahiDiscovery::announcedName() const { return registered_ ? name_ : std::string(); }

void AvahiDiscovery::startBrowsing() {
  if (browsing_) return;
  browsing_ = true;
  if (ensureClient() && running_) openBrowser();
}

void AvahiDiscovery::stopBrowsing() {
  if (!browsing_) return;
  browsing_ = false;
  // Events already queued carry the older number, so raise() drops them on delivery.
  ++generation_;
  dropBrowser();
}

void AvahiDiscovery::openBrowser() {
  browser_ =
      avahi_service_browser_new(client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, kServiceType, nullptr,
                                static_cast<AvahiLookupFlags>(0), &AvahiDiscovery::onBrowse, this);
}

// Raises no losses for the hosts it forgets. The resolvers are freed before seen_ is cleared, as
// their pointers are kept only there.
void AvahiDiscovery::dropBrowser() {
  for (auto& [sighting, s] : seen_) {
    if (s.resolver != nullptr) avahi_service_resolver_free(s.resolver);
  }
  seen_.clear();
  reported_.clear();
  if (browser_ != nullptr) avahi_service_browser_free(browser_);
  browser_ = nullptr;
}

void AvahiDiscovery::onBrowse(AvahiServiceBrowser* /*browser*/, AvahiIfIndex interface,
                              AvahiProtocol protocol, AvahiBrowserEvent event, const char* name,
                              const char* /*type*/, const char* domain,
                              AvahiLookupResultFlags /*flags*/, void* self) {
  auto* d = static_cast<AvahiDiscovery*>(self);
  if (event == AVAHI_BROWSER_NEW) {
    d->seen(interface, protocol, text(name), text(domain));
  } else if (event == AVAHI_BROWSER_REMOVE) {
    d->gone(interface, protocol, text(name), text(domain));
  }
}

void AvahiDiscovery::seen(int interface, int protocol, const std::string& name,
                          const std::string& domain) {
  const Sighting key{interface, protocol, name, domain};
  // One resolver per sighting: the same service on another interface or protocol is a sighting of
  // its own.
  if (seen_.count(key) != 0 || client_ == nullptr) return;
  Seen& s = seen_[key];
  // The address of the protocol it was seen on: a host seen over IPv4 gives
  // its IPv4 address, though it may publish IPv6 addresses there too.
  s.resolver = avahi_service_resolver_new(
      client_, interface, protocol, name.c_str(), kServiceType, domain.c_str(), protocol,
      static_cast<AvahiLookupFlags>(0), &AvahiDiscovery::onResolve, this);
}

void AvahiDiscovery::gone(int interface, int protocol, const std::string& name,
                          const std::string& domain) {
  const auto it = seen_.find(Sighting{interface, protocol, name, domain});
  if (it == seen_.end()) return;
  if (it->second.resolver != nullptr) avahi_service_resolver_free(it->second.resolver);
  seen_.erase(it);
  // The host is lost only if no other resolved sighting of it remains.
  report(name, domain);
}

void AvahiDiscovery::onResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface,
                               AvahiProtocol protocol, AvahiResolverEvent event, const char* name,
                               const char* /*type*/, const char* domain, const char* /*hostName*/,
                               const AvahiAddress* address, std::uint16_t port,
                               AvahiStringList* txt, AvahiLookupResultFlags /*flags*/, void* self) {
  auto* d = static_cast<AvahiDiscovery*>(self);
  const auto it = d->seen_.find(Sighting{interface, protocol, text(name), text(domain)});
  // Ignores an answer for a sighting that is gone or that now belongs to another resolver.
  if (it == d->seen_.end() || it->second.resolver != resolver) return;
  if (event != AVAHI_RESOLVER_FOUND) {
    // The entry stays unresolved until it is seen again.
    it->second.resolved = false;
    d->report(text(name), text(domain));
    return;
  }
  const std::string where = addressText(address, interface);
  if (where.empty()) return;
  d->resolved(interface, protocol, text(name), text(domain), where, port, versionOf(txt));
}

void AvahiDiscovery::resolved(int interface, int protocol, const std::string& name,
                              const std::string& domain, const std::string& address, int port,
                              const std::string& version) {
  Seen& s = seen_[Sighting{interface, protocol, name, domain}];
  s.resolved = true;
  s.address = address;
  s.port = port;
  s.version = version;
  report(name, domain);
}

// Picks the lowest rank among the resolved sightings of one service; on a tie the first one met
// stays. If a host is known by IPv4 (0) and link-local IPv6 (2), IPv4 is reported; when that
// sighting goes, the host is raised as found again with the IPv6 address, and as lost only when
// that goes too.
void AvahiDiscovery::report(const std::string& name, const std::string& domain) {
  const std::string key = name + "\n" + domain;
  const Seen* best = nullptr;
  for (const auto& [sighting, s] : seen_) {
    if (std::get<2>(sighting) != name || std::get<3>(sighting) != domain || !s.resolved) continue;
    if (best == nullptr || rank(s.address) < rank(best->address)) best = &s;
  }
  const auto was = reported_.find(key);
  if (best == nullptr) {
    if (was == reported_.end()) return;
    // Copied because erase() destroys the entry it comes from.
    const FoundHost host = was->second;
    reported_.erase(was);
    raise(host, false);
    return;
  }
  const FoundHost host{key, name, best->address, best->port, best->version};
  // A sighting that changes nothing in the reported host raises no event.
  if (was != reported_.end() && was->second == host) return;
  reported_[key] = host;
  raise(host, true);
}

// Queued, so a listener can call back into this object without running inside an Avahi callback.
// The generation is taken now but compared on delivery, as is events_; the call is dropped if
// browsing has stopped in between.
void AvahiDiscovery::raise(FoundHost host, bool found) {
  QMetaObject::invokeMethod(
      this,
      [this, gen = generation_, host = std::move(host), found] {
        if (gen != generation_ || events_ == nullptr) return;
        if (found) {
          events_->discovery_HostFound(host);
        } else {
          events_->discovery_HostLost(host.key);
        }
      },
      Qt::QueuedConnection);
}

}  // namespace morvane
