// The layers hold: the engine includes nothing of the game or the front end, and the game
// (levels included) nothing of SDL or the front end. Checked on the include lines of the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Rule {
  std::vector<const char*> rooms;      // folders whose files are checked
  std::regex forbidden;                // an include line that must not appear there
  const char* why;
};

// "file:line: #include ..." for every include in `rooms` that matches.
std::vector<std::string> Violations(const fs::path& root, const Rule& rule) {
  std::vector<std::string> out;
  const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  for (const char* room : rule.rooms) {
    for (const auto& entry : fs::recursive_directory_iterator(root / room)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, include) && std::regex_search(m[1].str(), rule.forbidden))
          out.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " +
                        line);
      }
    }
  }
  return out;
}

const std::vector<const char*> kGame = {"core", "panels", "shell", "services", "toolkit", "levels"};

TEST(Layers, EngineKnowsNothingOfTheGameAndTheGameNothingOfSdl) {
  const Rule rules[] = {
      {{"engine"}, std::regex(R"(^"(core|panels|shell|services|toolkit|levels|app)/)"),
       "the engine includes the game or the front end"},
      {kGame, std::regex(R"(SDL|^"app/)"), "the game includes SDL or the front end"},
      {{"levels"}, std::regex(R"(^"shell/)"),
       "a level reaches into the home scene (read the play area through toolkit/PlayArea.h)"},
  };
  for (const Rule& r : rules) {
    std::string found;
    for (const std::string& v : Violations(QV_SOURCE_DIR, r)) found += v + "\n";
    EXPECT_TRUE(found.empty()) << r.why << ":\n" << found;
  }
}

// The rule itself catches what it is for.
TEST(Layers, TheRulesCatchAForbiddenInclude) {
  const fs::path root = fs::temp_directory_path() / ("qv_layers_" + std::to_string(::getpid()));
  fs::create_directories(root / "levels");
  std::ofstream(root / "levels" / "Level_99.cpp") << "#include \"core/BaseLevel.h\"\n#include <SDL2/SDL.h>\n";
  const Rule sdl{{"levels"}, std::regex(R"(SDL|^"app/)"), ""};
  EXPECT_EQ(Violations(root, sdl),
            (std::vector<std::string>{"levels/Level_99.cpp:2: #include <SDL2/SDL.h>"}));
  fs::remove_all(root);
}

}  // namespace
