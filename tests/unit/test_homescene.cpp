// The main scene as a player meets it: the home scene and HUD built from Scenes/Menu, its
// panels, the level-select grid, the hand, the play time, the rating and share decisions and the
// Back key, on a fresh world with the scripted devices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/BaseLevel.h"
#include "core/Constants.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "engine/assets/Templates.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/HomeScene.h"
#include "shell/LevelButton.h"
#include "shell/MusicManager.h"
#include "shell/RateBox.h"
#include "shell/SceneFlow.h"
#include "shell/UILocalize.h"
#include "tests/unit/MainSceneFixture.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

using qvtest::MainScene;

// The home panel is asked for activeInHierarchy because a parent switched off would hide it too;
// for the other two panels it is enough that they are switched off themselves.
TEST_F(MainScene, BootStartsTheControllerAndOpensOnTheHomePanel) {
  HomeScene& home = Boot();
  GameController* gc = GameController::Instance();
  ASSERT_NE(gc, nullptr);
  EXPECT_GE(log_.Count(LogLevel::Info, {"FFFF: StartGame"}), 1);
  EXPECT_TRUE(home.homePanel->activeInHierarchy());
  EXPECT_FALSE(home.chooseLevelPanel->activeSelf());
  EXPECT_FALSE(home.settingsPanel->activeSelf());
  EXPECT_EQ(home.txtHintHome->text, std::to_string(DataManager::Hint()));
  EXPECT_EQ(home.txtHint->text, std::to_string(DataManager::Hint()));
  // The level-select grid was built: at least the coming-soon cell.
  EXPECT_NE(home.contentLevelUI->Find("LevelButton_0"), nullptr);
  EXPECT_NE(MusicManager::Instance(), nullptr);
}

// The home screen at launch: the level the start-up loaded (state PLAYING, as the start-up
// leaves it) sleeps under it, untimed; the first Play enters it without the calendar the first
// start skipped.
TEST_F(MainScene, HomeAtLaunchIsNotALevelUntilPlay) {
  HomeScene& home = Boot();
  GameController* gc = GameController::Instance();
  ASSERT_NE(gc->currentLevel.get(), nullptr);
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
  EXPECT_FALSE(gc->currentLevel->gameObject()->activeSelf());
  // Five seconds give a wrongly started count several ticks to show itself before the label is
  // read.
  Seconds(5);
  EXPECT_FALSE(gc->CountTimePlay.active());
  EXPECT_EQ(home.txtTotalTimePlay->text, "00:00");
  // The state already reads PLAYING here, so it cannot tell a sleeping level from one being
  // played; the suggestion still has to be ignored on the home screen.
  gc->ShowSuggestHint();
  EXPECT_FALSE(home.hand->activeSelf());

  home.OnClickPlay();
  Frames(2);
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
  EXPECT_FALSE(home.homePanel->activeSelf());
  EXPECT_EQ(gc->currentLevel->ID, 1);
  EXPECT_FALSE(PopupOpen("DailyRewardPanel"));
  // The label runs one behind the elapsed seconds: 2.1 s give "00:01", as 3.1 s give "00:02" in
  // ANewLevelNeverShowsTheOldTime. The extra tenth keeps the reading away from the edge of a tick.
  Seconds(2.1f);
  EXPECT_EQ(home.txtTotalTimePlay->text, "00:01");

  // Home again stops the count.
  home.OnClickHome();
  // Home sets NONE, unlike the launch, which shows the same panel while the state is PLAYING.
  EXPECT_EQ(gc->stateGame, StateGame::NONE);
  EXPECT_FALSE(gc->CountTimePlay.active());
}

// A later start offers the calendar once; Play the same session does not offer it again.
TEST_F(MainScene, PlayAfterALaterStartOffersNoSecondCalendar) {
  // Stored before Boot, since it is the start-up that decides whether the calendar is offered.
  DataManager::SetFirstTimePlayGame(false);
  HomeScene& home = Boot();
  Seconds(0.6f);
  ASSERT_EQ(PopupCount("DailyRewardPanel"), 1);
  // The loop walks a copy, because closing a popup can change the list of open ones.
  for (BackObj* b : std::vector<BackObj*>(BaseScenes::openPopups(*world_))) b->DoOffNotDelay();
  // Read after the calendar has closed, so the last check catches a Play that moves the reward on
  // without opening the panel.
  const int day = DataManager::DailyRewardID();
  home.OnClickPlay();
  Seconds(0.6f);
  EXPECT_FALSE(PopupOpen("DailyRewardPanel"));
  EXPECT_EQ(DataManager::DailyRewardID(), day);
}

