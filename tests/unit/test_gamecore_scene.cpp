// The game core inside the real main scene: the shipped resources with the fixture levels in place
// of the real ones,
// so the controller and the level base reach the real home scene, HUD and popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "panels/CongratulationPanel.h"
#include "services/AdsController.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/ConfirmBox.h"
#include "shell/HomeScene.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Boots the real main scene on a private copy of the resources and enters the current level, so
// each test starts with a level in play. Member order matters: members are destroyed in reverse,
// so the world goes before the store it points to, and the store before the scratch folder that
// holds its database file.
struct CoreInMainScene : ::testing::Test {
  qvtest::ScratchDir dir;
  qvtest::LogCapture log;
  // Taken while the fixture is built, before SetUp changes the root, so that TearDown can give
  // later tests the old one back.
  fs::path oldRoot = eng::Resources::Root();
  eng::PreferenceStore store{dir.File("prefs.db")};
  eng::World world;
  eng::World::Scope scope{world};
  eng::Platform& platform = eng::Platform::Install(world, eng::Platform::Scripted());
  GameController* gc = nullptr;
  HomeScene* home = nullptr;

  void SetUp() override {
    const fs::path root = dir.path() / "resources";
    fs::copy(std::string(QV_SOURCE_DIR) + "/resources", root, fs::copy_options::recursive);
    // Has to come before the copy: fs::copy merges into an existing folder, which would leave
    // shipped levels beside the fixture ones, and it fails on a file that is already there. The
    // catalogue below does exist already, hence its overwrite option.
    fs::remove_all(root / "Levels");  // only the fixture levels
    fs::copy(std::string(QV_FIXTURES_DIR) + "/levels/Levels", root / "Levels",
             fs::copy_options::recursive);
    fs::copy_file(std::string(QV_FIXTURES_DIR) + "/levels/Config/LevelCatalogue.txt",
                  root / "Config" / "LevelCatalogue.txt", fs::copy_options::overwrite_existing);
    // A derived fixture's text replaces the file just copied; null keeps it. The override is
    // reached because SetUp runs after construction, where a virtual call from this base's
    // constructor would not get to it.
    if (const char* list = Catalogue())
      std::ofstream(root / "Config" / "LevelCatalogue.txt") << list;
    // The root and the store both have to be in place before the scene boots, since booting loads
    // resources and reads saved progress.
    eng::Resources::SetRoot(root);
    world.Singleton<eng::PreferenceStore>() = &store;
    ASSERT_NE(BootMainScene(world), nullptr);
    Run(0.1);
    gc = GameController::Instance();
    home = HomeScene::Current(world);
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(home, nullptr);
    // The game opens on the home screen; the player enters the current level.
    home->OnClickPlay();
    Run(0.1);
  }
  // Runs before any member is destroyed, so the world lets go of the store while both still exist.
  void TearDown() override {
    world.Singleton<eng::PreferenceStore>() = nullptr;
    eng::Resources::SetRoot(oldRoot);
  }
  // Steps whole frames at 60 per second. Adding 0.5 rounds to the nearest frame, so a product just
  // below a whole number loses none: Run(1.1) makes 66 steps.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(1.0f / 60.0f);
  }
  // Looked up afresh on each call, because a reset or a level change puts another object in its
  // place.
  BaseLevel* level() { return gc->currentLevel.get(); }
  // Another catalogue in place of the fixture's 1 to 5.
  virtual const char* Catalogue() { return nullptr; }
  bool PopupOpen(const std::string& name) {
    for (BackObj* b : BaseScenes::openPopups(world))
      if (b->gameObject()->name() == name) return true;
    return false;
  }
};

}  // namespace

