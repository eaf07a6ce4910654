// Recording a window session as a play script: sessions driven through the window's own input
// layer (DesktopControls into the recorder into a DesktopSession), replayed by the real runner.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "app/DesktopGame.h"
#include "app/LevelStart.h"
#include "app/desktop/DesktopControls.h"
#include "app/play/ObjectFinder.h"
#include "app/play/PlayRunner.h"
#include "app/play/ScriptParser.h"
#include "app/record/SessionRecorder.h"
#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/render/Pixels.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"

using app::DesktopControls;
using app::RecordedStep;
using eng::Vec2;

namespace {

// The window's loop without the window: controls tick, then the game steps.
class Hands {
 public:
  explicit Hands(int level, const std::string& file, bool recordFromLaunch = true,
                 std::function<void(eng::PreferenceStore&)> prefs = {}) {
    app::DesktopSessionOptions options;
    options.dataDir = dir_.path().string();
    options.openAudio = false;
    options.level = level;
    std::vector<std::string> launchPrefs;
    options.beforeLaunch = [&](eng::PreferenceStore& store) {
      if (prefs) prefs(store);
      launchPrefs = app::PreferenceLines(store);
    };
    session_ = std::make_unique<app::DesktopSession>(options);
    std::string error;
    if (level) {
      EXPECT_TRUE(session_->OpenLevel(&error)) << error;
    }
    file_ = (dir_.path() / file).string();
    recorder_ = std::make_unique<app::SessionRecorder>(*session_, file_);
    controls_ = std::make_unique<DesktopControls>(recorder_->fingers());
    if (recordFromLaunch) {
      recorder_->SetLaunchPreferences(launchPrefs);
      EXPECT_TRUE(recorder_->Start(&error)) << error;
    }
    Frames(2);
  }

  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) {
      controls_->Tick(dt);
      recorder_->Step(dt);
    }
  }
  void Seconds(float s) { Frames(int(s * 50), 1.0f / 50); }  // a slower machine than the runner

  // Where a script name is on screen now, as a person would see it.
  Vec2 At(const std::string& name) {
    eng::World& w = session_->world();
    eng::World::Scope scope(w);
    eng::GameObject* g = app::play::FindScriptObject(app::play::ScriptScopes(w), name);
    EXPECT_TRUE(g) << name;
    return g ? app::play::ScriptPointOf(w, g) : Vec2{};
  }
  void Click(Vec2 p, int heldFrames = 4) {
    controls_->MouseDown(p);
    Frames(heldFrames);
    controls_->MouseUp(p);
    Frames(3);
  }
  void Drag(Vec2 from, Vec2 to, int steps = 8) {
    controls_->MouseDown(from);
    Frames(2);
    for (int i = 1; i <= steps; ++i) {
      controls_->MouseMove(from + (to - from) * (float(i) / steps));
      Frames(1);
    }
    controls_->MouseUp(to);
    Frames(3);
  }
  void Key(const std::string& name, int heldFrames = 2) {
    bool gesture = controls_->KeyDown(name);
    (void)gesture;
    recorder_->Key(name, true);
    Frames(heldFrames);
    controls_->KeyUp(name);
    recorder_->Key(name, false);
    Frames(1);
  }
  void Type(const std::string& text) {
    recorder_->TextTyped(text);
    Frames(2);
  }

  BaseLevel* Level() {
    eng::World::Scope scope(session_->world());
    GameController* gc = GameController::Instance();
    return gc ? gc->currentLevel.get() : nullptr;
  }
  std::string Script() {
    recorder_->Stop();
    std::ifstream in(recorder_->file());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Runs the recording in a fresh game of the runner: "" when it passed.
  std::string Replay(const std::string& extra = "") {
    std::string text = Script();
    if (!extra.empty()) {
      std::ofstream(recorder_->file(), std::ios::app) << extra;
      text += extra;
    }
    app::play::FileResult r = app::play::RunPlayFile(recorder_->file(), {});
    return r.passed ? "" : "line " + std::to_string(r.line) + ": " + r.message + "\n" + text;
  }

  DesktopControls& controls() { return *controls_; }
  app::SessionRecorder& recorder() { return *recorder_; }
  app::DesktopSession& session() { return *session_; }
  eng::World& world() { return session_->world(); }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  qvtest::ScratchDir dir_;
  qvtest::LogCapture quiet_;
  std::unique_ptr<app::DesktopSession> session_;
  std::unique_ptr<app::SessionRecorder> recorder_;
  std::unique_ptr<DesktopControls> controls_;
  std::string file_;
};

