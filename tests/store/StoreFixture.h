#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/MatchState.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "tests/support/TempFolder.h"

namespace morvane {

// Settings that also note the key of every write, in order.
class KeyLogSettings : public FakeSettings {
 public:
  void write(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override {
    keys.push_back(app + "/" + section + "/" + key);
    FakeSettings::write(app, section, key, value);
  }
  std::vector<std::string> keys;
};

// A fake desk whose program folder is an empty folder of the test's own.
class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() { desk.ports().settings = &settings; }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  TempFolder program{"store"};
  std::string folder = program.string();
  FakeLoop loop;
  FakeNetwork network{loop};
  std::unique_ptr<FakeSocket> socket = network.socket();
  FakeDesk desk{loop, *socket, folder};
  KeyLogSettings settings;
  MatchState s;
};

}  // namespace morvane