TEST_F(MainScene, ANewLevelNeverShowsTheOldTime) {
  HomeScene& home = Boot();
  GameController* gc = GameController::Instance();
  home.OnClickPlay();
  Seconds(3.1f);
  // A guard: if the label had never left "00:00", the zero check after the restart would pass
  // without anything being reset.
  ASSERT_EQ(home.txtTotalTimePlay->text, "00:02");
  gc->StartLevel(1);  // no frame yet: the fresh level's first tick is a second away
  EXPECT_EQ(home.txtTotalTimePlay->text, "00:00");
  Seconds(3.1f);
  ASSERT_EQ(home.txtTotalTimePlay->text, "00:02");
  // The second way to start over: ResetLevel must clear the label at once too, with no frame run
  // in between.
  gc->ResetLevel();
  EXPECT_EQ(home.txtTotalTimePlay->text, "00:00");
}

TEST_F(MainScene, TheHintSuggestionPointsAtTheHintButton) {
  HomeScene& home = Boot();
  home.OnClickPlay();
  Frames(1);
  ASSERT_TRUE(home.hintButton);
  GameObject* button = root_->Find("HUD/OnClickHint");
  // Ties the scene's reference to the very object in the HUD, so that the positions below are
  // compared with the button the player sees.
  ASSERT_EQ(home.hintButton.get(), button);
  GameController::Instance()->ShowSuggestHint();
  ASSERT_TRUE(home.hand->activeSelf());
  // World positions are compared, as the hand and the button need not share a parent and their
  // local ones could differ.
  EXPECT_NEAR(home.hand->transform().position().x, button->transform().position().x, 1e-4);
  EXPECT_NEAR(home.hand->transform().position().y, button->transform().position().y, 1e-4);
}

TEST_F(MainScene, SceneTemplatesLoadWithoutErrors) {
  for (const char* path : {"Scenes/Menu", "UI/LevelButton", "UI/RateBox", "UI/Panel_DailyReward",
                           "UI/RewardLuckyBox"}) {
    SCOPED_TRACE(path);
    // A new world for each path keeps the objects of one template away from the next and from the
    // fixture's own scene.
    World scratch;
    World::Scope s(scratch);
    TemplateReport report;
    GameObject* root = Templates::Instantiate(scratch, path, nullptr, &report);
    ASSERT_NE(root, nullptr);
    // The errors are joined into one text for the failure message; ok() by itself would not say
    // which part of the template failed.
    std::string all;
    for (auto& e : report.errors) all += "\n  " + e;
    EXPECT_TRUE(report.ok()) << all;
  }
}

// Whole hours are dropped, not carried into the minutes: 3725 s is 1 h 2 min 5 s and reads
// "02:05", and 3600 s reads "00:00". A negative time reads as zero.
TEST_F(MainScene, PlayTimeShowsMinutesAndSecondsOnly) {
  HomeScene& home = Boot();
  struct Case {
    int64_t seconds;
    const char* shown;
  };
  for (Case c : {Case{75, "01:15"}, Case{3725, "02:05"}, Case{0, "00:00"}, Case{59, "00:59"},
                 Case{3600, "00:00"}, Case{-5, "00:00"}}) {
    home.SetTimePlayUI(c.seconds);
    EXPECT_EQ(home.txtTotalTimePlay->text, c.shown) << c.seconds;
  }
}

// The list is split at the dots, and reading ends at the first bad piece while the levels before
// it are kept: "7.x.20" gives 7 and loses 20. An empty piece is bad too, so "7..15" stops after 7,
// but blanks around a number are accepted. 99999999999 does not fit a 32-bit int and ends the list
// like a word would.
TEST(LevelList, ParsesUpToTheFirstPieceThatIsNotANumber) {
  struct Case {
    const char* list;
    std::vector<int> levels;
  };
  for (const Case& c :
       {Case{"7.15.20", {7, 15, 20}}, Case{"7.x.20", {7}}, Case{"", {}}, Case{"7..15", {7}},
        Case{" 7 .15", {7, 15}}, Case{"30", {30}}, Case{"5.99999999999.6", {5}}}) {
    EXPECT_EQ(HomeScene::ParseLevelList(c.list), c.levels) << c.list;
  }
}

