/*
 * Exercises the popup boxes in a scripted world: the stack of open popups, the Back key, close
 * delays, sorting orders, appear animations and the concrete boxes built on them. PopupTest owns
 * the world, the preference store and the log capture, and moves time only through Step, so each
 * wait is a fixed number of frames. Input goes in through the input feed and is acted on as frames
 * are stepped, which is why Back and Tap step between press and release. Most tests open boxes,
 * send input or close requests, let the delays pass and then compare active flags, the stack and
 * the log. The last test repeats the basics in the booted main scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AdsController.h"
#include "shell/BackObj.h"
#include "shell/BaseBox.h"
#include "shell/BaseScenes.h"
#include "shell/ConfirmBox.h"
#include "shell/HintShopPanel.h"
#include "shell/HomeScene.h"
#include "shell/QuitBox.h"
#include "shell/RewardReceivedBox.h"
#include "shell/SceneFlow.h"
#include "shell/UpdateNewVersionBox.h"
#include "shell/WaitingBox.h"
#include "tests/unit/TestSupport.h"

using eng::GameObject;
using eng::World;

namespace {

constexpr float kDt = 1 / 60.f;

// A scene root that counts the Back key reaching it.
struct CountingScene : BaseScenes {
  int backs = 0;
  void OnBaseBack() override { ++backs; }
};

// The smallest box: the base's behaviour only.
struct PlainBox : BaseBox {
  // Counts openings that ran the start hook; a box can be opened many times, so this may exceed
  // one.
  int starts = 0;
  void OnStart() override {
    BaseBox::OnStart();
    ++starts;
  }
};

// Member order matters here: members are destroyed in reverse, so the world goes before the log,
// the store and the directory it works with. The scope must follow the world it makes current, and
// the platform and the camera are created inside that world.
struct PopupTest : ::testing::Test {
  qvtest::ScratchDir dir;
  eng::PreferenceStore store{dir.File("prefs.db")};
  qvtest::LogCapture log;
  World w;
  World::Scope scope{w};
  eng::Platform& platform = eng::Platform::Install(w, eng::Platform::Scripted());
  eng::Camera* cam = eng::Camera::CreateMain(w);
  CountingScene* scene = nullptr;

  void SetUp() override {
    eng::Resources::SetRoot(std::filesystem::path(QV_SOURCE_DIR) / "resources");
    // The world holds a plain pointer to a store the fixture owns. TearDown clears it, so the
    // world no longer refers to the store when the members are destroyed.
    w.Singleton<eng::PreferenceStore>() = &store;
    scene = w.CreateObject("Scene")->AddComponent<CountingScene>();
  }
  void TearDown() override { w.Singleton<eng::PreferenceStore>() = nullptr; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Step(kDt);
  }
  // Rounds to the nearest whole frame: 0.1 s becomes 6 frames and 0.38 s becomes 23.
  void Wait(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  eng::InputFeed& feed() { return w.Get<eng::Input>().feed(); }
  // The key acts on release, so press and release each get a frame of their own.
  void Back() {
    feed().KeyDown("Escape");
    Step();
    feed().KeyUp("Escape");
    Step();
  }
  // Takes the object's world position through the camera to a screen point and presses there. The
  // tap goes to whatever is on top at that point, which need not be the object passed in. It costs
  // two frames.
  void Tap(GameObject* go) {
    eng::Vec3 s = cam->WorldToScreenPoint(go->transform().position());
    feed().PointerDown(0, {s.x, s.y});
    Step();
    feed().PointerUp(0, {s.x, s.y});
    Step();
  }

  // A closed popup with its own canvas, built in code; `open` activates it.
  PlainBox* MakeBox(const char* name, bool withCanvas = true) {
    GameObject* go = w.CreateObject(name);
    // Deactivated before its components are added, so a test can still set fields on the box and
    // its BackObj before Show opens it.
    go->SetActive(false);
    go->transform().SetSizeDelta({720, 1280});
    if (withCanvas) go->AddComponent<eng::Canvas>();
    go->AddComponent<BackObj>();
    auto* box = go->AddComponent<PlainBox>();
    GameObject* panel = w.CreateObject("mainPanel", go);
    box->mainPanel = panel;
    return box;
  }
  static BackObj* BackOf(BaseBox* b) { return b->gameObject()->GetComponent<BackObj>(); }
  // Names run from the oldest open popup to the newest, so the last one is the top of the stack.
  std::vector<std::string> Open() {
    std::vector<std::string> names;
    for (BackObj* b : BaseScenes::openPopups(w)) names.push_back(b->gameObject()->name());
    return names;
  }
  using Names = std::vector<std::string>;
  // Needs a box with a canvas; one made with withCanvas false has none to read.
  static int Order(BaseBox* b) {
    return b->gameObject()->GetComponent<eng::Canvas>()->sortingOrder;
  }
};

// ---- Back key ----------------------------------------------------------------------------------

TEST_F(PopupTest, BackKeyWithNoPopupReachesTheSceneOnRelease) {
  feed().KeyDown("Escape");
  Step(3);
  EXPECT_EQ(scene->backs, 0);  // held, not yet released
  feed().KeyUp("Escape");
  Step(3);
  EXPECT_EQ(scene->backs, 1);
}

TEST_F(PopupTest, BackKeyClosesOnlyTheNewerOfTwoPopups) {
  PlainBox* a = MakeBox("A");
  PlainBox* b = MakeBox("B");
  a->Show();
  b->Show();
  Back();
  Wait(0.1f);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(Open(), Names{"A"});
  // A key press that closed a popup is used up and must not reach the scene as well.
  EXPECT_EQ(scene->backs, 0);
  Back();
  Wait(0.1f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(scene->backs, 0);
}

TEST_F(PopupTest, BackKeyDoesNothingWhenTheTopPopupRefusesIt) {
  PlainBox* a = MakeBox("A");
  PlainBox* b = MakeBox("B");
  a->Show();
  b->Show();
  // The refusal also swallows the key: A below stays open and the scene hears nothing.
  BackOf(b)->allowBack = false;
  Back();
  Wait(0.1f);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(scene->backs, 0);
  EXPECT_EQ(Open(), (Names{"A", "B"}));
}

TEST_F(PopupTest, BackKeyIsIgnoredWhileLockedAndTheLockBelongsToOneWorld) {
  PlainBox* a = MakeBox("A");
  a->Show();
  // The call returns a reference to the flag kept for this world, so assigning to it sets the
  // lock.
  BaseScenes::isLockEscape(w) = true;
  Back();
  Wait(0.1f);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  a->Close();
  Wait(0.1f);
  // No popup is open any more, so without the lock this key would reach the scene.
  Back();
  EXPECT_EQ(scene->backs, 0);

  World other;
  EXPECT_FALSE(BaseScenes::isLockEscape(other));
  EXPECT_TRUE(BaseScenes::openPopups(other).empty());
}

// ---- closing -----------------------------------------------------------------------------------

TEST_F(PopupTest, RepeatedCloseRequestsTakeOneEntryOff) {
  PlainBox* a = MakeBox("A");
  PlainBox* b = MakeBox("B");
  a->Show();
  b->Show();
  // The long delay keeps B active while the further requests arrive. Only the first may take an
  // entry off the stack; if a later one popped again, A would be lost from it.
  BackOf(b)->timeAnimClose = 0.5f;
  b->Close();
  b->CloseCurrentBox();
  BackOf(b)->DoOff();
  BackOf(b)->DoOffNotDelay();
  EXPECT_TRUE(b->gameObject()->activeSelf());  // still in its close delay
  EXPECT_EQ(Open(), Names{"A"});
  Wait(0.6f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(Open(), Names{"A"});
}

TEST_F(PopupTest, ClosingAPopupUnderANewerOneTakesItsOwnEntry) {
  // Popping the top entry here would leave B off the stack and A on it, closed.
  PlainBox* a = MakeBox("A");
  PlainBox* b = MakeBox("B");
  a->Show();
  b->Show();
  a->Close();
  Wait(0.1f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(Open(), Names{"B"});
  // B was opened second with order 21 and moves down to 20 once A has left the stack.
  EXPECT_EQ(Order(b), 20);
  Back();
  Wait(0.1f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(scene->backs, 0);
}

TEST_F(PopupTest, CloseDelayRunsOnRealTimeWhileTheGameIsPaused) {
  PlainBox* a = MakeBox("A");
  a->Show();
  BackOf(a)->timeAnimClose = 0.5f;
  w.SetTimeScale(0);
  a->Close();
  // At 0.4 s the 0.5 s delay is still running; the next wait brings the total to 0.6 s. With the
  // time scale at 0, a delay on game time would never end.
  Wait(0.4f);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  Wait(0.2f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PopupTest, ReopeningDuringTheCloseDelayOpensAfresh) {
  PlainBox* a = MakeBox("A");
  a->Show();
  BackOf(a)->timeAnimClose = 0.5f;
  a->Close();
  Wait(0.2f);
  // The box is still active here, 0.2 s into its close delay, yet Show has to count as a new
  // opening: the start hook runs again and the closing mark is cleared.
  a->Show();
  EXPECT_EQ(a->starts, 2);
  EXPECT_FALSE(BackOf(a)->isDoOffed);
  // Goes well past the moment the first close would have ended, so a close left pending would show
  // as an inactive box.
  Wait(1);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(Open(), Names{"A"});
}

TEST_F(PopupTest, PopupHiddenWithItsParentLeavesTheStack) {
  GameObject* holder = w.CreateObject("Holder");
  PlainBox* a = MakeBox("A");
  a->gameObject()->SetParent(holder);
  a->Show();
  EXPECT_EQ(Open(), Names{"A"});
  // Nobody closes A itself; it drops off the stack because its parent goes inactive, and the next
  // Back key then reaches the scene.
  holder->SetActive(false);
  EXPECT_TRUE(Open().empty());
  Back();
  EXPECT_EQ(scene->backs, 1);
}

TEST_F(PopupTest, SceneRootGoingInactiveClearsTheStack) {
  MakeBox("A")->Show();
  MakeBox("B")->Show();
  scene->gameObject()->SetActive(false);
  EXPECT_TRUE(Open().empty());
}

TEST_F(PopupTest, DeactivationRunsTheCloseActionOnce) {
  PlainBox* a = MakeBox("A");
  int closes = 0;
  a->Show();
  // Set once but closed twice: the action is dropped after it has run, so the second close leaves
  // the count at 1. An action needed for every closing has to be set again for each opening.
  a->actionCloseBase = [&] { ++closes; };
  a->Close();
  Wait(0.1f);
  a->Show();
  a->Close();
  Wait(0.1f);
  EXPECT_EQ(closes, 1);
}

TEST_F(PopupTest, BackdropPlaysItsShowAndHideClips) {
  PlainBox* a = MakeBox("A");
  auto* player = a->gameObject()->AddComponent<eng::ClipPlayer>();
  eng::AnimationClip pop;
  pop.name = "pop";
  pop.duration = 0.2f;
  player->AddClip(pop);
  BackOf(a)->popUpShow = "pop";
  BackOf(a)->popUpHide = "gone";  // no such clip: reported, nothing registered
  a->Show();
  // The clip is registered under the name "Show" instead of its own name "pop", and the missing
  // hide clip adds no entry.
  EXPECT_EQ(BackOf(a)->nameClips, std::vector<std::string>{BackObj::SHOW_STRING});
  EXPECT_EQ(player->currentClip(), "Show");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, {"no clip \"gone\""}), 1);
  w.SetTimeScale(0);  // popup clips run on real time
  Wait(0.1f);
  EXPECT_GT(player->trackTime(), 0.05f);
  // No "Hide" clip was registered, so the request leaves the current clip as it was.
  BackOf(a)->PlayAnim("Hide");
  EXPECT_EQ(player->currentClip(), "Show");
}

TEST_F(PopupTest, TearingTheWorldDownRunsNoCloseAction) {
  int closes = 0;
  {
    World other;
    World::Scope otherScope(other);
    GameObject* go = other.CreateObject("Box");
    // The object is never deactivated, so the box is live when the inner world ends with the
    // block.
    go->AddComponent<BackObj>();
    auto* box = go->AddComponent<PlainBox>();
    // If teardown ran this action, it would ask for a new box in a world that is being destroyed;
    // the count must therefore stay 0.
    box->actionCloseBase = [&] {
      ++closes;
      ConfirmBox::Setup();
    };
  }
  EXPECT_EQ(closes, 0);
}

// ---- sorting orders ----------------------------------------------------------------------------

TEST_F(PopupTest, SortingOrdersFollowTheStack) {
  PlainBox* a = MakeBox("A");
  PlainBox* b = MakeBox("B");
  PlainBox* plain = MakeBox("NoCanvas", false);
  PlainBox* notPopup = MakeBox("NotPopup");
  // With isPopup off the box still joins the stack and is listed by Open, but its canvas keeps
  // order 0.
  BackOf(notPopup)->isPopup = false;
  a->Show();
  plain->Show();  // neither takes an order nor leaves a gap
  notPopup->Show();
  b->Show();
  // Orders start at 20 and count only popups that have a canvas, so B gets 21 although it is
  // fourth on the stack.
  EXPECT_EQ(Order(a), 20);
  EXPECT_EQ(Order(b), 21);
  EXPECT_EQ(BackOf(b)->indexSortingLayerPopup, 21);
  EXPECT_FLOAT_EQ(b->gameObject()->GetComponent<eng::Canvas>()->planeDistance, 5);
  EXPECT_EQ(Order(notPopup), 0);
  EXPECT_EQ(Open(), (Names{"A", "NoCanvas", "NotPopup", "B"}));
  b->Close();
  Wait(0.1f);
  a->Close();
  Wait(0.1f);
  // Reopened the other way round, the two swap orders: the order comes from the place in the stack
  // and is not kept by the box.
  b->Show();
  a->Show();
  EXPECT_EQ(Order(b), 20);
  EXPECT_EQ(Order(a), 21);
}

// The GUI layer is the one the creation hook gives a box's canvas.
TEST_F(PopupTest, SortingLayerIsRecorded) {
  PlainBox* a = MakeBox("A");
  a->Show();
  EXPECT_EQ(a->gameObject()->GetComponent<eng::Canvas>()->sortingLayerName, "GUI");
  EXPECT_EQ(BackOf(a)->IDLayerIndexPopup, 1);
  // MakeBox gives the canvas no camera, yet it ends up with the world's main camera.
  EXPECT_EQ(a->gameObject()->GetComponent<eng::Canvas>()->worldCamera.get(), cam);
}

// ---- appear animation --------------------------------------------------------------------------

TEST_F(PopupTest, AppearScalesThePanelInOnRealTime) {
  PlainBox* a = MakeBox("A");
  int done = 0;
  a->actionBoxAppearDone = [&] { ++done; };
  // With game time stopped, only an animation on real time can bring the panel in.
  w.SetTimeScale(0);
  a->Show();
  GameObject* panel = a->mainPanel.get();
  // The panel is already at scale 0 when Show returns, before any frame could draw it at full
  // size.
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0);
  Wait(0.25f);
  EXPECT_GT(panel->transform().localScale().x, 0.3f);
  // Brings the total to 0.55 s, by which time the scale has to be exactly 1 and the done action
  // must have run once.
  Wait(0.3f);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
  EXPECT_EQ(done, 1);
  a->Close();
  Wait(0.1f);
  a->Show();
  Wait(0.6f);
  EXPECT_EQ(done, 2);  // kept for every opening
}

TEST_F(PopupTest, WithoutAnimationThePanelShowsAsDesigned) {
  PlainBox* a = MakeBox("A");
  a->isAnim = false;
  // A scale other than 1 tells "left as designed" apart from "animated to the end", which would
  // also leave 1.
  a->mainPanel->transform().SetLocalScale(0.8f);
  a->Show();
  EXPECT_FLOAT_EQ(a->mainPanel->transform().localScale().x, 0.8f);
  Wait(0.6f);
  EXPECT_FLOAT_EQ(a->mainPanel->transform().localScale().x, 0.8f);
}

TEST_F(PopupTest, BoxOutsideTheStackSkipsItsHooks) {
  PlainBox* a = MakeBox("A");
  // This flag belongs to the box and switches off its start hook, appear animation and close
  // action. BackObj handles the stack independently of it, so the popup is still listed and can be
  // closed.
  a->isStack = false;
  int closes = 0;
  a->actionCloseBase = [&] { ++closes; };
  a->Show();
  EXPECT_EQ(a->starts, 0);
  EXPECT_FLOAT_EQ(a->mainPanel->transform().localScale().x, 1);
  EXPECT_EQ(Open(), Names{"A"});  // still a popup of the stack
  a->Close();
  Wait(0.1f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(closes, 0);
}

// ---- the pooled boxes --------------------------------------------------------------------------

TEST_F(PopupTest, SetupReturnsTheSameInstanceAndNamesItsRoot) {
  ConfirmBox* first = ConfirmBox::Setup();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "ConfirmBox");
  EXPECT_EQ(first->gameObject()->parent(), nullptr);
  first->AddMessageYes("T", "M", nullptr);
  first->CloseCurrentBox();
  // Long enough for the closing shrink of the box to end, so that the second Setup meets an
  // inactive instance and has to activate it again.
  Wait(0.6f);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  ConfirmBox* again = ConfirmBox::Setup();
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  // As the previous use left it: one button, its texts.
  EXPECT_FALSE(again->noBtn->gameObject()->activeSelf());
  EXPECT_EQ(again->titleText->text, "T");
  int boxes = 0;
  // The comparison adds 0 or 1 for each root, so two would mean that Setup had built a second box
  // instead of reusing the first.
  for (GameObject* r : w.roots()) boxes += r->name() == "ConfirmBox";
  EXPECT_EQ(boxes, 1);

  // Pooled boxes belong to a world: a second world builds its own and must not be handed the first
  // one's.
  World other;
  World::Scope otherScope(other);
  ConfirmBox* elsewhere = ConfirmBox::Setup();
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_NE(elsewhere, first);
}

TEST_F(PopupTest, MissingTemplateGivesNoBox) {
  struct NoTemplateBox : BaseBox {};
  // The caller gets null here, so a box whose template may be absent has to be checked before use.
  // One such request logs two errors that name the path.
  EXPECT_EQ(PooledBox<NoTemplateBox>(w, "UI/NoSuchBox", nullptr), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, {"UI/NoSuchBox"}), 2);
  // A template whose root lacks the box type is dropped, and asked for again next time.
  EXPECT_EQ(PooledBox<NoTemplateBox>(w, "UI/ConfirmBox", nullptr), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, {"UI/ConfirmBox", "no component"}), 1);
}

struct ConfirmCase {
  const char* name;
  // Selects which of the three message calls the test makes; the values have no meaning outside
  // this test.
  int variant;  // 0 Yes, 1 YesNo, 2 YesHasCloseBtn
  bool no, close;
  const char* yesLabel;
};

// Takes its world and helpers from PopupTest and its values from ConfirmCase, so each case starts
// with a box that no other case has used.
class ConfirmVariants : public PopupTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmVariants, ShowTheirButtons) {
  const ConfirmCase& c = GetParam();
  ConfirmBox* box = ConfirmBox::Setup();
  ASSERT_NE(box, nullptr);
  // A two-button message first, so every variant must put the buttons right again.
  box->AddMessageYesNo("old", "old", nullptr, nullptr);
  box->AddMessageYesHasCloseBtn("old", "old", nullptr);
  box->AddMessageYesNo("old", "old", nullptr, nullptr);
  if (c.variant == 0) box->AddMessageYes("Notice", "Body", nullptr);
  if (c.variant == 1) box->AddMessageYesNo("Notice", "Body", nullptr, nullptr);
  if (c.variant == 2) box->AddMessageYesHasCloseBtn("Notice", "Body", nullptr);
  EXPECT_EQ(box->titleText->text, "Notice");
  EXPECT_EQ(box->messegerText->text, "Body");
  EXPECT_TRUE(box->yesBtn->gameObject()->activeSelf());
  EXPECT_EQ(box->noBtn->gameObject()->activeSelf(), c.no);
  EXPECT_EQ(box->closeBtn->gameObject()->activeSelf(), c.close);
  ASSERT_TRUE(box->closeBtnShadow);
  EXPECT_EQ(box->closeBtnShadow->activeSelf(), c.close);  // no shadow of a hidden button
  // The old two-button message left "Yes" on this button, so the single-button variants have to
  // set "OK" again.
  EXPECT_EQ(box->yesBtn->gameObject()->GetComponentInChildren<eng::Text>()->text, c.yesLabel);
}

// The last argument turns the case name into the test's suffix, so each name must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Popups, ConfirmVariants,
                         ::testing::Values(ConfirmCase{"Yes", 0, false, false, "OK"},
                                           ConfirmCase{"YesNo", 1, true, false, "Yes"},
                                           ConfirmCase{"YesHasCloseBtn", 2, false, true, "OK"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, ConfirmYesRunsOnceAndClosesAfterItsShrink) {
  ConfirmBox* box = ConfirmBox::Setup();
  ASSERT_NE(box, nullptr);
  int yes = 0, no = 0;
  box->AddMessageYesNo(
      "T", "M", [&] { ++yes; }, [&] { ++no; });
  w.SetTimeScale(0);
  Wait(0.6f);  // the scale-in
  // The first tap runs the action and starts the close. The next two arrive within the following
  // frames and must change nothing, or yes would reach 2 and no would reach 1.
  Tap(box->yesBtn->gameObject());
  Tap(box->yesBtn->gameObject());  // during the close
  Tap(box->noBtn->gameObject());
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  // The taps take 6 frames and this wait 23, so about 0.45 s have passed since the first release:
  // the box is still active but has shrunk below half. Another 0.1 s has to finish it.
  Wait(0.38f);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_LT(box->mainPanel->transform().localScale().x, 0.5f);
  Wait(0.1f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(PopupTest, ConfirmCloseButtonAndNoButtonClose) {
  ConfirmBox* box = ConfirmBox::Setup();
  ASSERT_NE(box, nullptr);
  int yes = 0;
  // The close button dismisses the box without running the yes action, which is why yes stays 0.
  box->AddMessageYesHasCloseBtn("T", "M", [&] { ++yes; });
  Wait(0.6f);
  Tap(box->closeBtn->gameObject());
  Wait(0.6f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(yes, 0);

  int no = 0;
  box = ConfirmBox::Setup();
  box->AddMessageYesNo(
      "T", "M", [&] { ++yes; }, [&] { ++no; });
  Wait(0.6f);
  Tap(box->noBtn->gameObject());
  Wait(0.6f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
}

TEST_F(PopupTest, ConfirmActionThatShowsANewMessageKeepsTheBoxOpen) {
  ConfirmBox* box = ConfirmBox::Setup();
  ASSERT_NE(box, nullptr);
  // The action asks for the same pooled box while its own tap is being handled. The new message
  // has to win over the close that the tap asked for, or "Second" would vanish with "First".
  box->AddMessageYes("First", "M",
                     [] { ConfirmBox::Setup()->AddMessageYes("Second", "M", nullptr); });
  Wait(0.6f);
  Tap(box->yesBtn->gameObject());
  // Longer than a complete close, so a close still pending from the first message would show up
  // here.
  Wait(1);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->titleText->text, "Second");
}

TEST_F(PopupTest, TwoBoxesDrawNewestOnTopAndTakeTheTap) {
  ConfirmBox* confirm = ConfirmBox::Setup();
  ASSERT_NE(confirm, nullptr);
  int yes = 0;
  confirm->AddMessageYes("T", "M", [&] { ++yes; });
  QuitBox* quit = QuitBox::Setup();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(Order(confirm), 20);
  EXPECT_EQ(Order(quit), 21);
  Wait(0.6f);
  // The quit box's backdrop covers the confirm box's OK button.
  Tap(confirm->yesBtn->gameObject());
  EXPECT_EQ(yes, 0);
  // Back closes the quit box because it is the newest. The confirm box keeps order 20, and the
  // same tap that was blocked before now reaches its button.
  Back();
  Wait(0.6f);
  EXPECT_FALSE(quit->gameObject()->activeSelf());
  EXPECT_EQ(Order(confirm), 20);
  Tap(confirm->yesBtn->gameObject());
  EXPECT_EQ(yes, 1);
}

TEST_F(PopupTest, QuitBoxQuitsOrCloses) {
  QuitBox* box = QuitBox::Setup();
  ASSERT_NE(box, nullptr);
  Wait(0.6f);
  Tap(box->noBtn->gameObject());
  Wait(0.6f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_FALSE(w.Get<eng::Application>().quitRequested());
  // Setup alone opens this box again; no message call is needed, unlike with ConfirmBox, where the
  // text is set afterwards.
  QuitBox::Setup();
  Wait(0.6f);
  Tap(box->yesBtn->gameObject());
  // Checked straight after the tap, so the quit request does not wait for the box to finish
  // closing.
  EXPECT_TRUE(w.Get<eng::Application>().quitRequested());
}

TEST_F(PopupTest, LabelsShowTheCurrentLanguage) {
  QuitBox* box = QuitBox::Setup();
  ASSERT_NE(box, nullptr);
  Step();
  auto* title = box->gameObject()->FindDeep("titleText")->GetComponent<eng::Text>();
  EXPECT_EQ(title->text, "Quit game");
  EXPECT_EQ(box->yesBtn->gameObject()->GetComponentInChildren<eng::Text>()->text, "Yes");
}

// ---- update box --------------------------------------------------------------------------------

TEST_F(PopupTest, RequiredUpdateCannotBeClosed) {
  UpdateNewVersionBox* box = UpdateNewVersionBox::Setup();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->gameObject()->activeSelf());  // Setup does not open it
  UpdateStatus s;
  // Status 2 makes the update compulsory: Back is locked, the close, update and later buttons are
  // hidden, and only the "update now" button remains.
  s.status = 2;
  // Title and description are text keys; the box shows the text looked up for them, as the checks
  // below confirm.
  s.title = "s_update_title";
  s.description = "s_update_required";
  s.url_store = "https://store.example/app";
  s.version = 20301010;
  box->Show(s);
  EXPECT_TRUE(BaseScenes::isLockEscape(w));
  EXPECT_FALSE(box->closeBtn->gameObject()->activeSelf());
  ASSERT_TRUE(box->closeBtnShadow);
  EXPECT_FALSE(box->closeBtnShadow->activeSelf());
  EXPECT_FALSE(box->updateBtn->gameObject()->activeSelf());
  EXPECT_FALSE(box->lateBtn->gameObject()->activeSelf());
  EXPECT_TRUE(box->updateNowBtn->gameObject()->activeSelf());
  EXPECT_EQ(box->titleTxt->text, "New version available!");
  EXPECT_EQ(box->descriptionTxt->text, "Please update to the new version to keep playing.");
  // The time stored is that of the platform's device clock, which makes an exact comparison
  // possible.
  EXPECT_EQ(DataManager::LastTimeShowPopupUpdate(), platform.deviceClock->Now());
  Wait(0.6f);
  // Neither the Back key nor the button closes a required update, and each tap opens the store
  // again, so the list holds the address twice.
  Back();
  Tap(box->updateNowBtn->gameObject());
  Tap(box->updateNowBtn->gameObject());
  Wait(1);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(platform.scriptedDevice()->openedUrls,
            (std::vector<std::string>{s.url_store, s.url_store}));
  EXPECT_EQ(scene->backs, 0);
}

// The store address comes from the server: only web pages and the stores' own links open.
TEST_F(PopupTest, TheUpdateBoxOpensOnlyStoreAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"https://store.example/app", true},
      {"market://details?id=q", true},
      {"itms-apps://apps.apple.com/app/1", true},
      {"http://store.example/app", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https://", false},
      {"HTTPS://store.example", false},
      {"/usr/bin/xterm", false},
  };
  for (auto [url, opens] : cases) EXPECT_EQ(UpdateNewVersionBox::IsStoreUrl(url), opens) << url;

  UpdateNewVersionBox* box = UpdateNewVersionBox::Setup();
  ASSERT_NE(box, nullptr);
  UpdateStatus s;
  // Status 2 is used because it shows updateNowBtn, the button tapped below.
  s.status = 2;
  s.title = "s_update_title";
  s.description = "s_update_required";
  s.url_store = "file:///etc/passwd";
  box->Show(s);
  Wait(0.6f);
  Tap(box->updateNowBtn->gameObject());
  // The address is checked again at the tap itself: nothing is opened and one warning is logged.
  EXPECT_TRUE(platform.scriptedDevice()->openedUrls.empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"refused to open \"file:///etc/passwd\""}), 1);
}

TEST_F(PopupTest, OfferedUpdateClosesThenOpensTheStore) {
  UpdateNewVersionBox* box = UpdateNewVersionBox::Setup();
  ASSERT_NE(box, nullptr);
  UpdateStatus s;
  // Status 1 merely offers the update: Back stays unlocked, the close button and its shadow show,
  // and "update now" is hidden.
  s.status = 1;
  s.title = "s_update_title";
  s.description = "s_update_description";
  s.url_store = "https://store.example/app";
  box->Show(s);
  EXPECT_FALSE(BaseScenes::isLockEscape(w));
  EXPECT_TRUE(box->closeBtn->gameObject()->activeSelf());
  EXPECT_TRUE(box->closeBtnShadow->activeSelf());
  EXPECT_FALSE(box->updateNowBtn->gameObject()->activeSelf());
  Wait(0.6f);
  Tap(box->dontShowAgainToggle->gameObject());
  // The choice is saved as soon as the toggle is tapped, before any button closes the box.
  EXPECT_TRUE(DataManager::IsDontShowAgain_PopupUpdate());
  Tap(box->updateBtn->gameObject());
  Wait(0.1f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // Unlike the required update, this button closes the box as well as opening the store, and it
  // opens it once.
  EXPECT_EQ(platform.scriptedDevice()->openedUrls, std::vector<std::string>{s.url_store});

  box->Show(s);
  Wait(0.6f);
  Tap(box->lateBtn->gameObject());
  Wait(0.1f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(PopupTest, OtherUpdateStatusShowsOnlyTheTitle) {
  UpdateNewVersionBox* box = UpdateNewVersionBox::Setup();
  ASSERT_NE(box, nullptr);
  UpdateStatus s;
  // Any status other than 1 or 2 is represented by 0 here: the title is filled in, but the
  // description is not, and no time of showing is saved.
  s.status = 0;
  s.title = "s_update_title";
  s.description = "s_update_required";
  box->Show(s);
  EXPECT_EQ(box->titleTxt->text, "New version available!");
  EXPECT_NE(box->descriptionTxt->text, "Please update to the new version to keep playing.");
  EXPECT_FALSE(store.HasKey("TIME_LAST_SHOW_POPUP_UPDATE"));
}

// ---- reward box --------------------------------------------------------------------------------

TEST_F(PopupTest, SecondRewardReplacesTheFirstRow) {
  RewardReceivedBox* box = RewardReceivedBox::Setup();
  ASSERT_NE(box, nullptr);
  box->ShowByWatchVideo(1);
  EXPECT_EQ(box->messageTxt->text, "You received 1 hint!");
  // The box is still open from the first reward, so the second has to clear the old row and not
  // add another beside it. The text also changes from "1 hint" to "3 hints".
  RewardReceivedBox::Setup()->ShowByWatchVideo(3);
  std::vector<RewardElement*> active;
  for (GameObject* ch : box->contentPool->children())
    if (ch->activeSelf()) active.push_back(ch->GetComponent<RewardElement>());
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]->valueReward_Txt->text, "3");
  EXPECT_EQ(active[0]->iconReward_Img->sprite, RewardReceivedBox::HINT_SPRITE);
  EXPECT_EQ(box->rewardsPool.size(), 1u);  // the row was reused
  EXPECT_EQ(box->messageTxt->text, "You received 3 hints!");
}

TEST_F(PopupTest, RewardBoxClosesWithItsButton) {
  RewardReceivedBox* box = RewardReceivedBox::Setup();
  ASSERT_NE(box, nullptr);
  box->ShowByWatchVideo(2);
  Wait(1);
  // The celebration objects have to be at full scale once the opening has played.
  for (auto& fx : box->celebration) EXPECT_FLOAT_EQ(fx->transform().localScale().x, 1);
  Tap(box->gameObject()->FindDeep("closeBtn"));
  Wait(0.6f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

// ---- hint shop ---------------------------------------------------------------------------------

TEST_F(PopupTest, ShopVideoGivesAHintAndShowsItWithTheShopStillOpen) {
  // The shop's video goes through the ads controller, so one has to exist and be initialised
  // before the button is tapped.
  w.CreateObject("Ads")->AddComponent<AdsController>()->Init();
  Step();
  int hints = DataManager::Hint();
  HintShopPanel* shop = HintShopPanel::Setup();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->gameObject()->name(), "HintShopPanel");
  Wait(0.6f);
  Tap(shop->watchVideoBtn->gameObject());
  Wait(1);
  EXPECT_EQ(DataManager::Hint(), hints + 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, {"Claim watch ad"}), 1);
  // A finished video logs this line too, and the test with the early close expects it just the
  // same. What tells the two apart is the hint count and the reward box.
  EXPECT_EQ(log.Count(eng::LogLevel::Info, {"Skip video"}), 1);
  EXPECT_EQ(Open(), (Names{"HintShopPanel", "RewardReceivedBox"}));

  // Reopened, the button still plays one video per tap.
  shop->Close();
  Wait(0.6f);
  HintShopPanel::Setup();
  Wait(0.6f);
  Tap(shop->watchVideoBtn->gameObject());
  Wait(1);
  EXPECT_EQ(DataManager::Hint(), hints + 2);
  // Two taps, two videos: opening the shop again must not attach a second handler to the button.
  EXPECT_EQ(platform.scriptedAds()->rewardedShows, 2);
}

TEST_F(PopupTest, ShopVideoClosedEarlyGivesNothing) {
  w.CreateObject("Ads")->AddComponent<AdsController>()->Init();
  // Set before the tap, so that the scripted video ends early and pays no reward.
  platform.scriptedAds()->videoMode = eng::VideoMode::CloseEarly;
  Step();
  int hints = DataManager::Hint();
  HintShopPanel* shop = HintShopPanel::Setup();
  Wait(0.6f);
  Tap(shop->watchVideoBtn->gameObject());
  Wait(1);
  EXPECT_EQ(DataManager::Hint(), hints);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, {"Skip video"}), 1);
  EXPECT_EQ(Open(), Names{"HintShopPanel"});
}

// ---- waiting overlay ---------------------------------------------------------------------------

TEST_F(PopupTest, WaitingOverlayTimesOutOnGameTime) {
  WaitingBox* wait = WaitingBox::Setup();
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->gameObject()->name(), "WaitingBox");
  int calls = 0;
  wait->ShowWaiting(1, [&](const WaitingBox::Table& t) {
    EXPECT_TRUE(t.empty());
    ++calls;
  });
  EXPECT_FLOAT_EQ(wait->background->color.a, 0.5f);
  w.SetTimeScale(0.5f);
  // At half speed 1.5 s are 0.75 s of game time, short of the 1 s limit. The next 0.6 s bring the
  // total to 1.05 s, and the overlay goes away.
  Wait(1.5f);
  EXPECT_TRUE(wait->gameObject()->activeSelf());
  Wait(0.6f);
  EXPECT_FALSE(wait->gameObject()->activeSelf());
  // The callback runs once, with an empty table, when the limit is reached.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(BaseScenes::openPopups(w).empty());  // not a popup of the stack
}

TEST_F(PopupTest, HidingTheOverlayDropsItsCallback) {
  WaitingBox* wait = WaitingBox::Setup();
  ASSERT_NE(wait, nullptr);
  int calls = 0;
  wait->ShowWaiting(0.5f, [&](const WaitingBox::Table&) { ++calls; });
  // Hiding has to drop both the timer and the callback. The overlay is shown again at once, so a
  // leftover 0.5 s timer would close it or raise the count during the wait below.
  wait->HideWaiting();
  wait->ShowWaitingWithoutIcon();
  // The icon is hidden by making it fully transparent.
  EXPECT_FLOAT_EQ(wait->icon->color.a, 0);
  Wait(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(wait->gameObject()->activeSelf());
}

// ---- in the main scene -------------------------------------------------------------------------

TEST(PopupsInTheMainScene, BoxesGoWhereTheirTableSaysAndTheBackKeyClosesThem) {
  qvtest::ScratchDir dir;
  eng::PreferenceStore store{dir.File("prefs.db")};
  qvtest::LogCapture log;
  eng::Resources::SetRoot(std::filesystem::path(QV_SOURCE_DIR) / "resources");
  {
    // The world lives in its own block so that it is destroyed while the store, the log capture
    // and the directory still exist.
    World w;
    World::Scope scope(w);
    w.Singleton<eng::PreferenceStore>() = &store;
    eng::Platform::Install(w, eng::Platform::Scripted());
    ASSERT_NE(BootMainScene(w), nullptr);
    w.Step(kDt);
    HomeScene* home = HomeScene::Current(w);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->tfPopupParent);

    WaitingBox* wait = WaitingBox::Setup();
    ASSERT_NE(wait, nullptr);
    // With a home scene present, the waiting overlay goes under its popup parent, while the
    // confirm box stays a root of the world.
    EXPECT_EQ(wait->gameObject()->parent(), home->tfPopupParent.get());
    wait->HideWaiting();
    ConfirmBox* confirm = ConfirmBox::Setup();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->gameObject()->parent(), nullptr);
    confirm->AddMessageYes("T", "M", nullptr);

    std::vector<BackObj*> open = BaseScenes::openPopups(w);
    ASSERT_FALSE(open.empty());
    // Only the top entry is checked, since the main scene may have popups of its own open below
    // it.
    EXPECT_EQ(open.back()->gameObject()->name(), "ConfirmBox");
    w.Get<eng::Input>().feed().KeyDown("Escape");
    w.Step(kDt);
    w.Get<eng::Input>().feed().KeyUp("Escape");
    // 40 frames are about 0.67 s, enough for the confirm box's closing shrink to finish.
    for (int i = 0; i < 40; ++i) w.Step(kDt);
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    // Cleared before the block ends, so the world is destroyed without a pointer to the store.
    w.Singleton<eng::PreferenceStore>() = nullptr;
  }
}

}  // namespace
