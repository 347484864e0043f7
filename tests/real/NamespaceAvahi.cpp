/*
 * Runs a private D-Bus system bus and an Avahi daemon in one network namespace, so a test can do
 * service discovery against daemons it controls. Construction makes a temporary folder, writes
 * both configurations into it, then starts the bus and after it Avahi, waiting for each to report
 * that it is up. The bus address ties the parts together: it is written into the bus configuration
 * and passed as an environment variable to every command built by inside(), Avahi's own included.
 * Restarting replaces only Avahi, so programs attached to the bus keep their connection.
 */
#include "tests/real/NamespaceAvahi.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <system_error>

namespace morvane {

namespace {

using namespace std::chrono_literals;

// The shell looks the name up in PATH. The name goes into the command line unquoted, so it must be
// a plain word.
bool present(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::filesystem::path makeFolder() {
  // mkdtemp overwrites the X's in place with a unique suffix, so the pattern has to be a writable
  // string and afterwards holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-avahi-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Ends a daemon of ours: SIGTERM, then SIGKILL if it lingers.
void end(std::unique_ptr<BotProcess>& p) {
  // Null is accepted because a failed construction may get here before either process was started.
  if (!p) return;
  p->signal(SIGTERM);
  if (!p->wait(5s)) p->signal(SIGKILL);
  p.reset();
}

}  // namespace

std::optional<std::string> NamespaceAvahi::unavailable() {
  for (const char* program : {"dbus-daemon", "avahi-daemon", "unshare", "env"}) {
    if (!present(program)) return std::string("the program ") + program + " is missing";
  }
  return std::nullopt;
}

NamespaceAvahi::NamespaceAvahi(const std::string& ns, const std::string& hostName,
                               const std::string& interface)
    : ns_(ns), folder_(makeFolder()) {
  const std::filesystem::path run = folder_ / "run";
  // The folder must exist before startDaemon() runs, as it is the source of the bind mount.
  std::filesystem::create_directories(run);
  const std::string socket = (folder_ / "bus").string();
  busAddress_ = "unix:path=" + socket;
  write(folder_ / "bus.conf",
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>system</type>\n"
        "  <listen>" +
            busAddress_ +
            "</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow user=\"*\"/>\n"
            "    <allow own=\"*\"/>\n"
            "    <allow send_type=\"method_call\"/>\n"
            "    <allow send_type=\"signal\"/>\n"
            "    <allow send_type=\"method_return\"/>\n"
            "    <allow send_type=\"error\"/>\n"
            "    <allow receive_type=\"method_call\"/>\n"
            "    <allow receive_type=\"signal\"/>\n"
            "    <allow receive_type=\"method_return\"/>\n"
            "    <allow receive_type=\"error\"/>\n"
            "  </policy>\n"
            "</busconfig>\n");
  write(folder_ / "avahi.conf",
        "[server]\n"
        "host-name=" +
            hostName +
            "\n"
            "use-ipv4=yes\n"
            "use-ipv6=no\n"
            "allow-interfaces=" +
            interface +
            "\n"
            "enable-dbus=yes\n"
            "ratelimit-interval-usec=1000000\n"
            "ratelimit-burst=1000\n"
            "[wide-area]\n"
            "enable-wide-area=no\n"
            "[publish]\n"
            "publish-workstation=no\n"
            "publish-hinfo=no\n");
  // The destructor does not run for an object whose constructor throws, so the catch block repeats
  // its cleanup.
  try {
    // With --nofork the daemon stays the process that was launched, so a signal reaches it;
    // --print-address yields the "unix:" line awaited next.
    bus_ = std::make_unique<BotProcess>(std::vector<std::string>{
        "ip", "netns", "exec", ns_, "dbus-daemon",
        "--config-file=" + (folder_ / "bus.conf").string(), "--nofork", "--print-address"});
    if (!bus_->waitFor(std::regex("^unix:"), 60s))
      throw std::runtime_error("dbus-daemon did not start");
    startDaemon();
  } catch (...) {
    end(avahi_);
    end(bus_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

void NamespaceAvahi::startDaemon() {
  // The daemon's pid file and socket go to its own /run.
  const std::string script =
      "mount --bind '" + (folder_ / "run").string() + "' /run && exec avahi-daemon -f '" +
      (folder_ / "avahi.conf").string() + "' --no-chroot --no-drop-root --no-rlimits 2>&1";
  // The exec in the script puts the daemon in the shell's place, so end() signals it directly. Its
  // stderr is merged into stdout, which lets the startup line be matched and the output be quoted
  // on failure.
  avahi_ = std::make_unique<BotProcess>(
      inside({"unshare", "--mount", "--propagation", "private", "sh", "-c", script}));
  if (!avahi_->waitFor(std::regex("Server startup complete"), 60s)) {
    std::string said;
    for (const auto& line : avahi_->lines()) said += "\n  " + line.text;
    throw std::runtime_error("avahi-daemon did not start up:" + said);
  }
}

void NamespaceAvahi::restartDaemon() {
  end(avahi_);
  // A pid file left behind would keep the next daemon from starting.
  std::error_code ignored;
  // Through the bind mount the daemon sees this file as /run/avahi-daemon/pid. A file already gone
  // is no error.
  std::filesystem::remove(folder_ / "run" / "avahi-daemon" / "pid", ignored);
  startDaemon();
}

NamespaceAvahi::~NamespaceAvahi() {
  // Avahi goes before the bus it is connected to, and the folder last, once neither process needs
  // it.
  end(avahi_);
  end(bus_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> NamespaceAvahi::inside(std::vector<std::string> argv) const {
  // For example, {"prog", "-x"} becomes ip netns exec <ns> env
  // DBUS_SYSTEM_BUS_ADDRESS=unix:path=<folder>/bus prog -x.
  std::vector<std::string> all = {"ip", "netns", "exec",
                                  ns_,  "env",   "DBUS_SYSTEM_BUS_ADDRESS=" + busAddress_};
  all.insert(all.end(), argv.begin(), argv.end());
  return all;
}

}  // namespace morvane