TEST_F(MainScene, RatingOpensOnlyAtListedLevels) {
  HomeScene& home = Boot();
  // Served after Boot, so CheckShowRate has to read the list when it is called and not keep one
  // from the start.
  Remote().ServeActive("levels_show_rate", "7.15.20");
  home.CheckShowRate(16);
  // A frame runs before the negative check as well, so a box that needs a frame to appear would
  // still be noticed.
  Frames(1);
  EXPECT_FALSE(PopupOpen("RateBox"));
  home.CheckShowRate(15);
  Frames(1);
  EXPECT_EQ(PopupCount("RateBox"), 1);
}

TEST_F(MainScene, RatingStopsAtAMalformedPiece) {
  HomeScene& home = Boot();
  // 15 stands behind the bad piece and is lost with it, while 7 stands before it and still counts.
  Remote().ServeActive("levels_show_rate", "7.oops.15");
  home.CheckShowRate(15);
  Frames(1);
  EXPECT_FALSE(PopupOpen("RateBox"));
  home.CheckShowRate(7);
  Frames(1);
  EXPECT_TRUE(PopupOpen("RateBox"));
}

TEST_F(MainScene, FiveStarPlayersAreNeverAskedAgain) {
  HomeScene& home = Boot();
  Remote().ServeActive("levels_show_rate", "7.15.20");
  home.CheckShowRate(7);
  Frames(1);
  RateBox* box = RateBox::Setup();
  ASSERT_NE(box, nullptr);
  // Stars are counted from zero, so 4 is the fifth star, the rating that IsRated_5_Star reports
  // below.
  box->OnClickStar(4);
  box->Rate();
  Seconds(1);
  EXPECT_TRUE(DataManager::IsRated_5_Star());
  // An ASSERT on exactly one link: rating five stars must open a page, and must not open it twice.
  ASSERT_EQ(Platform::Get().scriptedDevice()->openedUrls.size(), 1u);
  EXPECT_FALSE(PopupOpen("RateBox"));
  // 15 is on the list and would open the box for another player, so the stored five stars are what
  // keeps it shut.
  home.CheckShowRate(15);
  Frames(1);
  EXPECT_FALSE(PopupOpen("RateBox"));
}

TEST_F(MainScene, ShareOfferHiddenWhenSwitchedOff) {
  HomeScene& home = Boot();
  // The switch is served after Boot and before the panels open, so opening a panel must look at
  // its current value.
  Remote().ServeActive("on_share_add_hint", "false");
  home.OnClickLevels();
  Frames(1);
  EXPECT_FALSE(home.shareChooseLevelBtn->gameObject()->activeSelf());
  home.OnClickSettings();
  Frames(1);
  EXPECT_FALSE(home.addHintShareObj->activeSelf());
  // The movement belongs to the offer: ShareForAHintWhenOffered expects a tween on its button, and
  // without an offer there must be none.
  EXPECT_FALSE(Tweens::IsTweening(home.shareBtn->gameObject()));
  // Sharing itself still opens the share sheet.
  home.shareBtn->Press();
  // The count must hold before element 0 is read, hence ASSERT; an EXPECT would carry on and index
  // an empty list.
  ASSERT_EQ(Platform::Get().scriptedShare()->shared.size(), 1u);
  EXPECT_EQ(Platform::Get().scriptedShare()->shared[0].subject,
            Localization::Text("lb_share_title_1"));
  EXPECT_EQ(Platform::Get().scriptedShare()->shared[0].text, home.storeLink);
}

TEST_F(MainScene, ShareForAHintWhenOffered) {
  HomeScene& home = Boot();
  Remote().ServeActive("on_share_add_hint", "true");
  // Read before the press, so that the check measures what the share adds whatever the starting
  // amount is.
  const int hints = DataManager::Hint();
  home.OnClickLevels();
  Frames(1);
  GameObject* btn = home.shareChooseLevelBtn->gameObject();
  ASSERT_TRUE(btn->activeSelf());
  EXPECT_TRUE(Tweens::IsTweening(btn));
  // Press goes through the button, so its wiring to the reward is tested along with the reward.
  home.shareChooseLevelBtn->Press();
  Frames(1);
  EXPECT_EQ(DataManager::Hint(), hints + 1);
  EXPECT_FALSE(btn->activeSelf());
  // The period restarts: the offer is gone for now.
  EXPECT_FALSE(HomeScene::ShareRewardAvailable());
}

