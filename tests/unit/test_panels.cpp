// The in-level panels, the accumulated reward and the answer effects, in a running world: a small
// play scene (camera, canvas, home scene with its parents and bound markers, game controller with
// the fixture levels, ad facade) on the scripted platform, driven by taps and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/DataLevels.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "panels/CongratulationPanel.h"
#include "panels/HintPanel.h"
#include "panels/MoreHintPanel.h"
#include "panels/PanelLinks.h"
#include "panels/ParticleBurst.h"
#include "panels/RewardAccumulate.h"
#include "panels/RewardShowBox.h"
#include "panels/SkipBox.h"
#include "panels/TouchEffect.h"
#include "panels/WrongRightEffect.h"
#include "services/AdsController.h"
#include "services/RemoteConfigController.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/ConfirmBox.h"
#include "shell/DailyRewardPanel.h"
#include "shell/HintShopPanel.h"
#include "shell/HomeScene.h"
#include "shell/LanguageBox.h"
#include "shell/MusicManager.h"
#include "shell/QuitBox.h"
#include "shell/RateBox.h"
#include "shell/RewardLuckyBox.h"
#include "shell/RewardReceivedBox.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
using eng::VideoMode;
namespace fs = std::filesystem;

namespace {

// The length of one simulated frame in seconds. Game time advances by this fixed amount per step,
// whatever the real clock does, so the waits below are exact frame counts and the tests do not
// depend on the speed of the machine.
constexpr float kDt = 1 / 60.f;

// The shipped resources with the fixture levels (a right and a wrong button each) in place of
// the real ones, so that completing a level is one tap.
class ResourceRoot {
 public:
  // The process id in the directory name keeps test processes that run side by side apart, and the
  // first removal clears what an earlier process with the same id may have left. Levels is deleted
  // before the fixture copy, because copying over it would leave shipped levels standing next to
  // the fixture ones.
  ResourceRoot() {
    path_ = fs::temp_directory_path() / ("qv_panels_resources_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::copy(fs::path(QV_SOURCE_DIR) / "resources", path_, fs::copy_options::recursive);
    fs::remove_all(path_ / "Levels");
    fs::copy(fs::path(QV_FIXTURES_DIR) / "levels" / "Levels", path_ / "Levels",
             fs::copy_options::recursive);
    // The catalogue came along with the shipped resources, so it must be overwritten explicitly:
    // without the option copy_file reports an existing target as an error and throws.
    fs::copy_file(fs::path(QV_FIXTURES_DIR) / "levels" / "Config" / "LevelCatalogue.txt",
                  path_ / "Config" / "LevelCatalogue.txt", fs::copy_options::overwrite_existing);
  }
  ~ResourceRoot() {
    // The error code overload keeps a failed removal from throwing. A destructor is noexcept by
    // default, so an exception here would end the whole test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// GoogleTest builds a new fixture for each test, so store, world and platform start fresh, while
// the copied resources are shared by the suite. Member order matters: the scratch directory
// precedes the store whose file it holds, and both precede the world, so destruction, which runs
// in reverse, takes the world first and the directory last.
struct PanelsTest : ::testing::Test {
  static inline ResourceRoot* resources = nullptr;
  // The derived suites inherit this pair, so each of them makes its own copy of the resources and
  // deletes it at its end. One static pointer is enough because suites run one after the other.
  static void SetUpTestSuite() { resources = new ResourceRoot; }
  static void TearDownTestSuite() {
    delete resources;
    resources = nullptr;
  }

  qvtest::ScratchDir dir;
  eng::PreferenceStore store{dir.File("prefs.db")};
  qvtest::LogCapture log;
  // Read while the fixture is constructed, before SetUp redirects the root, so that TearDown can
  // put it back. The main scene test further down does not derive from this fixture and relies on
  // that restored root.
  fs::path oldRoot = eng::Resources::Root();
  eng::World world;
  eng::World::Scope scope{world};
  eng::Platform& platform = eng::Platform::Install(world, eng::Platform::Scripted());
  GameController* gc = nullptr;
  HomeScene* home = nullptr;

  void SetUp() override {
    eng::Resources::SetRoot(resources->path());
    // The world gets a pointer to a store that the fixture owns. It is set before the DataManager
    // calls and before the scene is built, so that the progress they read and write lands in this
    // test's own database.
    world.Singleton<eng::PreferenceStore>() = &store;
    DataManager::SetFirstTimePlayGame(false);
    // A fresh install's last open is in 1970: keep the daily reward out of these tests.
    DataManager::SetLastTimeOpenGame(platform.secureClock->Now());
    // The stored state is prepared first and the scene built afterwards, so the game objects meet
    // it from their first frame. The single step then runs that frame, and a test body starts with
    // a level already in play.
    BuildScene();
    Step();
  }
  void TearDown() override {
    // Takes the borrowed store away from the world while both still exist. The fixture's members
    // are destroyed only after TearDown has returned.
    world.Singleton<eng::PreferenceStore>() = nullptr;
    eng::Resources::SetRoot(oldRoot);
  }

  GameObject* Child(GameObject* parent, const char* name, Vec2 pos = {}, Vec2 size = {720, 1280}) {
    GameObject* g = world.CreateObject(name, parent);
    g->transform().SetLocalPosition(pos);
    g->transform().SetSizeDelta(size);
    return g;
  }

  void BuildScene() {
    eng::Camera::CreateMain(world);
    // The batch lives until this function returns, which is after the last fields of the home
    // scene and the controller have been wired. Keep new objects and their wiring inside this
    // function, so that they fall within the same batch.
    eng::World::Batch batch(world);
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    home = canvas->AddComponent<HomeScene>();
    home->tfLevelParent = Child(canvas, "tfLevelParent");
    home->tfPopupParent = Child(canvas, "tfPopupParent");
    // The centres of these four markers bound the play area of the answer effects, in canvas
    // units: x from -340 to 340 and y from -500 to 420. The expected positions in the tests of
    // WrongRightEffect are worked out from these numbers, so move them together.
    home->BoundTop = Child(canvas, "BoundTop", {0, 420}, {10, 10});
    home->BoundBottom = Child(canvas, "BoundBottom", {0, -500}, {10, 10});
    home->BoundLeft = Child(canvas, "BoundLeft", {-340, 0}, {10, 10});
    home->BoundRight = Child(canvas, "BoundRight", {340, 0}, {10, 10});
    eng::Templates::Instantiate(world, "UI/AnswerEffects", canvas);

    GameObject* root = world.CreateObject("GameController");
    root->AddComponent<AdsController>();
    auto* data = root->AddComponent<DataContains>();
    gc = root->AddComponent<GameController>();
    // The controller finds its partners through these fields, so they are filled before it runs
    // its first frame. The data and the reward component sit on the same object as the controller.
    gc->HomeScene = home;
    gc->dataContains = data;
    gc->rewardAccumulate = root->AddComponent<RewardAccumulate>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  // Rounds to the nearest whole number of frames: 1.1 seconds gives 66.5 after the half is added
  // and is cut to 66 frames, 0.5 seconds gives 30. Without the half, a quotient just below a whole
  // number would lose a frame.
  void Wait(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

  eng::InputFeed& feed() { return world.Get<eng::Input>().feed(); }
  Vec2 ScreenOf(Vec2 canvas) { return world.Get<eng::Input>().CanvasToScreen(canvas); }
  // Goes from the object's world position through the main camera, while the overload above
  // converts a point given in canvas units. Both end in screen pixels, which is what the input
  // feed takes.
  Vec2 ScreenOf(GameObject* go) {
    return eng::Camera::main(world)->WorldToScreenPoint(go->transform().position()).xy();
  }
  // Press and release each get a frame of their own, so the game sees the finger go down and come
  // up as two separate events. A tap therefore costs two frames of game time, and the frame of the
  // release has already run on return.
  void TapScreen(Vec2 screen) {
    feed().PointerDown(0, screen);
    Step();
    feed().PointerUp(0, screen);
    Step();
  }
  // An inactive target is refused, since a tap at its place would land on whatever else is there
  // and fail somewhere less obvious. A failed ASSERT leaves only this helper: the test is marked
  // as failed but its body carries on.
  void Tap(GameObject* go) {
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->activeInHierarchy()) << go->Path();
    TapScreen(ScreenOf(go));
  }
  template <class C>
  void Tap(const eng::Ref<C>& c) {
    ASSERT_TRUE(c.get());
    Tap(c->gameObject());
  }

  // A null pointer counts as not shown, here and in the overloads below. EXPECT_FALSE(Shown(x))
  // thus also passes for a reference that was never bound, so where the object must exist, check
  // that separately.
  static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const eng::Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
  template <class C>
  static bool Shown(const eng::Ref<C>& c) {
    return Shown(c.get());
  }
  // The popup is on the open-popup stack (not closing, not closed).
  bool Open(const eng::Component* box) {
    if (!box) return false;
    // Compares the owning game objects and not the component pointers: the stack holds BackObj
    // pointers, while a test may pass another component of the same popup. A popup that is still
    // fading out can be active and yet be missing here.
    for (BackObj* b : BaseScenes::openPopups(world))
      if (b->gameObject() == box->gameObject()) return true;
    return false;
  }
  static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text : "<none>"; }

  BaseLevel* level() { return gc->currentLevel.get(); }
  void SetVideo(VideoMode mode) { platform.scriptedAds()->videoMode = mode; }
  void Remote(const char* key, const char* value) {
    RemoteConfigController::RemoteConfigInit({});  // served values count once it has started
    platform.scriptedRemoteConfig()->ServeActive(key, value);
  }
  // AddHint takes a difference, so the target is turned into one: going from 5 hints to 2 adds -3,
  // and asking for the present number adds 0.
  void SetHints(int n) { DataManager::AddHint(n - DataManager::Hint()); }
  // Completes the current level as a player does: the right answer, then the one-second wait.
  void CompleteLevel() {
    GameObject* right = level()->gameObject()->FindDeep("RightAnswer");
    Tap(right);
    // 1.1 seconds is 66 frames, six more than the one-second wait. On return the win panel has
    // therefore only just opened and its reward bar is still near the start of its run, which the
    // test of the animated bar depends on.
    Wait(1.1f);
  }
  // Lets open and close animations and video callbacks play out.
  void Settle() { Wait(1.0f); }
  // The share flow runs the action it was handed whenever it counts a share as done: the share
  // reward is then granted, its button hidden and its period restarted.
  void ExpectShareRewarded(eng::Button* shareBtn, int hintsAfter) {
    // Plays the part of the share flow by running the stored action. If the tap left no action
    // behind, nothing is granted and the hint count below fails, instead of the test crashing on
    // an empty function.
    if (home->actionShareDone) home->actionShareDone();
    const eng::DateTime sharedAt = platform.secureClock->Now();
    Settle();
    EXPECT_EQ(DataManager::Hint(), hintsAfter);
    EXPECT_FALSE(Shown(shareBtn));
    // The stored time and sharedAt come from two separate reads of the clock, so they may fall on
    // either side of a second. A difference of one whole second in either direction is accepted.
    EXPECT_LE(
        std::abs(eng::DateTime::WholeSecondsBetween(DataManager::TimeLastShareAddHint(), sharedAt)),
        1);
  }
};

// --- Accumulated reward -------------------------------------------------------------------

TEST_F(PanelsTest, AccumulatedRewardStartsEmptyWithTwoHintsToClaim) {
  EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), 0);
  EXPECT_EQ(RewardAccumulate::CurrentValueReward(), 2);
  // Both getters have run by now and returned their defaults, 0 and 2. The absent keys show that
  // reading a default does not write it to the store.
  EXPECT_FALSE(store.HasKey("percent_reward_accumulate"));
  EXPECT_FALSE(store.HasKey("Current_Value_RewardAccumulate"));
}

TEST_F(PanelsTest, AddCurrentPercentStepsUntilFullWithoutClamping) {
  struct Case {
    float stored;
    const char* increment;  // remote "percent_add_reward_level", null: the call default 10
    float expected;
  };
  // The increment is added only while the stored value is below 100, and the sum is not cut: 90 +
  // 30 stays 120 and 99.5 + 1 stays 100.5. From 100 or 120 nothing more is added, so the overshoot
  // is at most one increment.
  const Case cases[] = {
      {0, nullptr, 10},     {90, nullptr, 100},  {90, "30", 120},
      {99.5f, "1", 100.5f}, {100, nullptr, 100}, {120, "30", 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " + " << (c.increment ? c.increment : "10"));
    // A text that does not parse makes the read fall back to the default of 10. Serving it also
    // replaces the number of the case before, which would otherwise still apply: "30" and "1" are
    // served under the same key.
    Remote("percent_add_reward_level", c.increment ? c.increment : "not a number");
    RewardAccumulate::SetCurrentPercent(c.stored);
    RewardAccumulate::AddCurrentPercent();
    EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), c.expected);
  }
}

