// Seeing a level while writing it: the watcher that rebuilds it from disk, the window opened
// straight into a level, `shot --level`, `sheet` and their arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "FrontendSupport.h"
#include "TestSupport.h"
#include "app/DesktopGame.h"
#include "app/GameApp.h"
#include "app/LevelStart.h"
#include "app/LevelWatch.h"
#include "app/shot/LevelShot.h"
#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes the file and moves its time on, so a save within the clock's resolution still shows.
void WriteFile(const fs::path& p, const std::string& text) {
  static int bump = 0;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
  fs::last_write_time(p, fs::file_time_type::clock::now() + std::chrono::seconds(++bump));
}

// A copy of the shipped resources as the resource root, and the game launched on it headless
// with its texts read from there too, in level 5.
class LevelWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = eng::Resources::Root();
    fs::copy(fs::path(QV_SOURCE_DIR) / "resources", Root(), fs::copy_options::recursive);
    eng::Resources::SetRoot(Root());
    app_ = std::make_unique<app::GameApp>(app::GameAppOptions{dir_.File("data")});
    app_->Launch(eng::Platform::Scripted());
    World().Get<eng::Localization>().Load(Root().string());
    std::string error;
    ASSERT_TRUE(app::StartCatalogueLevel(World(), 5, &error)) << error;
    Frames(2);
    original_ = ReadFile(LevelFile());
  }
  void TearDown() override {
    app_.reset();
    eng::Resources::SetRoot(saved_);
  }

  fs::path Root() const { return dir_.path() / "resources"; }
  fs::path LevelFile() const { return Root() / "Levels" / "Level_5.json"; }
  eng::World& World() { return *app_->world(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame(1.0f / 60);
  }
  BaseLevel* Level() {
    eng::World::Scope scope(World());
    GameController* gc = GameController::Instance();
    return gc ? gc->currentLevel.get() : nullptr;
  }
  // Level 5 with one more child on its root.
  std::string LevelWith(const json& child) {
    json level = json::parse(original_);
    level["children"].push_back(child);
    return level.dump(1);
  }
  std::string BoxText(app::LevelWatch& watch) {
    eng::GameObject* box = watch.errorBox();
    eng::GameObject* message = box ? box->Find("Box/Message") : nullptr;
    eng::Text* text = message ? message->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "";
  }

  qvtest::ScratchDir dir_;
  qvtest::LogCapture quiet_;
  fs::path saved_;
  std::unique_ptr<app::GameApp> app_;
  std::string original_;
};

}  // namespace

// A save of the level, or of a template nested in it, brings the new level in place of the old.
TEST_F(LevelWatchTest, ChangedLevelOrNestedTemplateRebuildsTheLevel) {
  app::LevelWatch watch(World(), 5);
  EXPECT_TRUE(watch.errors().empty());
  EXPECT_FALSE(watch.Poll()) << "nothing changed yet";
  BaseLevel* before = Level();
  ASSERT_TRUE(before);

  WriteFile(Root() / "Samples" / "Probe.json", R"({"name": "Probe", "rect": [0, 0, 10, 10]})");
  WriteFile(LevelFile(), LevelWith({{"name", "nest"}, {"template", "Samples/Probe"}}));
  EXPECT_TRUE(watch.Poll());
  Frames(1);
  ASSERT_TRUE(Level());
  EXPECT_NE(Level(), before) << "the level object was built again";
  EXPECT_EQ(Level()->ID, 5);
  EXPECT_TRUE(Level()->gameObject()->Find("nest"));
  EXPECT_EQ(watch.templateFiles(),
            (std::vector<std::string>{"Levels/Level_5.json", "UI/LevelHeader.json",
                                      "Samples/Probe.json"}));
  EXPECT_FALSE(watch.Poll()) << "one save, one rebuild";

  // The nested file on its own.
  WriteFile(Root() / "Samples" / "Probe.json",
            R"({"name": "Probe", "children": [{"name": "inner"}]})");
  EXPECT_TRUE(watch.Poll());
  Frames(1);
  ASSERT_TRUE(Level());
  EXPECT_TRUE(Level()->gameObject()->Find("nest/inner"));
  EXPECT_EQ(watch.rebuilds(), 2);

  // Tick polls only every half second of real time.
  WriteFile(LevelFile(), original_);
  watch.Tick(0.2f);
  EXPECT_EQ(watch.rebuilds(), 2);
  watch.Tick(0.4f);
  EXPECT_EQ(watch.rebuilds(), 3);
  Frames(1);
  EXPECT_FALSE(Level()->gameObject()->Find("nest"));

  // Played on to the next level: a save brings the watched one back.
  {
    eng::World::Scope scope(World());
    GameController::Instance()->NextLevel();
  }
  Frames(1);
  ASSERT_EQ(Level()->ID, 6);
  WriteFile(LevelFile(), LevelWith({{"name", "back"}}));
  EXPECT_TRUE(watch.Poll());
  Frames(1);
  ASSERT_TRUE(Level());
  EXPECT_EQ(Level()->ID, 5);
  EXPECT_TRUE(Level()->gameObject()->Find("back"));
}