bool Has(const std::string& script, const std::string& line) {
  return ("\n" + script).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

// The help card ends with what the recorder is doing, in the player's language.
TEST(Recorder, TheHelpSaysWhetherItRecordsInThePlayersLanguage) {
  Hands hands(5, "help.play");
  hands.world().Get<eng::Localization>().SetLanguage("German");
  eng::SurfacePtr window = eng::NewArgbSurface(180, 320);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window.get());
  ASSERT_TRUE(sdl);
  const eng::Letterbox box = eng::Letterbox::For(180, 320);
  auto helpEndsWith = [&](const std::string& line) {
    hands.recorder().DrawHelp(sdl, box);
    const auto& items = hands.session().lastFrame().items;
    return std::any_of(items.begin(), items.end(), [&](const eng::DrawItem& i) {
      return i.kind == eng::DrawItem::Kind::Text && i.text.text.ends_with("\n" + line);
    });
  };
  EXPECT_TRUE(helpEndsWith("Aufnahme in " + hands.recorder().file()));
  hands.recorder().Stop();
  EXPECT_TRUE(helpEndsWith("Keine Aufnahme"));
  hands.session().ReleaseRenderer(sdl);
  SDL_DestroyRenderer(sdl);
}

TEST(Recorder, LevelFiveByNameAndByPositionReplaysToTheSameAnswers) {
  Hands h(5, "level5.play");
  h.Seconds(0.5f);
  h.Click({0, -560});  // below the dogs: nothing there to name
  h.Seconds(0.3f);
  h.Click(h.At("dog3"));  // the wrong dog, by name
  h.Frames(2);
  h.Click(h.At("dog0") + Vec2{3, -2}, 8);  // a little off centre and a slow press
  h.Seconds(3);                            // the win panel has come in
  ASSERT_TRUE(h.Level() && h.Level()->completed());
  EXPECT_EQ(h.Level()->wrongAmount, 1);
  // The free lucky box comes first: claimed, and what it gave closed with Back.
  h.Click(h.At("btnClaim"));
  h.Seconds(1);
  h.Key("Escape");
  h.Seconds(1);
  h.Click(h.At("btNextLevel"));  // the win panel's way on
  h.Seconds(0.7f);
  std::string script = h.Script();
  ASSERT_TRUE(h.Level() && h.Level()->ID == 6) << script;
  for (const char* line : {"seed 1", "start-level 5", "tap dog3", "expect wrong 1", "tap-at 0 -560",
                           "tap dog0", "expect completed", "app-open missing", "tap btnClaim",
                           "key Escape", "tap btNextLevel", "expect level 6"})
    EXPECT_TRUE(Has(script, line)) << line << "\n" << script;
  EXPECT_NE(script.find("\nclock 20"), std::string::npos) << script;
  EXPECT_NE(script.find("\nwait "), std::string::npos) << script;
  EXPECT_EQ(h.Replay("expect passed 5 true\nexpect unlocked 6\n"), "");

  // The checks are real: without the right tap the replay fails where the answer was seen.
  std::string text = h.Script(), cut;
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);)
    if (l != "tap dog0") cut += l + "\n";
  std::ofstream(h.recorder().file(), std::ios::trunc) << cut;
  app::play::FileResult r = app::play::RunPlayFile(h.recorder().file(), {});
  EXPECT_FALSE(r.passed);
  EXPECT_NE(r.message.find("completion"), std::string::npos) << r.message;
}