TEST_F(PanelsTest, TenFirstClearsFillTheBarExactly) {
  // Nothing is served here, so each call adds the default 10. Nine calls reach 90, the tenth
  // reaches 100, and the eleventh below finds the bar full and leaves it alone.
  for (int i = 0; i < 10; ++i) RewardAccumulate::AddCurrentPercent();
  EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), 100);
  RewardAccumulate::AddCurrentPercent();
  EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), 100);
}

TEST_F(PanelsTest, RandomRewardValueFollowsTheOdds) {
  struct Case {
    const char* percent2;  // "percent_reward_3_accumulate"
    const char* amount;    // "num_reward_accumulate"
    int expected;
  };
  // r is drawn from 0..100: a threshold of 0 never gives 2, one of 101 always does.
  const Case cases[] = {{"0", "1", 1}, {"0", "3", 3}, {"101", "1", 2}, {"101", "3", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent2 << " " << c.amount);
    Remote("percent_reward_3_accumulate", c.percent2);
    Remote("num_reward_accumulate", c.amount);
    // One draw could match by chance, so each case is drawn twenty times. The thresholds 0 and 101
    // lie at or beyond the ends of the range, which makes the result of each draw certain and
    // keeps the test free of random failures.
    for (int i = 0; i < 20; ++i) {
      RewardAccumulate::RandomRewardValue();
      ASSERT_EQ(RewardAccumulate::CurrentValueReward(), c.expected);
    }
  }
}

