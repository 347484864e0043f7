// Every source of the tree against the layers of docs/architecture.md: a
// folder includes only the folders below it (and its own), Qt only where the
// notes allow it, the test libraries only in tests and tools.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace morvane {
namespace {

// A folder's rule: the project folders it may include, and whether it may
// include Qt's headers.
struct Rule {
  std::set<std::string> folders;
  bool qt = false;
};

// The folders that build the product; tests/, fuzz/, bench/ and tools/ may
// include anything. A file in a folder without a rule fails the test, so a
// new folder gets its place here and in the notes.
const std::map<std::string, Rule>& Rules() {
  static const std::map<std::string, Rule> rules = {
      {"platform", {{"platform"}}},
      {"platform/qt", {{"platform", "platform/qt", "morvane"}, true}},
      {"platform/fake", {{"platform", "platform/fake", "platform/qt", "platform/headless"}, true}},
      {"platform/headless", {{"platform", "platform/headless"}}},
      {"game", {{"game", "platform"}}},
      {"engine", {{"engine", "game"}}},
      {"form", {{"form", "game", "platform"}}},
      {"net", {{"net", "form", "game", "platform"}}},
      {"chat", {{"chat", "net", "form", "game", "platform"}}},
      {"store", {{"store", "form", "game", "platform"}}},
      {"screens", {{"screens", "form", "game", "platform"}}},
      {"app", {{"app", "net", "chat", "store", "screens", "form", "game", "engine", "platform"}}},
      // The analysis window: Qt widgets over the engine, behind a port.
      {"analysis", {{"analysis", "engine", "game", "platform"}, true}},
      // The program's main builds the Qt ports and the windows.
      {"app/main.cpp",
       {{"app", "net", "chat", "store", "screens", "form", "game", "engine", "platform",
         "platform/qt", "analysis", "morvane"},
        true}},
      {"opponent",
       {{"opponent", "app", "net", "chat", "store", "screens", "form", "game", "engine", "platform",
         "platform/qt", "platform/headless", "morvane"},
        true}},
  };
  return rules;
}

const std::set<std::string>& AnythingGoes() {
  static const std::set<std::string> folders = {"tests", "fuzz",      "bench",
                                                "tools", "packaging", "cmake"};
  return folders;
}

// The folder that an include path names: platform's subfolders count as
// folders of their own; a path without a folder is the includer's own.
std::string FolderOf(const std::string& path, const std::string& own) {
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return own;
  const std::string top = path.substr(0, slash);
  if (top == "platform") {
    const std::size_t next = path.find('/', slash + 1);
    if (next != std::string::npos) return path.substr(0, next);
  }
  return top;
}

// The rule's key for a file of the tree, given by its path from the root.
std::string KeyOf(const std::string& file) {
  if (file == "app/main.cpp") return file;
  return FolderOf(file, "");
}

bool IsQt(const std::string& system) {
  return system.rfind("Q", 0) == 0;  // <QImage>, <QtCore/...>
}

bool IsTestLibrary(const std::string& system) {
  return system.rfind("gtest/", 0) == 0 || system.rfind("gmock/", 0) == 0;
}

// What the file at `file` (a path from the root) includes that its folder
// may not, one text per include.
std::vector<std::string> Violations(const std::string& file, const std::string& text) {
  const std::string key = KeyOf(file);
  if (AnythingGoes().count(FolderOf(file, "")) != 0) return {};
  const auto rule = Rules().find(key);
  if (rule == Rules().end()) return {file + ": its folder has no rule"};
  const std::string own = key == "app/main.cpp" ? "app" : key;

  std::vector<std::string> found;
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string path = m[2];
    if (m[1] == "<") {
      if (IsQt(path) && !rule->second.qt) found.push_back(file + " includes Qt: " + path);
      if (IsTestLibrary(path)) found.push_back(file + " includes a test library: " + path);
      continue;
    }
    const std::string folder = FolderOf(path, own);
    if (rule->second.folders.count(folder) == 0) found.push_back(file + " includes " + path);
  }
  return found;
}

TEST(IncludeLayers, TheCheckFindsIncludesAgainstTheLayers) {
  struct Case {
    const char* file;
    const char* text;
    bool allowed;
  };
  const Case cases[] = {
      {"net/Wire.cpp", "#include \"net/Wire.h\"\n#include \"game/Cells.h\"\n", true},
      {"game/Rules.cpp", "#include \"net/Wire.h\"\n", false},
      {"game/Rules.cpp", "  #  include \"screens/Sprites.h\"\n", false},
      {"net/Receiver.cpp", "#include \"chat/Chat.h\"\n", false},
      {"chat/Chat.cpp", "#include \"net/Wire.h\"\n", true},
      {"engine/Search.cpp", "#include \"game/Cells.h\"\n", true},
      {"engine/Search.cpp", "#include \"platform/Clock.h\"\n", false},
      {"screens/Drawing.cpp", "#include \"platform/qt/QtSurface.h\"\n", false},
      {"screens/Drawing.cpp", "#include <QImage>\n", false},
      {"app/Form1.cpp", "#include <QTimer>\n", false},
      {"app/main.cpp", "#include <QApplication>\n#include \"platform/qt/QtDesk.h\"\n", true},
      {"platform/fake/FakeDesk.cpp", "#include \"platform/qt/QtSurface.h\"\n", true},
      {"platform/qt/QtDesk.cpp", "#include \"platform/fake/FakeLoop.h\"\n", false},
      {"platform/Ports.h", "#include \"game/MatchState.h\"\n", false},
      {"store/ChatLog.cpp", "#include <gtest/gtest.h>\n", false},
      {"opponent/main.cpp", "#include \"platform/fake/FakeDesk.h\"\n", false},
      {"tests/net/ReceiverTest.cpp", "#include \"platform/fake/FakeDesk.h\"\n", true},
      {"newfolder/X.cpp", "#include <string>\n", false},
      {"analysis/QtAnalysisWindow.cpp", "#include <QWidget>\n#include \"engine/Analysis.h\"\n", true},
      {"analysis/QtAnalysisWindow.cpp", "#include \"app/Form1.h\"\n", false},
      {"app/AnalysisLink.cpp", "#include \"analysis/QtAnalysisWindow.h\"\n", false},
      {"app/main.cpp", "#include \"analysis/QtAnalysisWindow.h\"\n", true},
      // A comment or a string that mentions an include is not one.
      {"game/Rules.cpp", "// #include \"net/Wire.h\" would be wrong\n", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Violations(c.file, c.text).empty(), c.allowed) << c.file << ": " << c.text;
  }
}

TEST(IncludeLayers, EverySourceIncludesOnlyWhatItsFolderMay) {
  const std::filesystem::path root = MORVANE_SOURCE_DIR;
  std::map<std::string, int> filesPerRule;
  std::vector<std::string> found;
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      // Build trees and hidden folders (.git) hold no sources of the tree.
      if (name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0) it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = std::filesystem::relative(it->path(), root).generic_string();
    std::ifstream in(it->path());
    std::stringstream text;
    text << in.rdbuf();
    for (std::string& v : Violations(file, text.str())) found.push_back(std::move(v));
    ++filesPerRule[KeyOf(file)];
  }
  for (const std::string& v : found) ADD_FAILURE() << v;
  // The walk reached the product's folders.
  for (const char* folder : {"game", "net", "screens", "app", "platform/qt", "platform/fake"}) {
    EXPECT_GT(filesPerRule[folder], 0) << folder;
  }
}

}  // namespace
}  // namespace morvane
