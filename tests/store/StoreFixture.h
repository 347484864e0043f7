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
  ~StoreFixture() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string NewFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("morvane_store_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string folder = NewFolder();
  FakeLoop loop;
  FakeNetwork network{loop};
  std::unique_ptr<FakeSocket> socket = network.socket();
  FakeDesk desk{loop, *socket, folder};
  KeyLogSettings settings;
  MatchState s;
};

}  // namespace morvane