TEST(Recorder, LevelNineDragReplays) {
  Hands h(9, "level9.play");
  h.Seconds(0.3f);
  // Pressed off the sun's centre and dragged with a bend: written as the path, by position.
  Vec2 sun = h.At("theSun");
  h.Drag(sun + Vec2{30, -20}, {330, 150}, 12);
  h.Seconds(3);
  ASSERT_TRUE(h.Level() && h.Level()->completed());
  std::string script = h.Script();
  EXPECT_NE(script.find("\npress-at "), std::string::npos) << script;
  EXPECT_TRUE(Has(script, "move-to-at 330 150")) << script;
  EXPECT_TRUE(Has(script, "expect completed")) << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, DragFromTheCentreIsTheRunnersDrag) {
  Hands h(9, "centre.play");
  h.Drag(h.At("theSun"), {330, 150}, 10);
  h.Seconds(3);
  std::string script = h.Script();
  EXPECT_TRUE(Has(script, "drag theSun to 330 150")) << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, TwoPinnedFingersAndAHeldMouseReplay) {
  // Level 136: all three balloons held at once, then one let go.
  Hands h(136, "pins.play");
  h.controls().RightClick(h.At("OnPointDown_1"));
  h.Frames(3);
  h.controls().RightClick(h.At("OnPointDown_2"));
  h.Frames(3);
  Vec2 third = h.At("OnPointDown_3");
  h.controls().MouseDown(third);
  h.Seconds(0.8f);
  h.controls().RightClick(h.At("OnPointDown_2"));  // lifts that pin
  h.Seconds(2);
  h.controls().MouseUp(third);
  h.Frames(3);
  std::string script = h.Script();
  ASSERT_TRUE(h.Level() && h.Level()->completed()) << script;
  for (const char* line :
       {"press OnPointDown_1 finger 1", "press OnPointDown_2 finger 2", "press OnPointDown_3",
        "release finger 2", "release", "expect completed"})
    EXPECT_TRUE(Has(script, line)) << line << "\n" << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, TypingGoesInAsTypeByTheFieldsName) {
  // Level 116: 16 is wrong, 4 is right.
  Hands h(116, "typing.play");
  for (std::string answer : {"16", "4"}) {
    h.Click(h.At("inputField"));
    ASSERT_TRUE(h.recorder().TextFocused());
    for (int i = 0; i < 3; ++i) h.Key("Backspace");  // what the last try left
    h.Type(answer + "9");
    h.Key("Backspace");  // a slip, put right
    h.Key("Return");
    h.Click(h.At("btOK"));
    h.Seconds(0.5f);
  }
  h.Seconds(1.5f);
  std::string script = h.Script();
  ASSERT_TRUE(h.Level() && h.Level()->completed()) << script;
  for (const char* line : {"type inputField 16", "type inputField 4", "tap btOK", "expect wrong 1",
                           "expect completed"})
    EXPECT_TRUE(Has(script, line)) << line << "\n" << script;
  // Keys that went into the field are not keys of their own, and the tap that focused it is
  // the type's own; the Return that submitted it is written after the type, in the field.
  EXPECT_EQ(script.find("key Backspace"), std::string::npos) << script;
  EXPECT_TRUE(Has(script, "tap inputField\nkey Return")) << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, UpsideDownAndBackIsWrittenAsTheReadings) {
  // Level 37: upside down drops the key out of the box; dragged onto the lock it opens it.
  Hands h(37, "tilt.play");
  h.Key("U");
  h.Seconds(1);
  h.Key("U");
  h.Seconds(1);
  Vec2 key = h.At("TransformKey"), lock = h.At("theLock");
  h.Drag(key, lock, 10);
  h.Seconds(2);
  std::string script = h.Script();
  ASSERT_TRUE(h.Level() && h.Level()->completed()) << script;
  EXPECT_TRUE(Has(script, "accel 0 1 0")) << script;
  EXPECT_TRUE(Has(script, "accel 0 -1 0")) << script;
  EXPECT_EQ(script.find("key U"), std::string::npos) << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, WaitsCarryTimersAndAHeldPressAcrossThem) {
  // Level 51: left alone the hare wins after a while; holding the rabbit lets the turtle win.
  Hands h(51, "timer.play");
  h.Click(h.At("btStart"));
  h.Seconds(2.5f);
  ASSERT_EQ(h.Level()->wrongAmount, 1);
  h.Click(h.At("btStart"));
  Vec2 rabbit = h.At("theRabbit");
  h.controls().MouseDown(rabbit);
  h.Seconds(5.5f);
  h.controls().MouseUp(rabbit);
  h.Seconds(2);
  std::string script = h.Script();
  ASSERT_TRUE(h.Level() && h.Level()->completed()) << script;
  for (const char* line : {"expect wrong 1", "press theRabbit", "release", "expect completed"})
    EXPECT_TRUE(Has(script, line)) << line << "\n" << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, WheelOverAnObjectIsAPinch) {
  // Level 38: the fridge pinched larger takes the elephant.
  Hands h(38, "pinch.play");
  h.controls().Wheel(h.At("fridgeScale"), 8);
  h.Seconds(1.5f);
  h.Drag(h.At("theElephant"), h.At("fridgeScale"), 10);
  h.Seconds(2);
  std::string script = h.Script();
  ASSERT_TRUE(h.Level() && h.Level()->completed()) << script;
  EXPECT_NE(script.find("\npinch fridgeScale 3."), std::string::npos) << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, StartedMidGameItReplaysFromTheSamePreferences) {
  Hands h(5, "mid.play", /*recordFromLaunch=*/false);
  h.Click(h.At("dog0"));  // level 5 won before any recording
  h.Seconds(2);
  ASSERT_TRUE(h.Level()->completed());
  ASSERT_TRUE(app::StartLevelFromSelect(h.world(), 9));  // on to level 9 as level select does
  h.Frames(2);
  h.Drag(h.At("theSun"), {0, -500}, 6);  // moved somewhere useless first
  h.Seconds(0.5f);

  h.Key(app::SessionRecorder::kToggleKey);
  ASSERT_TRUE(h.recorder().recording());
  // The level started over so the replay starts where the recording does.
  EXPECT_FALSE(h.Level()->completed());
  h.recorder().Focus(false);
  h.Seconds(0.5f);
  h.recorder().Focus(true);
  h.Drag(h.At("theSun"), {330, 150}, 10);
  h.Key(app::SessionRecorder::kShotKey);
  h.Seconds(3);
  h.Key(app::SessionRecorder::kToggleKey);
  ASSERT_FALSE(h.recorder().recording());
  std::string script = h.Script();
  ASSERT_TRUE(h.Level() && h.Level()->completed()) << script;
  for (const char* line :
       {"start-level 9", "background", "foreground", "drag theSun to 330 150", "expect completed"})
    EXPECT_TRUE(Has(script, line)) << line << "\n" << script;
  EXPECT_NE(script.find("\npref-int "), std::string::npos) << script;
  EXPECT_EQ(script.find("F2"), std::string::npos) << script;
  std::string shot = (h.dir() / "mid-1.png").string();
  EXPECT_TRUE(Has(script, "screenshot " + shot)) << script;
  // What level 5 left in the preferences comes along.
  EXPECT_EQ(h.Replay("expect passed 5 true\nexpect passed 9 true\n"), "");
  EXPECT_TRUE(std::filesystem::exists(shot));

  // A second recording goes to a file of its own.
  h.Key(app::SessionRecorder::kToggleKey);
  EXPECT_EQ(h.recorder().file(), (h.dir() / "mid-2.play").string());
  EXPECT_TRUE(std::filesystem::exists(h.dir() / "mid.play"));
}