TEST_F(CoreInMainScene, TheLevelLivesUnderTheHomeScenesLevelParent) {
  EXPECT_EQ(gc->HomeScene.get(), home);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->gameObject()->name(), "Level_1");
  EXPECT_EQ(level()->gameObject()->parent(), home->tfLevelParent.get());
  EXPECT_EQ(gc->dataLevels().lsLevel.size(), 5u);
  EXPECT_NE(home->contentLevelUI->Find("LevelButton_5"), nullptr);
}

TEST_F(CoreInMainScene, PlayTimeShowsOnTheHudAndRestartsOnReset) {
  ASSERT_TRUE(home->txtTotalTimePlay);
  // The first tick comes after one second and shows 0, hence "00:00" here and "00:02" after three.
  // The frames that SetUp ran after entering the level give the tick some slack.
  Run(1.0);
  EXPECT_EQ(home->txtTotalTimePlay->text, "00:00");
  Run(2.0);
  EXPECT_EQ(home->txtTotalTimePlay->text, "00:02");
  gc->ResetLevel();
  Run(1.1);  // the fresh level starts on the next frame
  EXPECT_EQ(home->txtTotalTimePlay->text, "00:00");
}

TEST_F(CoreInMainScene, TooFewHintsOpenTheMoreHintsPanel) {
  DataManager::AddHint(-DataManager::Hint());
  gc->UseHint(1, ReasonUseHint::Suggest);
  Run(0.2);
  EXPECT_TRUE(PopupOpen("MoreHintPanel"));
  EXPECT_FALSE(PopupOpen("HintPanel"));
  EXPECT_EQ(DataManager::Hint(), 0);
}

TEST_F(CoreInMainScene, AHintOpensTheHintPanel) {
  DataManager::AddHint(1 - DataManager::Hint());
  gc->UseHint(1, ReasonUseHint::Suggest);
  Run(0.2);
  EXPECT_TRUE(PopupOpen("HintPanel"));
  EXPECT_EQ(DataManager::Hint(), 0);
}

TEST_F(CoreInMainScene, ARightAnswerOpensTheWinPanel) {
  level()->RightAnswer();
  Run(1.2);
  EXPECT_EQ(gc->stateGame, StateGame::END_LEVEL);
  EXPECT_TRUE(level()->completed());
  EXPECT_TRUE(PopupOpen("CongratulationPanel"));
}

TEST_F(CoreInMainScene, AWrongAnswerVibratesWhileVibrationIsOn) {
  level()->WrongAnswer();
  // Only the first wrong answer comes while vibration is on, so there is one vibration, but both
  // answers are counted.
  DataManager::SetOnVibration(false);
  level()->WrongAnswer();
  EXPECT_EQ(platform.scriptedDevice()->vibrations.size(), 1u);
  EXPECT_EQ(level()->wrongAmount, 2);
}

TEST_F(CoreInMainScene, AVideoWhileOfflineOpensTheNotice) {
  platform.scriptedDevice()->online = false;
  ASSERT_NE(AdsController::Instance(), nullptr);
  // Stays false if the reward callback is not run: being offline must bring the notice and no
  // reward.
  bool rewarded = false;
  AdsController::Instance()->ShowVideoReward([&] { rewarded = true; }, nullptr, nullptr,
                                             ActionWatchVideo::AddHint_PopupMoreHint);
  Run(1.0);
  EXPECT_TRUE(PopupOpen("ConfirmBox"));
  EXPECT_FALSE(rewarded);
}

// Levels 3 and 5 have templates but are not listed: the catalogue alone decides.
struct CatalogueWithGaps : CoreInMainScene {
  const char* Catalogue() override { return "# a gap at 3\n1\n2\n4\n"; }
};