TEST_F(MainScene, OfflineShareShowsTheNoticeAndSharesNothing) {
  HomeScene& home = Boot();
  Platform::Get().scriptedDevice()->online = false;
  bool rewarded = false;
  // The callback stands in for the reward. Offline it must not run, or a player could collect
  // hints without sharing.
  home.OnClickShare([&] { rewarded = true; });
  Frames(1);
  EXPECT_TRUE(PopupOpen("ConfirmBox"));
  EXPECT_TRUE(Platform::Get().scriptedShare()->shared.empty());
  EXPECT_FALSE(rewarded);
  // The same rule holds for a link: while the device is offline no page is opened.
  home.OnClickPolicy();
  EXPECT_TRUE(Platform::Get().scriptedDevice()->openedUrls.empty());
}

TEST_F(MainScene, LinksOpenWhenOnline) {
  HomeScene& home = Boot();
  home.OnClickFeedback();
  home.OnClickTerm();
  auto& urls = Platform::Get().scriptedDevice()->openedUrls;
  // Both clicks must have arrived before the elements are read; their order in the list is the
  // order of the clicks.
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], Config::LinkFeedback);
  EXPECT_EQ(urls[1], Config::LinkTerm);
}

TEST_F(MainScene, BackKeyFromALevelGoesToLevelSelectThenAsksToQuit) {
  HomeScene& home = Boot();
  GameController::Instance()->StartLevel(1);  // as level select starts it: no panel shown
  Frames(1);
  // These two guards make sure that neither the home panel nor a popup is there to take the Back
  // key before the level does.
  ASSERT_FALSE(home.homePanel->activeSelf());
  ASSERT_TRUE(BaseScenes::openPopups(*world_).empty());
  // Going to level select with Back leaves the state as it was, whereas OnClickHome sets it to
  // NONE.
  const StateGame state = GameController::Instance()->stateGame;
  PressBack();
  EXPECT_TRUE(home.chooseLevelPanel->activeSelf());
  EXPECT_EQ(GameController::Instance()->stateGame, state);
  EXPECT_FALSE(PopupOpen("QuitBox"));
  PressBack();
  EXPECT_TRUE(PopupOpen("QuitBox"));
}

// One press undoes one layer: the first closes the settings and must not reach the quit question,
// which comes with the second press on the bare home panel.
TEST_F(MainScene, BackKeyClosesTheSettingsFirst) {
  HomeScene& home = Boot();
  home.OnClickSettings();
  Frames(1);
  PressBack();
  EXPECT_FALSE(home.settingsPanel->activeSelf());
  EXPECT_TRUE(home.homePanel->activeSelf());
  EXPECT_FALSE(PopupOpen("QuitBox"));
  PressBack();
  EXPECT_TRUE(PopupOpen("QuitBox"));
}

// The expected offsets follow (highest - 1) / 12 in whole numbers, times 915. Level 12 gives 11 /
// 12 = 0 and stays on the first block, 13 gives 1 and 915, and 253 gives 252 / 12 = 21 blocks.
// These multiples are exact in a float, so EXPECT_EQ is enough.
TEST(LevelSelectOffset, BlocksOfTwelveCellsAre915UnitsHigh) {
  struct Case {
    int highest;
    float offset;
  };
  for (Case c : {Case{1, 0}, Case{12, 0}, Case{13, 915}, Case{24, 915}, Case{25, 1830},
                 Case{253, 21 * 915.f}})
    EXPECT_EQ(ChooseLevelScene::OffsetFor(c.highest), c.offset) << c.highest;
}

TEST_F(MainScene, LevelSelectOpensOnTheBlockOfTheHighestUnlockedLevel) {
  HomeScene& home = Boot();
  DataManager::SetLevelUnlocked(13);
  home.OnClickLevels();
  EXPECT_EQ(home.contentLevelUI->transform().localPosition().y, 915);
  // The panel is left and opened again because the offset is checked as set on opening. Going from
  // 13 down to 12 crosses a block edge, so the list must also scroll back.
  home.OnClickHome();
  DataManager::SetLevelUnlocked(12);
  home.OnClickLevels();
  EXPECT_EQ(home.contentLevelUI->transform().localPosition().y, 0);
}

