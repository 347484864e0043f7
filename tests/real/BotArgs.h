/*
 * Builds the argument lists that start the bot as a server or as a client.
 */
#pragma once

#include <string>
#include <vector>

namespace morvane {

// Command lines of the bot program for the tests.
struct BotArgs {
  // MORVANE_BOT has to be defined wherever this header is included.
  static std::string program() { return MORVANE_BOT; }
  static std::vector<std::string> server(std::vector<std::string> extra) {
    std::vector<std::string> argv = {program(), "--server", "--name", "Ann"};
    // The fixed options name no port, so a test that needs a known one passes --port in extra.
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  }
  static std::vector<std::string> client(const std::string& host, int port,
                                         std::vector<std::string> extra) {
    std::vector<std::string> argv = {program(), "--client", "--name", "Bob",
                                     "--host",  host,       "--port", std::to_string(port)};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  }
};

}  // namespace morvane
