/*
 * Drives a PlaySession with lines of script text and checks what the scene, its UI objects and the
 * session's error text show afterwards. PlayInputTest launches the app once per test, adds a
 * canvas to the running world and lets tests put boxes on it; Run splits a script, executes it
 * line by line and stops at the first failure. Small probe components record or disturb what the
 * script does, for example by destroying a field as it is clicked. The last test needs no canvas
 * and builds its own session, because it works on levels and the stack of open popups.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "app/play/PlaySession.h"
#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"

using namespace eng;
using app::play::PlaySession;
using app::play::ScriptLine;
using app::play::SplitScript;

namespace {

// Records what the drag handlers receive, so that a scripted drag can be checked for exactly one
// begin and one end.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  int begins = 0, ends = 0;
  Vec2 last;
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData& d) override { last = d.position; }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

// Destroys `level` (the field's parent, as a reset would) when the field is clicked, or on the
// first frame after the click.
struct TearDownOnClick : Component, IPointerClickHandler {
  GameObject* level = nullptr;
  bool nextFrame = false;
  // Zero doubles as "not clicked yet", which is why Update tests it before comparing frames.
  uint64_t clickedAt = 0;
  void OnPointerClick(PointerEventData&) override {
    clickedAt = world().time().frameCount;
    if (!nextFrame) world().Destroy(level);
  }
  void Update() override {
    // The strict comparison spares the level for the rest of the click's own frame; the first
    // Update with a higher frame count destroys it.
    if (nextFrame && clickedAt && world().time().frameCount > clickedAt) world().Destroy(level);
  }
};

// Opens `next` as it closes.
struct OpenOnClose : Component {
  GameObject* next = nullptr;
  // OnDisable runs while the closing is still under way, so the next popup is already active when
  // the code that closed this one looks at the stack again.
  void OnDisable() override {
    if (next) next->SetActive(true);
  }
};

struct PlayInputTest : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qv-playinput-" + std::to_string(::getpid()));
  std::unique_ptr<PlaySession> s;
  GameObject* canvas = nullptr;

  void SetUp() override {
    s = std::make_unique<PlaySession>(dir.string(), "test.play");
    // The world is fetched only after launch has run; the canvas and the boxes are then built
    // inside that world.
    Run("launch");
    World& w = *s->app().world();
    World::Scope scope(w);
    if (!Camera::main(w)) Camera::CreateMain(w);
    canvas = w.CreateObject("TestCanvas");
    canvas->AddComponent<Canvas>()->SetWorldCamera(Camera::main(w));
  }
  void TearDown() override {
    // The session goes first, because it was given this directory to work in; only then is the
    // directory removed.
    s.reset();
    std::filesystem::remove_all(dir);
  }
  // Runs script lines; returns the first failure's message ("" when all pass).
  std::string Run(const std::string& text) {
    // No error list is passed, so Run reports only failures of executed lines. Lines after a
    // failing one are not run.
    for (const ScriptLine& l : SplitScript(text, nullptr))
      if (!s->Execute(l)) return s->error();
    return "";
  }
  GameObject* Box(const char* name, Vec2 pos, Vec2 size = {120, 120}) {
    World::Scope scope(*s->app().world());
    GameObject* g = s->app().world()->CreateObject(name, canvas);
    g->transform().SetLocalPosition(pos);
    g->transform().SetSizeDelta(size);
    g->AddComponent<Image>();
    return g;
  }
};

}  // namespace

TEST_F(PlayInputTest, TapsDragsAndHeldFingers) {
  int a = 0, b = 0;
  Box("btA", {-200, 0})->AddComponent<Button>()->onClick.AddListener([&] { ++a; });
  Box("btB", {200, 0})->AddComponent<Button>()->onClick.AddListener([&] { ++b; });
  auto* probe = Box("Piece", {0, -300})->AddComponent<DragProbe>();

  // The point 200 0 is the position btB was given on the canvas, so b rises although the script
  // names no button.
  EXPECT_EQ(Run("tap btA\ntap btA\ntap-at 200 0"), "");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);

  EXPECT_EQ(Run("drag Piece to btB"), "");
  EXPECT_EQ(probe->begins, 1);
  EXPECT_EQ(probe->ends, 1);
  EXPECT_EQ(b, 1) << "a drag ending on a button is no click";

  // Two fingers held at once, moved and released one by one.
  EXPECT_EQ(
      Run("press btA\npress btB finger 3\nmove-to-at 0 100 finger 3\nrelease\nrelease finger 3"),
      "");
  EXPECT_EQ(a, 3);  // finger 0 went up where it went down

  // Finger 2 was never pressed. Each of these four lines must fail with a message that names its
  // own cause.
  EXPECT_NE(Run("release finger 2").find("held down"), std::string::npos);
  EXPECT_NE(Run("tap Nowhere").find("'Nowhere'"), std::string::npos);
  EXPECT_NE(Run("drag Piece sideways 1 2").find("expected `drag"), std::string::npos);
  EXPECT_NE(Run("press btA finger 10").find("0-9"), std::string::npos);
}

TEST_F(PlayInputTest, TypingReplacesTheFieldsContentAndEndsTheEdit) {
  GameObject* g = Box("inputField", {0, 200}, {400, 100});
  World::Scope scope(*s->app().world());
  GameObject* label = s->app().world()->CreateObject("Label", g);
  auto* text = label->AddComponent<Text>();
  auto* field = g->AddComponent<InputField>();
  field->textComponent = text;
  // The field starts with content, so that a final "12" proves replacement; appending would give
  // "9912".
  field->SetText("99");
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& v) { ended = v; });

  EXPECT_EQ(Run("type inputField 12"), "");
  EXPECT_EQ(field->text, "12");
  EXPECT_EQ(ended, "12");
  EXPECT_EQ(Run("expect text inputField 12\nexpect text Label 12"), "");
  EXPECT_NE(Run("expect text inputField 13").find("found \"12\""), std::string::npos);
  EXPECT_EQ(Run("type inputField \"\""), "");
  EXPECT_EQ(field->text, "");

  // An inactive object is still found and satisfies "false", while a name that matches nothing
  // fails even when "false" is expected.
  label->SetActive(false);
  EXPECT_EQ(Run("expect active Label false\nexpect active inputField true"), "");
  EXPECT_NE(Run("expect active Label true").find("found it inactive"), std::string::npos);
  EXPECT_NE(Run("expect active Ghost false").find("found none"), std::string::npos);
}

TEST_F(PlayInputTest, KeysAccelerometerAndShake) {
  World& w = *s->app().world();
  EXPECT_EQ(Run("accel 0.6 -0.8 0"), "");
  EXPECT_FLOAT_EQ(w.Get<Input>().acceleration().x, 0.6f);
  EXPECT_EQ(Run("shake"), "");
  // The shake ends at 0 -1 0, not at the tilt of 0.6 -0.8 0 that was set before it.
  EXPECT_EQ(w.Get<Input>().acceleration(), (Vec3{0, -1, 0}));
  EXPECT_EQ(Run("key Escape\nkey Space down\nkey Space up"), "");
  EXPECT_NE(Run("key Banana").find("key name"), std::string::npos);
}

// A tap that tears the level down while `type` is under way fails the line; it reads nothing of
// the freed field (run under scripts/sanitize to see that) and the session goes on.
TEST_F(PlayInputTest, TypeFailsItsLineWhenTheTapTearsTheFieldDown) {
  struct Case {
    bool nextFrame;
    const char* message;
  };
  for (Case c :
       {Case{false, "went away when it was tapped"}, Case{true, "went away before typing"}}) {
    SCOPED_TRACE(c.message);
    // Each case builds a new level, since the previous one was destroyed together with its field.
    GameObject* level = Box("Level", {0, 200}, {400, 100});
    World::Scope scope(*s->app().world());
    GameObject* g = s->app().world()->CreateObject("answerField", level);
    g->transform().SetSizeDelta({400, 100});
    g->AddComponent<Image>();
    auto* field = g->AddComponent<InputField>();
    field->textComponent = s->app().world()->CreateObject("Label", g)->AddComponent<Text>();
    auto* tear = g->AddComponent<TearDownOnClick>();
    tear->level = level;
    tear->nextFrame = c.nextFrame;

    EXPECT_EQ(Run("type answerField 12"),
              "the input field 'answerField' " + std::string(c.message));
    // "found none" tells a destroyed field from one that is merely inactive.
    EXPECT_NE(Run("expect active answerField false").find("found none"), std::string::npos);
    EXPECT_EQ(Run("tap-at 0 0\nwait 0.1"), "") << "the runner carries on";
  }
}

// start-level closes popups top first until none is open, those a closing popup opens too; one
// that reopens for good fails the line instead of starting the level under it.
TEST(PlayStartLevel, ClosesPopupsUntilNoneIsOpen) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("qv-startlevel-" + std::to_string(::getpid()));
  PlaySession s(dir.string(), "test.play");
  auto run = [&](const std::string& text) {
    for (const ScriptLine& l : SplitScript(text, nullptr))
      if (!s.Execute(l)) return s.error();
    return std::string();
  };
  ASSERT_EQ(run("start-level 2"), "");
  World& w = *s.app().world();
  World::Scope scope(w);
  auto popup = [&](const char* name, bool open) {
    GameObject* g = w.CreateObject(name);
    // The object is inactive while BackObj is added, so the popup opens, if at all, through the
    // later SetActive with the component in place.
    g->SetActive(false);
    g->AddComponent<BackObj>();
    g->SetActive(open);
    return g;
  };
  auto current = [&] { return GameController::Instance()->currentLevel->ID; };

  // The lucky box gives way to a reward box, which gives way to a third.
  GameObject* third = popup("Third", false);
  GameObject* reward = popup("Reward", false);
  reward->AddComponent<OpenOnClose>()->next = third;
  GameObject* lucky = popup("Lucky", true);
  lucky->AddComponent<OpenOnClose>()->next = reward;
  ASSERT_EQ(BaseScenes::openPopups(w).size(), 1u);
  // Closing Lucky opens Reward, closing Reward opens Third, and closing Third opens nothing, so
  // the closing ends after three popups.
  EXPECT_EQ(run("start-level 3"), "");
  EXPECT_TRUE(BaseScenes::openPopups(w).empty());
  EXPECT_FALSE(third->activeSelf());
  EXPECT_EQ(current(), 3);

  // Two that open each other as they close.
  GameObject* ping = popup("Ping", false);
  GameObject* pong = popup("Pong", true);
  ping->AddComponent<OpenOnClose>()->next = pong;
  pong->AddComponent<OpenOnClose>()->next = ping;
  std::string error = run("start-level 4");
  EXPECT_NE(error.find("level 4 not started: popups kept opening"), std::string::npos) << error;
  // Both names begin with P, so the check holds whichever of the two is open when the attempt is
  // given up.
  EXPECT_NE(error.find("still open: P"), std::string::npos) << error;
  EXPECT_EQ(current(), 3);
  // With this link cut, closing Pong still opens Ping, but closing Ping opens nothing and level 4
  // can start.
  ping->GetComponent<OpenOnClose>()->next = nullptr;
  EXPECT_EQ(run("start-level 4"), "");
  EXPECT_TRUE(BaseScenes::openPopups(w).empty());
  EXPECT_EQ(current(), 4);
  std::filesystem::remove_all(dir);
}