TEST_F(MainScene, CellsShowLockedUnlockedAndPassed) {
  HomeScene& home = Boot();
  GameController* gc = GameController::Instance();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->dataContains);
  // A list of three known levels replaces the loaded one, so the cell names and the final count do
  // not depend on the game's data.
  gc->dataContains->dataLevels.lsLevel = {{1, "Level_1"}, {2, "Level_2"}, {3, "Level_3"}};
  // With 2 as the highest unlocked level, 1 is passed, 2 is open but not passed, and 3 lies beyond
  // it and is locked.
  DataManager::SetLevelUnlocked(2);
  DataManager::SetLevelPassed(1, true);
  DataManager::SetLevelPassed(2, false);
  home.LoadLevelUI();
  home.OnClickLevels();
  Frames(1);
  // EXPECT is used inside because an ASSERT cannot return from a function with a value. A missing
  // cell comes back as null and the ASSERT_TRUE after the lookups ends the test before it is used.
  auto cell = [&](int id) {
    GameObject* go = home.contentLevelUI->Find("LevelButton_" + std::to_string(id));
    EXPECT_NE(go, nullptr) << id;
    return go ? go->GetComponent<LevelButton>() : nullptr;
  };
  LevelButton* passed = cell(1);
  LevelButton* open = cell(2);
  LevelButton* locked = cell(3);
  LevelButton* soon = cell(0);
  ASSERT_TRUE(passed && open && locked && soon);
  // Index 2 of sprState is the passed picture and index 1 the open one; a locked cell hides the
  // picture instead of choosing another.
  EXPECT_EQ(passed->imgState->sprite, passed->sprState[2]);
  EXPECT_TRUE(passed->imgState->gameObject()->activeSelf());
  EXPECT_EQ(open->imgState->sprite, open->sprState[1]);
  EXPECT_FALSE(locked->imgState->gameObject()->activeSelf());
  EXPECT_EQ(locked->txtName->text, Localization::Text("lb_level") + " 3");
  // The coming-soon cell shows only its own content and cannot be pressed.
  EXPECT_FALSE(soon->activeObj->activeSelf());
  EXPECT_TRUE(soon->commingObj->activeSelf());
  EXPECT_FALSE(soon->clickOnLevelBtn->IsInteractable());
  // Rebuilding replaces the cells instead of adding to them.
  home.LoadLevelUI();
  Frames(1);
  int cells = 0;
  // Old cells may still be among the children while they wait to be destroyed. The negated flag
  // adds 1 for a living cell and 0 for a dying one.
  for (GameObject* c : home.contentLevelUI->children()) cells += !c->pendingDestroy();
  // Three levels and the coming-soon cell make 4; cells left over from the first build would push
  // the count higher.
  EXPECT_EQ(cells, 4);
}

TEST_F(MainScene, ALockedCellIgnoresTheTap) {
  HomeScene& home = Boot();
  GameController* gc = GameController::Instance();
  gc->dataContains->dataLevels.lsLevel = {{1, "Level_1"}, {2, "Level_2"}};
  home.LoadLevelUI();
  home.OnClickLevels();
  Frames(1);
  LevelButton* locked = home.contentLevelUI->Find("LevelButton_2")->GetComponent<LevelButton>();
  // OnClick is called directly, past any check the button makes, so the cell itself has to refuse
  // a locked level.
  locked->OnClick();
  EXPECT_TRUE(home.chooseLevelPanel->activeSelf());  // nothing started
  EXPECT_EQ(log_.Count(LogLevel::Info, {"nameLevel Level_2"}), 0);
}

TEST_F(MainScene, CellsRecaptionWhenTheLanguageChanges) {
  HomeScene& home = Boot();
  home.OnClickLevels();
  Frames(1);
  LevelButton* soon = home.contentLevelUI->Find("LevelButton_0")->GetComponent<LevelButton>();
  // The cell was looked up before the change and is read again after ReloadFlag, so the existing
  // cell must get the new caption, with no rebuild needed.
  world_->Get<Localization>().SetLanguage("French");
  home.ReloadFlag();
  EXPECT_EQ(soon->txtName->text, Localization::Text("lb_level") + " 0");
  EXPECT_EQ(home.languageText->text, Localization::Text("French"));
}