// Bad JSON or an unknown component: the red box shows the loader's error and the level that
// was running keeps running; the next good save clears the box and shows the new level.
TEST_F(LevelWatchTest, BrokenTemplateShowsItsErrorAndKeepsTheLastGoodLevel) {
  app::LevelWatch watch(World(), 5);
  BaseLevel* good = Level();
  ASSERT_TRUE(good);
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"{\"name\": \"Level_5\", \"children\": [", "Levels/Level_5.json: line"},
      {LevelWith({{"name", "odd"}, {"components", {{{"type", "NoSuchComponent"}}}}}),
       "NoSuchComponent"},
      {R"({"name": "Level_5", "rect": [0, 0, 720, 1280]})", "no level script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    WriteFile(LevelFile(), c.text);
    EXPECT_TRUE(watch.Poll());
    Frames(1);
    ASSERT_FALSE(watch.errors().empty());
    EXPECT_NE(watch.errors().front().find(c.says), std::string::npos) << watch.errors().front();
    ASSERT_TRUE(watch.errorBox());
    EXPECT_TRUE(watch.errorBox()->activeInHierarchy());
    EXPECT_NE(BoxText(watch).find(c.says), std::string::npos) << BoxText(watch);
    EXPECT_EQ(Level(), good) << "the last good level is still the one running";
    EXPECT_TRUE(good->gameObject()->activeInHierarchy());
  }
  // One box at a time, however many broken saves.
  Frames(1);
  int boxes = 0;
  for (eng::GameObject* r : World().roots()) boxes += r->name() == app::LevelWatch::kErrorBoxName;
  EXPECT_EQ(boxes, 1);

  WriteFile(LevelFile(), LevelWith({{"name", "fixed"}}));
  EXPECT_TRUE(watch.Poll());
  Frames(1);
  EXPECT_TRUE(watch.errors().empty());
  EXPECT_FALSE(watch.errorBox());
  EXPECT_FALSE(World().Find(app::LevelWatch::kErrorBoxName));
  ASSERT_TRUE(Level());
  EXPECT_TRUE(Level()->gameObject()->Find("fixed"));
}

// A level that does not build when the watch begins shows its errors from the start.
TEST_F(LevelWatchTest, LevelBrokenFromTheStartShowsItsErrorsAtOnce) {
  WriteFile(LevelFile(), "not json");
  app::LevelWatch watch(World(), 5);
  ASSERT_FALSE(watch.errors().empty());
  EXPECT_TRUE(watch.errorBox());
}