// --- Hint panel ---------------------------------------------------------------------------

TEST_F(PanelsTest, HintPanelShowsTheTextOrThePictureOfTheLevel) {
  HintPanel* panel = HintPanel::Setup("The left one");
  ASSERT_NE(panel, nullptr);
  Settle();
  EXPECT_EQ(panel->gameObject()->name(), "HintPanel");
  EXPECT_TRUE(panel->gameObject()->IsChildOf(home->tfPopupParent.get()));
  EXPECT_TRUE(Open(panel));
  EXPECT_TRUE(Shown(panel->txtHintInfo));
  EXPECT_FALSE(Shown(panel->imgHintInfo));
  EXPECT_EQ(TextOf(panel->txtHintInfo), "The left one");

  Tap(panel->btOK);
  Settle();
  EXPECT_FALSE(Open(panel));
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  // A level whose hint is a picture: the picture at its scale, whatever text comes.
  level()->IDQuestion = 61;
  // The same pointer comes back: Setup reuses the panel that was closed above and does not build a
  // second one. Its contents therefore have to be chosen again at each opening, text hidden and
  // picture shown.
  EXPECT_EQ(HintPanel::Setup("ignored"), panel);
  Settle();
  EXPECT_FALSE(Shown(panel->txtHintInfo));
  ASSERT_TRUE(Shown(panel->imgHintInfo));
  const ImageHintQuestion* entry = nullptr;
  // There is no break, so the last entry with the id is kept. That mirrors SetHintImg, where a
  // later duplicate wins over an earlier one.
  for (const ImageHintQuestion& q : panel->imageHintQuestion)
    if (q.idLevel == 61) entry = &q;
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(panel->imgHintInfo->sprite, entry->hintSpr);
  EXPECT_FLOAT_EQ(panel->imgHintInfo->gameObject()->transform().localScale().x, entry->scale);
}

TEST_F(PanelsTest, HintPanelOpenedTwiceShowsTheSecondText) {
  HintPanel::Setup("first");
  // A single frame lies between the two calls, far less than the second that Settle allows, so the
  // second text arrives while the panel is still opening from the first call.
  Step();
  HintPanel* panel = HintPanel::Setup("second");
  Settle();
  EXPECT_EQ(TextOf(panel->txtHintInfo), "second");
}

TEST_F(PanelsTest, SetHintImgTakesTheLastMatchAndKeepsThePictureWithoutOne) {
  HintPanel* panel = HintPanel::Setup("x");
  // Two entries share id 7 and differ in picture and scale, so the later one must supply both:
  // scale 2 and not 0.5. Id 9 has no entry, and then the picture and the scale of the previous
  // call stay as they are.
  panel->imageHintQuestion = {{7, "emoji:🐸", 0.5f}, {7, "emoji:🐢", 2}, {8, "emoji:🐟", 3}};
  panel->SetHintImg(7);
  EXPECT_EQ(panel->imgHintInfo->sprite, "emoji:🐢");
  panel->SetHintImg(9);
  EXPECT_EQ(panel->imgHintInfo->sprite, "emoji:🐢");
  EXPECT_FLOAT_EQ(panel->imgHintInfo->gameObject()->transform().localScale().x, 2);
}

TEST_F(PanelsTest, UsingAHintThroughTheControllerOpensThePanelWithTheLevelsHint) {
  SetHints(1);
  gc->UseHint(1, ReasonUseHint::Suggest);
  Settle();
  HintPanel* panel = HintPanel::instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Open(panel));
  EXPECT_EQ(TextOf(panel->txtHintInfo), eng::Localization::Text("hint_level_1"));
  EXPECT_EQ(DataManager::Hint(), 0);

  // Out of hints: the more-hints panel instead, nothing spent.
  panel->Close();
  Settle();
  gc->UseHint(1, ReasonUseHint::Suggest);
  Settle();
  EXPECT_FALSE(Open(panel));
  EXPECT_TRUE(Open(MoreHintPanel::instance()));
}

// --- Skip box -----------------------------------------------------------------------------

TEST_F(PanelsTest, SkipWithTwoHintsSpendsThemAndMovesOn) {
  SetHints(2);
  SkipBox* box = SkipBox::Setup();
  ASSERT_NE(box, nullptr);
  Settle();
  EXPECT_EQ(box->gameObject()->name(), "SkipBox");
  EXPECT_TRUE(Shown(box->skipBtn));
  EXPECT_FALSE(Shown(box->addHintObj));

  Tap(box->skipBtn);
  Settle();
  EXPECT_FALSE(Open(box));
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(DataManager::Hint(), 0);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->ID, 2);
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 2);
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
}

TEST_F(PanelsTest, SkipAfterTheHintsDroppedOpensMoreHintsInstead) {
  SetHints(2);
  SkipBox* box = SkipBox::Setup();
  Settle();
  // The box chose its buttons while there were two hints and goes on showing the skip button. The
  // tap must therefore count again: with one hint left nothing is spent, the level stays 1 and the
  // more-hints panel opens.
  SetHints(1);
  Tap(box->skipBtn);
  Settle();
  EXPECT_EQ(DataManager::Hint(), 1);
  EXPECT_EQ(level()->ID, 1);
  EXPECT_TRUE(Open(MoreHintPanel::instance()));
}