TEST_F(MainScene, ASecondHandKeepsTheFirstHide) {
  HomeScene& home = Boot();
  GameObject* a = home.txtHint->gameObject();
  GameObject* b = home.txtHintHome->gameObject();
  home.ShowHand(a);
  // A copy of the first handle, because the next ShowHand stores its own in _disposeHand and the
  // first could no longer be asked whether it is active.
  Subscription first = home._disposeHand;
  Seconds(1);
  home.ShowHand(b);
  EXPECT_TRUE(home.hand->activeSelf());
  EXPECT_NEAR(home.hand->transform().position().x, b->transform().position().x, 1e-4);
  EXPECT_NEAR(home.hand->transform().position().y, b->transform().position().y, 1e-4);
  // The first hide is due 2 s after its call and the second would come at 3 s. At 1 + 1.05 = 2.05
  // s the hand is already gone, so the second call neither cancelled nor delayed the first hide.
  Seconds(1.05f);  // 2 s after the first call
  EXPECT_FALSE(home.hand->activeSelf());
  EXPECT_FALSE(first.active());
  EXPECT_TRUE(home._disposeHand.active());  // the stored handle is the second one
  // The second hide is still pending at this point; DisableHand has to end it, or it could later
  // switch off a hand shown for something else.
  home.DisableHand();
  EXPECT_FALSE(home._disposeHand.active());
}

TEST_F(MainScene, TogglesFlipTheStoredSettingsAndTheirIcons) {
  HomeScene& home = Boot();
  // The settings start switched on, so a first toggle turns one off. In the sprite pairs index 0
  // is off and index 1 is on.
  home.SetOnOffSound();
  EXPECT_EQ(MusicManager::SoundVolume(), 0);
  EXPECT_EQ(home.imgSound->sprite, home.sprSound[0]);
  home.SetOnOffMusic();
  EXPECT_EQ(MusicManager::MusicVolume(), 0);
  EXPECT_EQ(home.imgMusic->sprite, home.sprMusic[0]);
  EXPECT_FALSE(MusicManager::Instance()->IsMusicPlaying());
  home.SetOnOffVibration();
  EXPECT_FALSE(DataManager::OnVibration());
  EXPECT_EQ(home.imgVibration->sprite, home.sprVibration[0]);
  // The scene asks the stored setting at the moment of the call: off, nothing reaches the device;
  // after the next toggle exactly one vibration does.
  home.VibrateDevice();
  EXPECT_TRUE(Platform::Get().scriptedDevice()->vibrations.empty());
  home.SetOnOffVibration();
  home.VibrateDevice();
  EXPECT_EQ(Platform::Get().scriptedDevice()->vibrations.size(), 1u);
  home.SetOnOffSound();
  EXPECT_EQ(home.imgSound->sprite, home.sprSound[1]);
}