// An edited text table is read again: the level's question changes with it.
TEST_F(LevelWatchTest, ChangedLocalizationFileChangesTheQuestion) {
  app::LevelWatch watch(World(), 5);
  ASSERT_TRUE(Level() && Level()->txtQuestion);
  EXPECT_EQ(Level()->txtQuestion->text, "Which dog can’t bark?");
  fs::path csv = Root() / "Localization" / "Levels_001_015.csv";
  std::string table = ReadFile(csv);
  const std::string from = "ques_level_5,Which dog can’t bark?,";
  size_t at = table.find(from);
  ASSERT_NE(at, std::string::npos);
  table.replace(at, from.size(), "ques_level_5,Which dog is a sausage?,");
  WriteFile(csv, table);
  EXPECT_TRUE(watch.Poll());
  Frames(2);
  ASSERT_TRUE(Level() && Level()->txtQuestion);
  EXPECT_EQ(Level()->txtQuestion->text, "Which dog is a sausage?");
  EXPECT_EQ(World().Get<eng::Localization>().Get("ques_level_5"), "Which dog is a sausage?");
}

// The desktop session opens straight into the level, in the language asked for, watching it;
// a level the catalogue does not have is refused by name.
TEST(LevelWindow, SessionOpensTheLevelInItsLanguage) {
  qvtest::ScratchDir dir;
  qvtest::LogCapture quiet;
  app::DesktopSessionOptions options;
  options.dataDir = dir.path().string();
  options.openAudio = false;
  options.level = 5;
  options.language = "German";
  options.watch = true;
  app::DesktopSession session(options);
  std::string error;
  ASSERT_TRUE(session.OpenLevel(&error)) << error;
  EXPECT_TRUE(session.watch());
  session.Step(1.0f / 60);
  eng::World::Scope scope(session.world());
  BaseLevel* level = GameController::Instance()->currentLevel.get();
  ASSERT_TRUE(level && level->txtQuestion);
  EXPECT_EQ(level->ID, 5);
  EXPECT_EQ(level->txtQuestion->text, "Welcher Hund kann nicht bellen?");

  options.level = 99999;
  options.watch = false;
  app::DesktopSession other(options);
  EXPECT_FALSE(other.OpenLevel(&error));
  EXPECT_NE(error.find("level 99999 is not in the game's catalogue (levels 1-"), std::string::npos)
      << error;
}