TEST_F(PanelsTest, SkipBoxWithOneHintOffersAVideoByModeOfTheAdNetwork) {
  struct Case {
    VideoMode mode;
    int hintsAfter;
    bool rewardShown;
    bool skipShown;
    int skipVideoLogs;
  };
  // Each case starts with one hint, one short of the price of a skip. A finished video brings it
  // to 2, so the box switches from its video offer to the skip button. With no video or one closed
  // early it stays at 1 and the offer remains, the early close being told apart by its log line.
  const Case cases[] = {
      // A watched video closes too, and its close runs the skip action as well.
      {VideoMode::Ready, 2, true, true, 1},
      {VideoMode::Missing, 1, false, false, 0},
      {VideoMode::CloseEarly, 1, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Takes back the hint that a watched video of an earlier case has added, so that the box opens
    // with its video offer again.
    SetHints(1);
    SkipBox* box = SkipBox::Setup();
    Settle();
    ASSERT_FALSE(Shown(box->skipBtn));
    ASSERT_TRUE(Shown(box->addHintObj));
    SetVideo(c.mode);
    // The log capture lasts for the whole test, so the lines of earlier modes are still in it.
    // Only the difference across the tap belongs to the present case.
    const int logsBefore = log.Count(eng::LogLevel::Info, {"Skip video"});
    Tap(box->watchVideoBtn);
    Settle();
    EXPECT_EQ(DataManager::Hint(), c.hintsAfter);
    RewardReceivedBox* received = panels::ExistingBox<RewardReceivedBox>();
    EXPECT_EQ(Open(received), c.rewardShown);
    EXPECT_EQ(Shown(box->skipBtn), c.skipShown);
    EXPECT_EQ(Shown(box->addHintObj), !c.skipShown);
    EXPECT_EQ(log.Count(eng::LogLevel::Info, {"Skip video"}) - logsBefore, c.skipVideoLogs);
    EXPECT_TRUE(Open(box));
    // Close everything for the next mode.
    for (BackObj* b : BaseScenes::openPopups(world)) b->DoOff();
    Settle();
  }
}

TEST_F(PanelsTest, ShopFromTheSkipBoxReturnsToItOnceWithFreshButtons) {
  SetHints(1);
  SkipBox* box = SkipBox::Setup();
  Settle();
  Tap(box->storeBtn);
  Settle();
  // The skip box gives way to the shop and comes back when the shop closes. The more-hints panel
  // behaves differently and stays open beneath the shop, as its own test below shows.
  EXPECT_FALSE(Open(box));
  HintShopPanel* shop = panels::ExistingBox<HintShopPanel>();
  ASSERT_TRUE(Open(shop));

  SetHints(2);  // e.g. a video watched in the shop
  shop->Close();
  Settle();
  EXPECT_TRUE(Open(box));
  // The count rose from 1 to 2 while the box was away, so coming back must choose the buttons
  // anew. Showing the box as it was left would still offer the video.
  EXPECT_TRUE(Shown(box->skipBtn));
  EXPECT_FALSE(Shown(box->addHintObj));

  // The return was one-shot: the shop opened on its own later leaves the box closed.
  box->Close();
  Settle();
  HintShopPanel::Setup();
  Settle();
  shop->Close();
  Settle();
  EXPECT_FALSE(Open(box));
}

// --- More-hints panel ---------------------------------------------------------------------

TEST_F(PanelsTest, MoreHintsVideoAddsOneHintPerWatchedVideoAndStaysOpen) {
  SetHints(0);
  MoreHintPanel* panel = MoreHintPanel::Setup();
  ASSERT_NE(panel, nullptr);
  Settle();
  EXPECT_EQ(panel->gameObject()->name(), "MoreHintPanel");
  for (int i = 1; i <= 2; ++i) {
    Tap(panel->btWatchAds);
    Settle();
    EXPECT_EQ(DataManager::Hint(), i);
    EXPECT_TRUE(Open(panel));
    // Closes whatever the granted hint has opened on top. It would otherwise take the next round's
    // tap, which is aimed at the video button of the panel underneath.
    for (BackObj* b : BaseScenes::openPopups(world))
      if (b->gameObject() != panel->gameObject()) b->DoOff();
    Settle();
  }
  SetVideo(VideoMode::CloseEarly);
  Tap(panel->btWatchAds);
  Settle();
  EXPECT_EQ(DataManager::Hint(), 2);
  EXPECT_GE(log.Count(eng::LogLevel::Info, {"Skip video"}), 1);
}

TEST_F(PanelsTest, MoreHintsShareButtonFollowsTheSwitchAndThePeriod) {
  struct Case {
    const char* onShare;  // remote "on_share_add_hint"
    int secondsSinceLastShare;
    bool shown;
  };
  // The period is 86400 seconds, one day, and its end is inclusive: one second less hides the
  // button, exactly one day shows it. The switch comes first, so with "false" even 200000 seconds
  // do not help.
  const Case cases[] = {
      {"false", 200000, false},
      {"true", 200000, true},
      {"true", 86399, false},
      {"true", 86400, true},
  };
  MoreHintPanel* panel = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.onShare << " " << c.secondsSinceLastShare);
    Remote("on_share_add_hint", c.onShare);
    // The stored share time is moved back and the clock is left alone, so the other timers of the
    // scene see no jump.
    DataManager::SetTimeLastShareAddHint(
        platform.secureClock->Now().AddSeconds(-c.secondsSinceLastShare));
    panel = MoreHintPanel::Setup();
    Settle();
    EXPECT_EQ(Shown(panel->shareBtn), c.shown);
    panel->Close();
    Settle();
  }
}

TEST_F(PanelsTest, MoreHintsShareRewardAddsAHintHidesTheButtonAndRestartsThePeriod) {
  // The fixture stores no time of a last share, so with the switch on the period counts as over
  // and the button is offered at once.
  Remote("on_share_add_hint", "true");
  SetHints(0);
  MoreHintPanel* panel = MoreHintPanel::Setup();
  Settle();
  ASSERT_TRUE(Shown(panel->shareBtn));
  Tap(panel->shareBtn);
  ASSERT_EQ(platform.scriptedShare()->shared.size(), 1u);
  ExpectShareRewarded(panel->shareBtn.get(), 1);
  EXPECT_TRUE(Open(panels::ExistingBox<RewardReceivedBox>()));
}

TEST_F(PanelsTest, MoreHintsShopPostsGoShopAndOpensTheShopOverThePanel) {
  MoreHintPanel* panel = MoreHintPanel::Setup();
  Settle();
  Tap(panel->btShop);
  Settle();
  EXPECT_TRUE(Open(panels::ExistingBox<HintShopPanel>()));
  EXPECT_TRUE(Open(panel));
  // The event is accepted at either log level, so the two counts are added and one line at Info or
  // at Warning is enough.
  EXPECT_GE(
      log.Count(eng::LogLevel::Info, {"GO_SHOP"}) + log.Count(eng::LogLevel::Warning, {"GO_SHOP"}),
      1);
}

// --- Win panel ----------------------------------------------------------------------------

TEST_F(PanelsTest, CompletingALevelOpensTheWinPanelAndNextMovesOn) {
  CompleteLevel();
  CongratulationPanel* panel = CongratulationPanel::instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject()->name(), "CongratulationPanel");
  EXPECT_TRUE(Open(panel));
  EXPECT_EQ(gc->stateGame, StateGame::END_LEVEL);
  EXPECT_EQ(TextOf(panel->txtTips), eng::Localization::Text("tips_level_1"));

  int shownFigures = 0;
  // Each shown figure adds one to the sum. Exactly one may be visible, so a panel that shows a new
  // figure without hiding the last one fails here.
  for (auto& h : panel->humansObj) shownFigures += Shown(h);
  EXPECT_EQ(shownFigures, 1);
  // Guards the index used in the next line: a negative value means that no figure was chosen, and
  // the subscript would be out of range.
  ASSERT_GE(panel->shownHuman(), 0);
  EXPECT_TRUE(eng::Tweens::IsTweening(panel->humansObj[panel->shownHuman()].get()));

  Settle();
  Tap(panel->btNextLevel);
  Settle();
  EXPECT_FALSE(Open(panel));
  EXPECT_EQ(level()->ID, 2);
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 2);
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
}