TEST_F(CatalogueWithGaps, SelectNextAndStartKeepToTheListedLevels) {
  EXPECT_EQ(gc->dataLevels().lsLevel.size(), 3u);
  // The cells are those of the listed levels plus one numbered 0, which the catalogue does not
  // list.
  for (const char* cell : {"LevelButton_1", "LevelButton_2", "LevelButton_4", "LevelButton_0"})
    EXPECT_NE(home->contentLevelUI->Find(cell), nullptr) << cell;
  for (const char* cell : {"LevelButton_3", "LevelButton_5"})
    EXPECT_EQ(home->contentLevelUI->Find(cell), nullptr) << cell;

  // Level 2 must be unlocked first, as a locked level is not started.
  DataManager::SetLevelUnlocked(2);
  gc->StartLevel(2);
  Run(0.1);
  // Next means the next entry in the catalogue, not the number plus one: after 2 comes 4. This
  // raises the highest unlocked level to 4, so the later request for 3 is stopped by the catalogue
  // and not by the lock.
  gc->NextLevel();  // skips the unlisted 3
  Run(0.1);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->ID, 4);
  EXPECT_EQ(level()->gameObject()->name(), "Level_4");
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 4);

  gc->NextLevel();  // past the last listed one: back to the first
  Run(0.1);
  EXPECT_EQ(level()->ID, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, {"Out of max level ! Please Update !!!"}), 1);
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 4);

  gc->StartLevel(3);  // unlocked by number, but not listed: never loaded
  Run(0.1);
  EXPECT_EQ(level()->ID, 1);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"level 3 is not in the catalogue; playing level 1"}),
            1);
}

// Next from the win panel of the last listed level: the all-done box, in the player's language,
// over level 1 and not under the closing win panel.
TEST_F(CoreInMainScene, NextPastTheLastLevelSaysAllLevelsAreDone) {
  // The passes share one world, so each has to end with no popup open, or the checks of the next
  // one would see what is left over.
  for (const char* language : {"English", "German", "Arabic"}) {
    SCOPED_TRACE(language);
    world.Get<eng::Localization>().SetLanguage(language);
    DataManager::SetLevelUnlocked(5);
    gc->StartLevel(5);
    Run(0.1);
    level()->RightAnswer();
    // Gives the popups time to open. The loop below walks a copy of the popup list, because
    // closing a popup may change the list it came from.
    Run(1.5);
    // The lucky box of the fifth level comes over the win panel; it is not what this is about.
    for (BackObj* b : std::vector<BackObj*>(BaseScenes::openPopups(world)))
      if (b->gameObject()->name() != "CongratulationPanel") b->DoOffNotDelay();
    CongratulationPanel* win = CongratulationPanel::instance();
    ASSERT_TRUE(win && PopupOpen("CongratulationPanel"));
    ASSERT_FALSE(PopupOpen("ConfirmBox"));
    win->OnClickNextLevel();
    Run(1.0);
    EXPECT_EQ(level()->ID, 1);
    EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 5);
    EXPECT_FALSE(PopupOpen("CongratulationPanel"));
    // Exactly one popup means that the win panel has gone and the box is not doubled, so back()
    // below is the box.
    ASSERT_EQ(BaseScenes::openPopups(world).size(), 1u);
    ASSERT_TRUE(PopupOpen("ConfirmBox"));
    ConfirmBox* box =
        BaseScenes::openPopups(world).back()->gameObject()->GetComponent<ConfirmBox>();
    ASSERT_NE(box, nullptr);
    const std::string title = eng::Localization::Text("s_all_levels_done_title");
    // Guards the comparison below: if the look-up gave back the key itself, the box and the
    // expected text would agree without any translation.
    EXPECT_NE(title, "s_all_levels_done_title");
    EXPECT_EQ(box->titleText->text, title);
    EXPECT_EQ(box->messegerText->text, eng::Localization::Text("s_all_levels_done"));
    // Confirming has to close the box, which clears the way for the next language.
    box->yesBtn->Press();
    Run(1.0);
    EXPECT_TRUE(BaseScenes::openPopups(world).empty());
  }
  // One line for each of the three languages, since the log spans the whole test.
  EXPECT_EQ(log.Count(eng::LogLevel::Info, {"Out of max level ! Please Update !!!"}), 3);
}