// Each switch reads on or off by itself: the knob at the track's end on a coloured track, or at
// its start on a grey one, inside the track either way, and it agrees with the stored setting.
TEST_F(MainScene, SettingSwitchesShowOnAndOffByKnobAndTrack) {
  HomeScene& home = Boot();
  home.OnClickSettings();
  struct Row {
    const char* name;
    // A reference to the scene's own member, so the row looks at the real switch. The lambdas
    // capture nothing, which lets them be stored as plain function pointers.
    Ref<OnOffSwitch>& view;
    void (HomeScene::*flip)();
    bool (*on)();
  };
  const Row rows[] = {
      {"sound", home.switchSound, &HomeScene::SetOnOffSound,
       [] { return MusicManager::SoundVolume() != 0; }},
      {"music", home.switchMusic, &HomeScene::SetOnOffMusic,
       [] { return MusicManager::MusicVolume() != 0; }},
      {"vibration", home.switchVibration, &HomeScene::SetOnOffVibration,
       [] { return DataManager::OnVibration(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(r.view);
    OnOffSwitch& sw = *r.view;
    // Three passes see the starting state, the flipped one and the first again; the flip comes at
    // the end of a pass, so the view is compared with the setting before it changes.
    for (int step = 0; step < 3; ++step) {
      const bool on = r.on();
      EXPECT_EQ(sw.isOn(), on);
      const float x = sw.knob->transform().anchoredPosition().x;
      // How far the knob's centre may move from the middle without leaving the track: a track 100
      // wide with a knob 40 wide leaves (100 - 40) / 2 = 30 to either side.
      const float room =
          (sw.track->transform().sizeDelta().x - sw.knob->transform().sizeDelta().x) * 0.5f;
      EXPECT_GT(on ? x : -x, 0);
      EXPECT_LE(std::fabs(x), room);
      EXPECT_EQ(sw.track->color, on ? sw.onColor : sw.offColor);
      EXPECT_TRUE(sw.gameObject()->activeInHierarchy());
      (home.*r.flip)();
    }
  }
  // With equal colours the track check above would pass in both states and tell the player
  // nothing.
  EXPECT_NE(home.switchSound->onColor, home.switchSound->offColor);
}

TEST_F(MainScene, HintCountersFollowTheHintCount) {
  HomeScene& home = Boot();
  // No frame runs before the labels are read, so both counters must be updated within the AddHint
  // call.
  DataManager::AddHint(5);
  EXPECT_EQ(home.txtHint->text, std::to_string(DataManager::Hint()));
  EXPECT_EQ(home.txtHintHome->text, std::to_string(DataManager::Hint()));
}

TEST_F(MainScene, LabelsFollowTheLanguage) {
  HomeScene& home = Boot();
  Text* play = root_->FindDeep("OnClickPlay")->FindDeep("label")->GetComponent<Text>();
  EXPECT_EQ(play->text, "Play");
  world_->Get<Localization>().SetLanguage("German");
  EventDispatcher::Instance()->PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(play->text, Localization::Text("lb_play"));
  // The line before would also pass if the lookup still answered in English, so the label must
  // differ from the old word as well.
  EXPECT_NE(play->text, "Play");
  (void)home;
}

// A label whose key is left empty takes its designed text as the key, and keeps it.
TEST_F(MainScene, AnEmptyKeyTakesTheDesignedText) {
  GameObject* go = world_->CreateObject("label");
  Text* t = go->AddComponent<Text>();
  t->text = "lb_level";
  auto* l = go->AddComponent<UILocalize>();
  Frames(1);
  EXPECT_EQ(t->text, Localization::Text("lb_level"));
  world_->Get<Localization>().SetLanguage("Italian");
  // The text is a translated word by now and no longer a key, so "Livello" can only come from the
  // key kept at the first pass.
  l->OnLocalize();
  EXPECT_EQ(t->text, "Livello");
}

TEST_F(MainScene, SoundsOffSilencesEffectsButNotRewards) {
  Boot();
  MusicManager* m = MusicManager::Instance();
  m->SetSoundVolume(0);
  m->PlayWinSound();
  EXPECT_FALSE(m->effectSource->isPlaying());
  // The coin sound has its own source and must play at a sound volume of 0, where PlayWinSound
  // stays silent.
  m->PlaySingle(AudioClip::Named("coins"), SourceAudio::Coin);
  EXPECT_TRUE(m->coinSource->isPlaying());
  m->SetSoundVolume(1);
  m->PlayWinSound();
  EXPECT_TRUE(m->effectSource->isPlaying());
}

TEST_F(MainScene, PlayMusicDoesNotRestartTheSameTrack) {
  Boot();
  MusicManager* m = MusicManager::Instance();
  auto clip = AudioClip::Named("music");
  m->PlayMusic(clip);
  // Lets playback move away from zero; at time 0 a restart could not be told from a track left
  // alone.
  Seconds(1);
  const float t = m->musicSource->time();
  m->PlayMusic(clip);
  // No frame runs between the two readings, so the times must match exactly.
  EXPECT_EQ(m->musicSource->time(), t);
  EXPECT_EQ(m->currentMusic(), clip);
}

TEST_F(MainScene, ClicksAreLoggedEvenWithSoundsOff) {
  HomeScene& home = Boot();
  Frames(5);  // the analytics service has answered its dependency check
  MusicManager::Instance()->SetSoundVolume(0);
  auto* settings = root_->FindDeep("OnClickSettings")->GetComponent<Button>();
  // Pressed as a player would, since a direct call to OnClickSettings would pass by the button.
  // The logged action is "Settings", without the OnClick of the object's name.
  settings->Press();
  EXPECT_TRUE(home.settingsPanel->activeSelf());
  EXPECT_FALSE(MusicManager::Instance()->effectSource->isPlaying());
  EXPECT_TRUE(
      Platform::Get().scriptedAnalytics()->HasEvent("action_click_btn", {{"action", "Settings"}}));
}

}  // namespace