TEST_F(PanelsTest, FrontierClearFromNinetyAnimatesToAFullBar) {
  RewardAccumulate::SetCurrentPercent(90);
  // A threshold of 0 never gives 2, so the roll yields the served amount, 1. A fresh store reads
  // 2, which lets the last check of this test tell a real roll from the untouched default.
  Remote("percent_reward_3_accumulate", "0");
  Remote("num_reward_accumulate", "1");
  CompleteLevel();
  CongratulationPanel* panel = CongratulationPanel::instance();
  ASSERT_NE(panel, nullptr);
  // The stored percentage is already at its final value, 90 + 10, while the bar on screen still
  // has to catch up. Hand, effect and claim button belong to the end of that animation and not to
  // the stored value.
  EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), 100);
  EXPECT_FALSE(Shown(panel->effectFullPercentReward));
  EXPECT_FALSE(Shown(panel->handObj));
  EXPECT_FALSE(Shown(panel->rewardBtn));  // not even for the first frames of the bar

  Wait(0.5f);
  EXPECT_FALSE(Shown(panel->rewardBtn));
  // Halfway, text and fill must lie strictly between 90 and 100 percent. The exact number is left
  // open, because it depends on the course of the animation and on the frame in which the panel
  // appeared.
  const std::string midway = TextOf(panel->valuePercentReward_Txt);
  EXPECT_NE(midway, "90%");
  EXPECT_NE(midway, "100%");
  const float fill = panel->valueBarPercentReward_Img->fillAmount;
  EXPECT_GT(fill, 0.9f);
  EXPECT_LT(fill, 1.0f);

  Wait(0.6f);
  EXPECT_EQ(TextOf(panel->valuePercentReward_Txt), "100%");
  EXPECT_FLOAT_EQ(panel->valueBarPercentReward_Img->fillAmount, 1);
  EXPECT_TRUE(Shown(panel->effectFullPercentReward));
  EXPECT_TRUE(Shown(panel->handObj));
  EXPECT_TRUE(Shown(panel->rewardBtn));
  EXPECT_TRUE(eng::Tweens::IsTweening(panel->boxRewardObj.get()));
  EXPECT_EQ(RewardAccumulate::CurrentValueReward(), 1);  // rolled
}

TEST_F(PanelsTest, ReplayedLevelLeavesTheBarAlone) {
  DataManager::SetLevelUnlocked(3);
  RewardAccumulate::SetCurrentPercent(40);
  CompleteLevel();  // level 1, below the highest unlocked
  CongratulationPanel* panel = CongratulationPanel::instance();
  // As long as the bar of a first clear takes to run to its end, so an increment that came late
  // would show up too.
  Wait(1.1f);
  EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), 40);
  EXPECT_EQ(TextOf(panel->valuePercentReward_Txt), "40%");
  EXPECT_FLOAT_EQ(panel->valueBarPercentReward_Img->fillAmount, 0.4f);
  EXPECT_FALSE(Shown(panel->rewardBtn));
}

TEST_F(PanelsTest, AnOverfullBarShowsFullAndClaimingResetsIt) {
  // Such a value comes about normally, for example when 30 is added at 90. The panel shows it as
  // 100% but must leave the stored 120 alone, and since the bar is full on opening, the claim
  // button is there without an increment.
  RewardAccumulate::SetCurrentPercent(120);
  RewardAccumulate::SetCurrentValueReward(2);
  SetHints(0);
  CongratulationPanel* panel = CongratulationPanel::Setup("tip");
  Settle();
  EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), 120);  // full: no increment
  EXPECT_EQ(TextOf(panel->valuePercentReward_Txt), "100%");
  ASSERT_TRUE(Shown(panel->rewardBtn));

  Tap(panel->rewardBtn);
  Settle();
  RewardShowBox* claim = panels::ExistingBox<RewardShowBox>();
  ASSERT_TRUE(Open(claim));
  EXPECT_EQ(claim->gameObject()->name(), "RewardShowBox");
  EXPECT_EQ(TextOf(claim->valueRewardTxt), "2");

  Tap(claim->claimNowBtn);
  Settle();
  EXPECT_FALSE(Open(claim));
  EXPECT_EQ(DataManager::Hint(), 2);
  EXPECT_FLOAT_EQ(RewardAccumulate::CurrentPercent(), 0);
  EXPECT_EQ(TextOf(panel->valuePercentReward_Txt), "0%");
  EXPECT_FLOAT_EQ(panel->valueBarPercentReward_Img->fillAmount, 0);
  EXPECT_FALSE(Shown(panel->handObj));
  EXPECT_FALSE(Shown(panel->rewardBtn));
  EXPECT_FALSE(eng::Tweens::IsTweening(panel->boxRewardObj.get()));
  // Stopping the pulse alone could leave the box at the size of its last frame, so its resting
  // scale of 1.25 is checked as well.
  EXPECT_FLOAT_EQ(panel->boxRewardObj->transform().localScale().x, 1.25f);
  EXPECT_EQ(RewardAccumulate::CurrentValueReward(), 2);  // a claim does not reroll
}

TEST_F(PanelsTest, ClaimBoxVideoDoublesAndAnEarlyCloseGrantsNothing) {
  RewardAccumulate::SetCurrentValueReward(1);
  SetHints(0);
  int done = 0;
  SetVideo(VideoMode::CloseEarly);
  // The callback counts its calls, which separates two errors: running although the video was
  // closed early, where it must stay at 0, and running twice after a finished one, where it must
  // be exactly 1.
  RewardAccumulate::ClaimReward([&] { ++done; });
  Settle();
  RewardShowBox* claim = panels::ExistingBox<RewardShowBox>();
  ASSERT_TRUE(Open(claim));
  Tap(claim->claimVideoBtn);
  Settle();
  EXPECT_TRUE(Open(claim));
  EXPECT_EQ(DataManager::Hint(), 0);
  EXPECT_EQ(done, 0);

  SetVideo(VideoMode::Ready);
  Tap(claim->claimVideoBtn);
  Settle();
  EXPECT_FALSE(Open(claim));
  // The stored reward is 1 and the finished video doubles it, so the count goes from 0 to 2. The
  // received box has to name the doubled amount too, not the stored one.
  EXPECT_EQ(DataManager::Hint(), 2);
  EXPECT_EQ(done, 1);
  RewardReceivedBox* received = panels::ExistingBox<RewardReceivedBox>();
  ASSERT_TRUE(Open(received));
  ASSERT_FALSE(received->rewardsPool.empty());
  EXPECT_EQ(TextOf(received->rewardsPool.front()->valueReward_Txt), "2");
}

TEST_F(PanelsTest, NextAndVideoButtonsSwapOnEveryCthLevelFromTheSecondOpening) {
  struct Case {
    const char* on;     // "on_off_mix_button_next"
    const char* every;  // "delay_level_mix_button_next"
    int level;
    bool swapped;
  };
  // The buttons swap when the switch is on, the interval is above zero and the level divides by
  // it: 5 and 10 divide by 5, 6 leaves 1. An interval of 0 means no swap. The two swapped cases in
  // a row matter: a swap of the current places instead of the recorded ones would undo itself on
  // the second.
  const Case cases[] = {
      {"true", "5", 5, true},  {"true", "5", 10, true}, {"true", "5", 6, false},
      {"true", "0", 5, false}, {"true", "1", 7, true},  {"false", "5", 5, false},
  };
  // The first opening records where the template puts the two buttons. The expected places are
  // taken from that record, so this opening has to come before the loop.
  CongratulationPanel* panel = CongratulationPanel::Setup("first");
  Settle();
  ASSERT_TRUE(panel->isSetedPos);
  const Vec3 nextPos = panel->posFirstNextLevel;
  const Vec3 videoPos = panel->posFirstWatchAds;
  // If both buttons had the same place, the comparisons in the loop would hold with or without a
  // swap.
  ASSERT_NE(nextPos, videoPos);
  panel->Close();
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " every " << c.every << " level " << c.level);
    Remote("on_off_mix_button_next", c.on);
    Remote("delay_level_mix_button_next", c.every);
    // The unlocked level is raised along with the current one, so the game never stands on a level
    // that is still locked.
    DataManager::SetLevelUnlocked(c.level);
    DataManager::SetCurrentLevel(c.level);
    CongratulationPanel::Setup("tip");
    Settle();
    EXPECT_EQ(panel->btNextLevel->gameObject()->transform().localPosition(),
              c.swapped ? videoPos : nextPos);
    EXPECT_EQ(panel->btWatchAds->gameObject()->transform().localPosition(),
              c.swapped ? nextPos : videoPos);
    panel->Close();
    Settle();
  }
}