TEST(LevelNumbers, RangesAndListsParseAndBadOnesAreNamed) {
  std::vector<int> levels;
  std::string error;
  ASSERT_TRUE(app::ParseLevelList("3,7,9-12,7", levels, &error)) << error;
  EXPECT_EQ(levels, (std::vector<int>{3, 7, 9, 10, 11, 12}));
  EXPECT_EQ(app::FormatLevelList(levels), "3, 7, 9-12");
  ASSERT_TRUE(app::ParseLevelList("1-15", levels, &error));
  EXPECT_EQ(levels.size(), 15u);
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "it is empty"},
      {"1,,2", "an empty entry"},
      {"0-3", "levels count from 1"},
      {"9-3", "the range 9-3 runs backwards"},
      {"a", "'a' is not a level"},
      {"1-", "'1-' is not a range"},
      {"1-999999", "levels go up to"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(app::ParseLevelList(c.text, levels, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

// Pictures of levels in the game, from the built command: the size asked for, and a level the
// game will not load named as an error.
TEST(LevelShots, ShotAndSheetWritePicturesOfTheExpectedSize) {
  qvtest::ScratchDir dir;
  std::string out, png = dir.File("level.png");
  ASSERT_EQ(qvtest::RunQuorvel(
                "shot --level 5 --language Arabic --size 360x640 --out '" + png + "'", &out),
            0)
      << out;
  eng::SurfacePtr pic = qvtest::LoadPicture(png);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->w, 360);
  EXPECT_EQ(pic->h, 640);

  // Two columns, two rows: 12 + 2 * (180 + 12) wide, 12 + 2 * (320 + 40 + 12) high.
  std::string sheet = dir.File("sheet.png");
  ASSERT_EQ(qvtest::RunQuorvel("sheet --levels 1-2,5 --columns 2 --out '" + sheet + "'", &out), 0)
      << out;
  pic = qvtest::LoadPicture(sheet);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->w, 396);
  EXPECT_EQ(pic->h, 756);

  // Past the catalogue: a red cell and the level named, the rest of the sheet still drawn.
  EXPECT_EQ(qvtest::RunQuorvel("sheet --levels 1,99999 --out '" + sheet + "'", &out), 1);
  EXPECT_NE(out.find("level 99999 is not in the game's catalogue"), std::string::npos) << out;
  pic = qvtest::LoadPicture(sheet);
  ASSERT_TRUE(pic);
  SDL_Color cell = eng::PixelAt(pic.get(), 12 + 192 + 20, 12 + 20);
  EXPECT_GT(cell.r, 150);
  EXPECT_LT(cell.g, 80);
  EXPECT_EQ(qvtest::RunQuorvel("shot --level 99999 --out '" + png + "'", &out), 1);
  EXPECT_NE(out.find("level 99999 is not in the game's catalogue"), std::string::npos) << out;
}

// A level whose template does not build is a red cell on the sheet, and its shot is refused
// with the loader's error.
TEST(LevelShots, BrokenTemplateIsARedCellAndARefusedShot) {
  qvtest::ScratchDir dir;
  qvtest::LogCapture quiet;
  fs::path saved = eng::Resources::Root();
  fs::copy(fs::path(QV_SOURCE_DIR) / "resources", dir.path() / "resources",
           fs::copy_options::recursive);
  WriteFile(dir.path() / "resources" / "Levels" / "Level_2.json", "{ broken");
  eng::Resources::SetRoot(dir.path() / "resources");
  std::string sheet = dir.File("sheet.png");
  EXPECT_EQ(app::RunSheetCommand({"--levels", "1-3", "--out", sheet}), 1);
  app::LevelStage stage("English");
  std::string error;
  EXPECT_FALSE(stage.Show(2, &error));
  EXPECT_NE(error.find("level 2 has template errors: Levels/Level_2.json: line"), std::string::npos)
      << error;
  EXPECT_TRUE(stage.Show(3, &error)) << error;
  eng::Resources::SetRoot(saved);
  eng::SurfacePtr pic = qvtest::LoadPicture(sheet);
  ASSERT_TRUE(pic);
  SDL_Color first = eng::PixelAt(pic.get(), 12 + 20, 12 + 20);
  SDL_Color second = eng::PixelAt(pic.get(), 12 + 192 + 20, 12 + 20);
  EXPECT_FALSE(first.r > 150 && first.g < 80) << "level 1 drew";
  EXPECT_GT(second.r, 150);
  EXPECT_LT(second.g, 80);
}

TEST(LevelShots, BadArgumentsAreNamed) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {"shot --level five --out x.png", 2, "--level 'five': expected a level number"},
      {"shot Samples/Sample --level 5 --out x.png", 2, "a TEMPLATE or --level N, not both"},
      {"shot --level 5", 2, "no --out FILE.png given"},
      {"shot --level 5 --out x.png --language Elvish", 1, "unknown language 'Elvish'; one of"},
      {"sheet --out x.png", 2, "no --levels LIST given"},
      {"sheet --levels 1-3", 2, "no --out FILE.png given"},
      {"sheet --levels 3-1 --out x.png", 2, "the range 3-1 runs backwards"},
      {"sheet --levels 1 --out x.jpg", 2, "name it .png"},
      {"sheet --levels 1 --out x.png --columns 0", 2, "--columns '0': expected a whole number"},
      {"sheet --levels 1 --out x.png --language Elvish", 1, "unknown language 'Elvish'"},
      {"sheet --levels 1 --out x.png --size 2x2", 2, "unknown option '--size'"},
      {"window --watch", 2, "--watch goes with --level N"},
      {"window --language German", 2, "--language goes with --level N"},
      {"window --level 0", 2, "--level '0': expected a level number from 1"},
      {"window --level 2 --template Samples/Sample", 2, "pick one"},
      {"window --level 2 --language Elvish", 2, "unknown language 'Elvish'; one of English"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(qvtest::RunQuorvel(c.args, &out, "-u DISPLAY -u WAYLAND_DISPLAY"), c.status)
        << c.args << "\n"
        << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
  }
}