TEST(Recorder, KeysAreWrittenOnlyWhenTheRunnerKnowsThem) {
  Hands h(5, "keys.play");
  h.Key("Space");
  h.Key("Left Shift");  // no such key in a script
  h.Key("Space", 30);   // held: down and up
  h.Seconds(0.2f);
  std::string script = h.Script();
  EXPECT_TRUE(Has(script, "key Space")) << script;
  EXPECT_TRUE(Has(script, "key Space down")) << script;
  EXPECT_TRUE(Has(script, "key Space up")) << script;
  EXPECT_EQ(script.find("Shift"), std::string::npos) << script;
  EXPECT_EQ(h.Replay(), "");
}

TEST(Recorder, StepsAreLaidOutWithWaitsThatKeepThePersonsPace) {
  auto step = [](double start, double end, const char* line, int frames, bool check = false) {
    return RecordedStep{start, end, line, frames, check};
  };
  struct Case {
    const char* what;
    std::vector<RecordedStep> steps;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a gap becomes a wait rounded to the frame",
       {step(1.0, 1.1, "tap a", 2), step(2.004, 2.1, "tap b", 2)},
       {"wait 1", "tap a", "wait 0.967", "tap b"}},
      {"taken out of order, laid out by when they began",
       {step(2, 2, "tap b", 2), step(1, 1.1, "tap a", 2)},
       {"wait 1", "tap a", "wait 0.967", "tap b"}},
      {"a drag quicker than the runner's pushes what follows later",
       {step(0, 0.1, "drag s to 0 0", 20), step(0.5, 0.5, "expect completed", 0, true)},
       {"drag s to 0 0", "wait 0.4", "expect completed"}},
      {"a check is never placed before the frame that showed it",
       {step(0.01, 0.01, "expect wrong 1", 0, true)},
       {"wait 0.017", "expect wrong 1"}},
      {"back to back: no wait at all",
       {step(0, 0, "press-at 0 0", 1), step(0, 0.3, "move-to-at 9 9", 18),
        step(0.3, 0.3, "release", 1)},
       {"press-at 0 0", "move-to-at 9 9", "release"}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::LayOutSteps(c.steps), c.lines) << c.what;
}

TEST(Recorder, WordsAndPreferencesReadBackAsTheyWere) {
  for (auto [text, word] : std::vector<std::pair<std::string, std::string>>{
           {"theSun", "theSun"},
           {"WrongAnswer#2", "WrongAnswer#2"},
           {"", "\"\""},
           {"#x", "\"#x\""},
           {"a b", "\"a b\""},
           {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""}}) {
    EXPECT_EQ(app::ScriptWord(text), word);
    std::vector<app::play::ParseError> errors;
    auto lines = app::play::SplitScript("tap " + app::ScriptWord(text) + "\n", &errors);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].words.size(), 2u) << word;
    EXPECT_EQ(lines[0].words[1], text);
  }
  qvtest::ScratchDir dir;
  eng::PreferenceStore store((dir.path() / "p.db").string());
  store.SetInt("Coins", 12);
  store.SetFloat("Volume", 0.5f);
  store.SetString("Name", "A \"B\"");
  store.SetString("Notes", "two\nlines");
  EXPECT_EQ(app::PreferenceLines(store),
            (std::vector<std::string>{"pref-int Coins 12", "pref-string Name \"A \\\"B\\\"\"",
                                      "# pref Notes left out: its value has a line break",
                                      "pref-float Volume 0.5"}));
}