TEST_F(PanelsTest, FirstOpeningKeepsTheTemplatePlacesEvenOnASwapLevel) {
  DataManager::SetLevelUnlocked(5);
  DataManager::SetCurrentLevel(5);
  // This is the opening that records the template places for later swaps, so the buttons must
  // still be at those places when it is done.
  CongratulationPanel* panel = CongratulationPanel::Setup("tip");
  Settle();
  EXPECT_EQ(panel->btNextLevel->gameObject()->transform().localPosition(),
            panel->posFirstNextLevel);
}

TEST_F(PanelsTest, WinPanelShareButtons) {
  // Switch off: only the share without reward, which grants nothing.
  CongratulationPanel* panel = CongratulationPanel::Setup("tip");
  Settle();
  EXPECT_FALSE(Shown(panel->shareBtn));
  ASSERT_TRUE(Shown(panel->shareNoHintBtn));
  SetHints(0);
  Tap(panel->shareNoHintBtn);
  // Running whatever action the tap left shows that finishing this share grants nothing either;
  // the single entry in the share list proves that the tap did go out.
  if (home->actionShareDone) home->actionShareDone();
  Settle();
  EXPECT_EQ(DataManager::Hint(), 0);
  EXPECT_EQ(platform.scriptedShare()->shared.size(), 1u);
  panel->Close();
  Settle();

  // Switch on with the period over: the share for a hint.
  Remote("on_share_add_hint", "true");
  panel = CongratulationPanel::Setup("tip");
  Settle();
  // The button being offered also shows that the share without a reward has not restarted the
  // period. Had it stored a share time, a day would have to pass first.
  ASSERT_TRUE(Shown(panel->shareBtn));
  EXPECT_FALSE(Shown(panel->shareNoHintBtn));
  Tap(panel->shareBtn);
  ExpectShareRewarded(panel->shareBtn.get(), 1);
}

TEST_F(PanelsTest, WinPanelVideoAddsAHintAndStaysOpen) {
  SetHints(0);
  CongratulationPanel* panel = CongratulationPanel::Setup("tip");
  Settle();
  Tap(panel->btWatchAds);
  Settle();
  EXPECT_EQ(DataManager::Hint(), 1);
  EXPECT_TRUE(Open(panel));
  EXPECT_GE(log.Count(eng::LogLevel::Info, {"Claim watch ad"}), 1);
}

// --- Answer effects -----------------------------------------------------------------------

TEST_F(PanelsTest, RightBurstsAtTheTouchInsideThePlayAreaElseAtTheCentre) {
  WrongRightEffect* fx = WrongRightEffect::Instance();
  ASSERT_NE(fx, nullptr);
  struct Case {
    Vec2 touch;  // canvas units
    bool inside;
  };
  // The first two points lie inside the markers. (0, 570) is above 420, (350, 0) right of 340 and
  // (0, -560) below -500. (-340, 0) lies exactly on the left marker and counts as outside, so the
  // comparison is strict.
  const Case cases[] = {{{100, -200}, true}, {{-330, 410}, true}, {{0, 570}, false},
                        {{350, 0}, false},   {{0, -560}, false},  {{-340, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
    TapScreen(ScreenOf(c.touch));
    fx->Right();
    // One world unit is 100 canvas units, so a touch at (100, -200) bursts at (1, -2). A right
    // answer from outside the play area bursts at the world's origin, which is the centre.
    const Vec3 want = c.inside ? Vec3{c.touch.x / 100, c.touch.y / 100, 0} : Vec3{};
    EXPECT_NEAR(fx->_effectPos.x, want.x, 1e-3);
    EXPECT_NEAR(fx->_effectPos.y, want.y, 1e-3);
    EXPECT_NEAR(fx->rightEffect->lastEmitPosition().x, want.x, 1e-3);
    EXPECT_NEAR(fx->rightEffect->lastEmitPosition().y, want.y, 1e-3);

    fx->Wrong();  // always where the finger was
    EXPECT_NEAR(fx->wrongEffect->lastEmitPosition().x, c.touch.x / 100, 1e-3);
    EXPECT_NEAR(fx->wrongEffect->lastEmitPosition().y, c.touch.y / 100, 1e-3);
  }
  EXPECT_GE(log.Count(eng::LogLevel::Info, {"BoundLeft", "BoundTop"}), 1);
}

TEST_F(PanelsTest, AnswersOfALevelBurstTheirEffects) {
  WrongRightEffect* fx = WrongRightEffect::Instance();
  ASSERT_NE(fx, nullptr);
  GameObject* wrong = level()->gameObject()->FindDeep("WrongAnswer");
  Tap(wrong);
  EXPECT_EQ(fx->wrongEffect->emitCount(), 1);
  // The expected place is the button's own position, because Tap presses exactly there and the
  // wrong effect follows the finger.
  EXPECT_NEAR(fx->wrongEffect->lastEmitPosition().x, wrong->transform().position().x, 1e-3);
  CompleteLevel();
  EXPECT_EQ(fx->rightEffect->emitCount(), 1);
}

TEST_F(PanelsTest, BurstPiecesFadeAndReturnToThePool) {
  WrongRightEffect* fx = WrongRightEffect::Instance();
  ParticleBurst* burst = fx->wrongEffect.get();
  fx->Wrong();
  EXPECT_EQ(burst->emitCount(), 1);
  const int pieces = burst->activePieces();
  // A burst consists of the configured number of pieces plus one more for the centre sprite, if
  // the burst has one.
  EXPECT_EQ(pieces, burst->pieces + (burst->centerSprite.empty() ? 0 : 1));
  Wait(burst->lifetime + 0.1f);
  EXPECT_EQ(burst->activePieces(), 0);
  fx->Wrong();  // reuses the pooled pieces
  EXPECT_EQ(burst->activePieces(), pieces);
  // The pieces are children of the burst object. Had the second burst created new ones instead of
  // taking those that came back, there would be twice as many.
  EXPECT_EQ(static_cast<int>(burst->gameObject()->children().size()), pieces);
}

TEST_F(PanelsTest, TouchEffectBurstsAtTapsWhileGameTimeRuns) {
  TouchEffect* fx = TouchEffect::Instance();
  ASSERT_NE(fx, nullptr);
  ParticleBurst* burst = fx->touchEffect.get();
  ASSERT_NE(burst, nullptr);
  // Later checks count from here. One tap makes +1, the two fingers below make +3, and neither the
  // frozen nor the disabled effect may add to that.
  const int before = burst->emitCount();
  TapScreen(ScreenOf(Vec2{200, 300}));
  EXPECT_EQ(burst->emitCount(), before + 1);
  EXPECT_NEAR(fx->_effectPos.x, 2.0f, 1e-3);
  EXPECT_NEAR(fx->_effectPos.y, 3.0f, 1e-3);

  // Two fingers down in one frame: a burst under each.
  feed().PointerDown(0, ScreenOf(Vec2{-100, 0}));
  feed().PointerDown(1, ScreenOf(Vec2{100, 0}));
  Step();
  feed().PointerUp(0);
  feed().PointerUp(1);
  Step();
  EXPECT_EQ(burst->emitCount(), before + 3);

  // With a time scale of 0 the frames still run and the tap is still delivered, but the effect
  // must ignore it. The scale is put back before the next part, so that only SetActive can be the
  // cause of its silence.
  world.SetTimeScale(0);
  TapScreen(ScreenOf(Vec2{0, 0}));
  EXPECT_EQ(burst->emitCount(), before + 3);
  world.SetTimeScale(1);

  fx->SetActive(false);
  EXPECT_FALSE(burst->gameObject()->activeSelf());
  TapScreen(ScreenOf(Vec2{0, 0}));
  EXPECT_EQ(burst->emitCount(), before + 3);
}

// The main scene places the effects over the play area and reads its bounds.
TEST(PanelsMainScene, EffectsBurstWithinThePlayAreaOfTheMainScene) {
  qvtest::ScratchDir dir;
  qvtest::LogCapture log;
  eng::PreferenceStore store(dir.File("prefs.db"));
  eng::World world;
  eng::World::Scope scope(world);
  // Set before the main scene boots, so that the whole start already works on the scratch
  // database.
  world.Singleton<eng::PreferenceStore>() = &store;
  eng::Platform::Install(world, eng::Platform::Scripted());
  ASSERT_NE(BootMainScene(world), nullptr);
  world.Step(kDt);
  WrongRightEffect* fx = WrongRightEffect::Instance();
  ASSERT_NE(fx, nullptr);
  TouchEffect* touch = TouchEffect::Instance();
  ASSERT_NE(touch, nullptr);

  auto tapAt = [&](Vec2 canvas) {
    Vec2 screen = world.Get<eng::Input>().CanvasToScreen(canvas);
    world.Get<eng::Input>().feed().PointerDown(0, screen);
    world.Step(kDt);
    world.Get<eng::Input>().feed().PointerUp(0, screen);
    world.Step(kDt);
  };
  tapAt({120, -250});  // inside the play area
  // Nothing has been tapped since the boot, so exactly one burst is expected. The position of the
  // right effect follows from 100 canvas units to one world unit: (120, -250) becomes (1.2, -2.5).
  EXPECT_EQ(touch->touchEffect->emitCount(), 1);
  fx->Right();
  EXPECT_NEAR(fx->_effectPos.x, 1.2f, 1e-3);
  EXPECT_NEAR(fx->_effectPos.y, -2.5f, 1e-3);
  tapAt({0, 570});  // the HUD bar
  fx->Right();
  EXPECT_NEAR(fx->_effectPos.x, 0, 1e-3);
  EXPECT_NEAR(fx->_effectPos.y, 0, 1e-3);
  world.Singleton<eng::PreferenceStore>() = nullptr;
}

// --- Answer feedback ----------------------------------------------------------------------

// The loudest sample of the next tenth of a second of sound, the music stopped first.
float NextPeak(eng::World& world) {
  // The music would otherwise count towards the peak, and a missing effect sound could go
  // unnoticed behind it.
  MusicManager::Instance()->StopMusic();
  std::vector<float> out(4410);
  // Mixing is what moves the sound forward, so each call uses up the stretch it measures. The
  // tests call this once before acting and drop the result, which keeps earlier sounds out of the
  // peak they check.
  world.Get<eng::AudioMixer>().Mix(out.data(), static_cast<int>(out.size()));
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST_F(PanelsTest, AWrongAnswerBuzzesAndShakesWhatWasTappedElseTheLevel) {
  WrongRightEffect* fx = WrongRightEffect::Instance();
  ASSERT_NE(fx, nullptr);
  NextPeak(world);  // whatever played before
  GameObject* wrong = level()->gameObject()->FindDeep("WrongAnswer");
  ASSERT_NE(wrong, nullptr);
  const Vec3 at = wrong->transform().localPosition();
  Tap(wrong);
  EXPECT_GT(NextPeak(world), 0.05f) << "no buzz";
  EXPECT_EQ(fx->lastShaken(), wrong);
  // Five frames in, the button must be visibly off its place. The wait that follows is a full
  // shake length on top of these frames, so the shake is over when the return to the old position
  // is checked.
  Step(5);
  EXPECT_GT(std::abs(wrong->transform().localPosition().x - at.x), 1.f) << "not shaken";
  Wait(WrongRightEffect::kShakeSeconds);
  EXPECT_NEAR(wrong->transform().localPosition().x, at.x, 1e-3);
  EXPECT_NEAR(wrong->transform().localPosition().y, at.y, 1e-3);

  // No tap in the level (a tilt, a timer): the level shakes.
  level()->WrongAnswer();
  EXPECT_EQ(fx->lastShaken(), level()->gameObject());
  Wait(WrongRightEffect::kShakeSeconds);
  EXPECT_EQ(level()->wrongAmount, 2);
}

TEST_F(PanelsTest, ARightAnswerChimesAtOnce) {
  NextPeak(world);
  Tap(level()->gameObject()->FindDeep("RightAnswer"));
  // The tap has run only two frames of the one-second wait, so the win panel cannot be the source
  // of the sound. The instance may still be null at this point, hence the test before Open.
  EXPECT_FALSE(CongratulationPanel::instance() && Open(CongratulationPanel::instance()));
  EXPECT_GT(NextPeak(world), 0.05f) << "silent until the win panel";
}

// --- Templates ----------------------------------------------------------------------------

TEST_F(PanelsTest, PanelTemplatesBuildCleanly) {
  for (const char* path : {"UI/Panel_Hint", "UI/SkipBox", "UI/Panel_MoreHint",
                           "UI/Panel_Congratulation", "UI/RewardShowBox", "UI/AnswerEffects"}) {
    SCOPED_TRACE(path);
    // Each template is built in a world of its own, made current by the scope, so objects of the
    // fixture's scene or of the previous template cannot influence the result.
    eng::World scratch;
    eng::World::Scope s(scratch);
    eng::TemplateReport report;
    GameObject* root = eng::Templates::Instantiate(scratch, path, nullptr, &report);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  }
}

// --- What is on top -----------------------------------------------------------------------

// What the window draws and where a tap goes, as the event system sees the world.
struct OnTopTest : PanelsTest {
  // An object counts as being under itself. A null object, as TopAt returns for a miss, gives
  // false, so a tap that hits nothing fails the expectation instead of crashing.
  static bool Under(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
      if (go == root) return true;
    return false;
  }
  // The graphic a tap at a point of the design canvas reaches first.
  GameObject* TopAt(Vec2 canvas) {
    // The frame is collected anew on each call and describes the world as it is right now. A
    // result kept across a step would be out of date.
    eng::UiFrame frame;
    frame.Collect(world);
    std::vector<eng::RaycastResult> hits;
    frame.Raycast(canvas, hits, true);
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
  // Draw positions (bottom first) of the first and the last graphic under root; -1 if none.
  std::pair<int, int> Drawn(const GameObject* root) {
    eng::UiFrame frame;
    frame.Collect(world);
    // Nodes come in drawing order, so an index is a height. If the drawn graphics under root stand
    // at 4, 5 and 9, the span is {4, 9}; nodes that are not drawn are passed over and do not widen
    // it.
    std::pair<int, int> span{-1, -1};
    for (size_t i = 0; i < frame.nodes.size(); ++i) {
      if (!frame.nodes[i].drawn || !Under(frame.nodes[i].graphic->gameObject(), root)) continue;
      if (span.first < 0) span.first = static_cast<int>(i);
      span.second = static_cast<int>(i);
    }
    return span;
  }
  Vec2 CanvasOf(GameObject* go) { return world.Get<eng::Input>().ScreenToCanvas(ScreenOf(go)); }
  void Back() {
    feed().KeyDown("Escape");
    Step();
    feed().KeyUp("Escape");
    Step();
  }
  void CloseAll() {
    for (BackObj* b : BaseScenes::openPopups(world)) b->DoOffNotDelay();
    Settle();
  }
};

// A popup opened over the win panel draws above it and takes the taps, whoever opened it.
TEST_F(OnTopTest, EveryPopupOpenedOverTheWinPanelDrawsAndIsTappedAboveIt) {
  struct Case {
    const char* name;
    BaseBox* (*open)();
  };
  // The explicit return type makes these lambdas fit one function pointer type, although each
  // Setup returns its own class. They capture nothing, which that conversion requires.
  const Case cases[] = {
      {"daily calendar", []() -> BaseBox* { return DailyRewardPanel::Setup(); }},
      {"lucky box", []() -> BaseBox* { return RewardLuckyBox::Setup(); }},
      {"shop", []() -> BaseBox* { return HintShopPanel::Setup(); }},
      {"rating", []() -> BaseBox* { return RateBox::Setup(); }},
      {"language", []() -> BaseBox* { return LanguageBox::Setup(); }},
      {"confirm", []() -> BaseBox* { return ConfirmBox::Setup(); }},
      {"quit", []() -> BaseBox* { return QuitBox::Setup(); }},
      {"reward received", []() -> BaseBox* { return RewardReceivedBox::Setup(); }},
      {"hint", []() -> BaseBox* { return HintPanel::Setup("hint"); }},
      {"more hints", []() -> BaseBox* { return MoreHintPanel::Setup(); }},
      {"skip", []() -> BaseBox* { return SkipBox::Setup(); }},
      {"reward show", []() -> BaseBox* { return RewardShowBox::Setup(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CongratulationPanel* win = CongratulationPanel::Setup("tip");
    Settle();
    BaseBox* box = c.open();
    ASSERT_NE(box, nullptr);
    Settle();
    ASSERT_TRUE(Open(win));
    ASSERT_TRUE(Open(box));
    const auto winSpan = Drawn(win->gameObject());
    const auto boxSpan = Drawn(box->gameObject());
    ASSERT_GE(winSpan.first, 0);
    ASSERT_GE(boxSpan.first, 0);
    // The lowest graphic of the popup must lie above the highest of the win panel. With spans of
    // 10 to 24 and 25 to 40 that holds; comparing only the two first indices would miss panels
    // that interleave.
    EXPECT_GT(boxSpan.first, winSpan.second) << "drawn under the win panel";
    // The place of the next-level button is where a tap leaking through would do harm, since it
    // would move the game on. The centre of the canvas is the second sample.
    for (Vec2 p : {CanvasOf(win->btNextLevel->gameObject()), Vec2{0, 0}}) {
      GameObject* hit = TopAt(p);
      EXPECT_TRUE(Under(hit, box->gameObject()))
          << (hit ? hit->Path() : "nothing") << " at " << p.x << "," << p.y;
    }
    CloseAll();
  }
}

// The desktop's video card, started from a popup: over it, deaf to the game and to Back.
struct AdCardOverPopupsTest : OnTopTest {
  eng::DesktopAdNetwork* net = nullptr;
  void SetUp() override {
    PanelsTest::SetUp();
    auto n = std::make_unique<eng::DesktopAdNetwork>();
    // The platform takes over ownership in the next line, so the raw pointer is read before the
    // move and stays valid as long as this network is installed.
    net = n.get();
    platform.ads = std::move(n);
    // The scene was built while the scripted network was in place. The controller has to set up
    // its reward video again, now on the network that has just been installed.
    AdsController::Instance()->InitRewardVideo();
  }
};

TEST_F(AdCardOverPopupsTest, TheCardDrawsOverThePopupTakesEveryTapAndBackThenRewards) {
  struct Case {
    const char* name;
    eng::Button* (*open)();
  };
  const Case cases[] = {
      {"win panel", [] { return CongratulationPanel::Setup("tip")->btWatchAds.get(); }},
      {"lucky box",
       [] {
         RewardLuckyBox* box = RewardLuckyBox::Setup();
         box->luckyData.lsItem = {{true, 99}, {true, 99}};
         box->ShowRewardNotEndGame(nullptr);
         return box->btnWatchVideo.get();
       }},
      {"shop", [] { return HintShopPanel::Setup()->watchVideoBtn.get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that the hint expected at the end must come from this video and not
    // from an earlier one.
    SetHints(0);
    Wait(1.1f);  // the video loads
    eng::Button* video = c.open();
    Settle();
    // A copy of the stack, taken before the card appears. It is compared as a whole after Back, so
    // a popup that closes, opens or changes its place in the order is noticed.
    const std::vector<BackObj*> open = BaseScenes::openPopups(world);
    ASSERT_FALSE(open.empty());
    // Worked out before the tap, because afterwards the card lies over the button. The same point
    // is probed again to show that a second tap there reaches the card.
    const Vec2 videoAt = CanvasOf(video->gameObject());
    Tap(video->gameObject());
    ASSERT_TRUE(net->showing());
    GameObject* card = net->card();
    for (BackObj* b : open)
      EXPECT_GT(Drawn(card).first, Drawn(b->gameObject()).second) << b->gameObject()->name();
    for (Vec2 p : {videoAt, Vec2{0, 0}, Vec2{0, -560}}) {
      GameObject* hit = TopAt(p);
      EXPECT_TRUE(Under(hit, card)) << (hit ? hit->Path() : "nothing");
    }
    Back();
    // Gives a close that Back might have started the time to finish, so it cannot slip past the
    // comparison. The card must outlast this pause, so kShowSeconds has to stay longer than the
    // second spent here.
    Settle();
    EXPECT_EQ(BaseScenes::openPopups(world), open) << "Back reached the game under the card";
    EXPECT_TRUE(net->showing());
    Wait(eng::DesktopAdNetwork::kShowSeconds);
    Settle();
    EXPECT_FALSE(net->showing());
    EXPECT_GE(DataManager::Hint(), 1);
    CloseAll();
  }
}

}  // namespace
