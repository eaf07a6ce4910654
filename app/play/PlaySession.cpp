#include "app/play/PlaySession.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/GameApp.h"
#include "app/LevelStart.h"
#include "app/play/ObjectFinder.h"
#include "app/shot/Screenshot.h"
#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/BackObj.h"
#include "shell/BaseBox.h"
#include "shell/BaseScenes.h"
#include "shell/HomeScene.h"

namespace app::play {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

bool KnownKey(const std::string& name) {
  static const char* const kNamed[] = {"Escape", "Esc",       "Back",   "Space", "Return",
                                       "Enter",  "Backspace", "Tab",    "Left",  "Right",
                                       "Up",     "Down",      "Delete", "Home",  "End"};
  for (const char* k : kNamed)
    if (name == k) return true;
  if (name.size() == 1 &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  if (name.size() >= 2 && name[0] == 'F') {
    int n = std::atoi(name.c_str() + 1);
    return n >= 1 && n <= 12 && std::to_string(n) == name.substr(1);
  }
  return false;
}
}  // namespace

PlaySession::PlaySession(std::string dataDir, std::string scriptPath)
    : dataDir_(std::move(dataDir)), scriptPath_(std::move(scriptPath)) {
  GameAppOptions o;
  o.dataDir = dataDir_;
  o.scripted = true;
  app_ = std::make_unique<GameApp>(o);
  logSink_ = eng::Debug::AddSink([this](eng::LogLevel, std::string_view text) {
    if (app_ && app_->launched()) log_.emplace_back(text);
  });
  Register();
}

PlaySession::~PlaySession() {
  app_.reset();
  eng::Debug::RemoveSink(logSink_);
}

bool PlaySession::Execute(const ScriptLine& line) {
  error_.clear();
  auto it = handlers_.find(line.words[0]);
  if (it == handlers_.end()) {
    Fail("unknown command '" + line.words[0] + "'");
    return false;
  }
  Args args(line);
  // Game code reads its world's store and devices through World::Current().
  std::optional<eng::World::Scope> scope;
  if (app_->launched()) scope.emplace(*app_->world());
  it->second(args);
  if (args.failed()) Fail(args.error());
  return error_.empty();
}

bool PlaySession::RequireLaunched(const char* what) {
  if (app_->launched()) return true;
  Fail(std::string("expected `launch` before `") + what + "`");
  return false;
}

bool PlaySession::RequireNotLaunched(const char* what) {
  if (!app_->launched()) return true;
  Fail(std::string("`") + what + "` is set-up: it goes before `launch`");
  return false;
}

void PlaySession::Frames(float seconds) {
  int n = std::max(1, int(std::lround(seconds / kFrame)));
  for (int i = 0; i < n && app_->launched(); ++i) app_->Frame(kFrame);
}

std::unique_ptr<eng::Platform> PlaySession::MakePlatform() {
  auto p = eng::Platform::Scripted();
  if (setup_.clockTicks) p->SetClocks(eng::DateTime(setup_.clockTicks));
  if (setup_.deviceClockTicks)
    p->scriptedDeviceClock()->Set(eng::DateTime(setup_.deviceClockTicks));
  p->scriptedDevice()->language = setup_.deviceLanguage;
  p->scriptedDevice()->online = setup_.online;
  p->scriptedAnalytics()->status = setup_.analyticsReady
                                       ? eng::DependencyStatus::Available
                                       : eng::DependencyStatus::UnavailableDisabled;
  for (const auto& [k, v] : setup_.remote) p->scriptedRemoteConfig()->Serve(k, v);
  if (setup_.hasUpdateServer) p->scriptedWeb()->SetDefaultBody(setup_.updateServer);
  auto& ads = *p->scriptedAds();
  ads.appOpenMode = setup_.appOpen == "missing" ? eng::AppOpenMode::Missing
                    : setup_.appOpen == "fail"  ? eng::AppOpenMode::FailToPresent
                                                : eng::AppOpenMode::Ready;
  ads.appOpenSeconds = setup_.appOpenSeconds;
  return p;
}

eng::Platform* PlaySession::platform() {
  return app_->launched() ? app_->world()->Singleton<eng::Platform>() : nullptr;
}

void PlaySession::ApplyVideo() {
  eng::Platform* p = platform();
  if (!p || !p->scriptedAds()) return;
  auto& ads = *p->scriptedAds();
  if (setup_.video == "ready") ads.videoMode = eng::VideoMode::Ready;
  if (setup_.video == "missing") ads.videoMode = eng::VideoMode::Missing;
  if (setup_.video == "close-early") ads.videoMode = eng::VideoMode::CloseEarly;
}

void PlaySession::StartGame() {
  log_.clear();
  app_->SetSeed(setup_.seed);
  app_->Launch(MakePlatform());
  ApplyVideo();
}

std::vector<eng::GameObject*> PlaySession::Scopes() {
  std::vector<eng::GameObject*> scopes;
  if (!app_->launched()) return scopes;
  eng::World& w = *app_->world();
  auto add = [&](eng::GameObject* g) {
    if (g && std::find(scopes.begin(), scopes.end(), g) == scopes.end()) scopes.push_back(g);
  };
  // Open popups from the newest, the current level, the home scene and its HUD.
  auto popups = BaseScenes::openPopups(w);
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (*it) add((*it)->gameObject());
  if (GameController* gc = GameController::Instance())
    if (BaseLevel* level = gc->currentLevel.get()) add(level->gameObject());
  if (HomeScene* home = HomeScene::Current(w)) add(home->gameObject());
  // Then anything else on screen (a test scene, an overlay).
  for (eng::GameObject* r : w.roots()) add(r);
  return scopes;
}

eng::GameObject* PlaySession::Target(Args& a, size_t i) {
  if (!RequireLaunched(a.command().c_str())) return nullptr;
  if (i >= a.size()) {
    Fail("expected an object NAME, found nothing");
    return nullptr;
  }
  eng::GameObject* g = FindScriptObject(Scopes(), a.word(i));
  if (!g) Fail("expected an active object '" + a.word(i) + "', found none");
  return g;
}

eng::Vec2 PlaySession::CanvasPointOf(eng::GameObject* g) {
  eng::Vec2 world = g->transform().position().xy();
  if (auto* canvas = g->GetComponentInParent<eng::Canvas>())
    return canvas->rootCanvas()->canvasToWorld().Inverse().Apply(world);
  if (eng::Camera* cam = eng::Camera::main(*app_->world()))
    return cam->canvasToWorld().Inverse().Apply(world);
  return world * 100.0f;
}

eng::Vec2 PlaySession::ToScreen(eng::Vec2 canvas) {
  return app_->world()->Get<eng::Input>().CanvasToScreen(canvas);
}

void PlaySession::Frame() { app_->Frame(kFrame); }

eng::InputFeed& PlaySession::Feed() { return app_->world()->Get<eng::Input>().feed(); }

void PlaySession::Down(int finger, eng::Vec2 canvas) {
  fingers_[finger] = canvas;
  Feed().PointerDown(finger, ToScreen(canvas));
  Frame();
}

void PlaySession::MoveTo(int finger, eng::Vec2 canvas, float seconds) {
  eng::Vec2 from = fingers_[finger];
  int steps = std::max(1, int(std::lround(seconds / kFrame)));
  for (int k = 1; k <= steps && app_->launched(); ++k) {
    eng::Vec2 p = from + (canvas - from) * (float(k) / float(steps));
    Feed().PointerMove(finger, ToScreen(p));
    Frame();
  }
  fingers_[finger] = canvas;
}

void PlaySession::Up(int finger) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  Feed().PointerUp(finger, ToScreen(it->second));
  fingers_.erase(it);
  Frame();
}

void PlaySession::Register() {
  // Input.
  On("tap", [this](Args& a) {
    if (!a.Count(2, 2, "tap NAME")) return;
    if (eng::GameObject* g = Target(a, 1)) {
      if (fingers_.count(0)) return Fail("finger 0 is held down; `release` it before `tap`");
      Down(0, CanvasPointOf(g));
      Up(0);
    }
  });
  On("tap-at", [this](Args& a) {
    if (!a.Count(3, 3, "tap-at X Y") || !RequireLaunched("tap-at")) return;
    auto x = a.Number(1, "X"), y = a.Number(2, "Y");
    if (!x || !y) return;
    if (fingers_.count(0)) return Fail("finger 0 is held down; `release` it before `tap-at`");
    Down(0, {float(*x), float(*y)});
    Up(0);
  });
  On("drag", [this](Args& a) {
    const char* usage = "drag NAME to NAME | drag NAME to X Y | drag NAME by DX DY";
    if (!a.Count(4, 5, usage)) return;
    if (a.word(2) != "to" && a.word(2) != "by")
      return Fail(std::string("expected `") + usage + "`, found '" + a.word(2) + "'");
    eng::GameObject* g = Target(a, 1);
    if (!g) return;
    eng::Vec2 start = CanvasPointOf(g), end;
    if (a.size() == 4) {
      if (a.word(2) != "to") return Fail(std::string("expected `") + usage + "`");
      eng::GameObject* t = Target(a, 3);
      if (!t) return;
      end = CanvasPointOf(t);
    } else {
      auto x = a.Number(3, a.word(2) == "to" ? "X" : "DX");
      auto y = a.Number(4, a.word(2) == "to" ? "Y" : "DY");
      if (!x || !y) return;
      end = a.word(2) == "to" ? eng::Vec2{float(*x), float(*y)}
                              : start + eng::Vec2{float(*x), float(*y)};
    }
    if (fingers_.count(0)) return Fail("finger 0 is held down; `release` it before `drag`");
    Down(0, start);
    MoveTo(0, end, 0.3f);
    Up(0);
  });
  On("press", [this](Args& a) {
    if (!a.Count(2, 4, "press NAME [finger K]")) return;
    auto k = a.Finger(2);
    eng::GameObject* g = k ? Target(a, 1) : nullptr;
    if (!g) return;
    if (fingers_.count(*k)) return Fail("finger " + std::to_string(*k) + " is already down");
    Down(*k, CanvasPointOf(g));
  });
  On("press-at", [this](Args& a) {
    if (!a.Count(3, 5, "press-at X Y [finger K]") || !RequireLaunched("press-at")) return;
    auto x = a.Number(1, "X"), y = a.Number(2, "Y");
    auto k = a.Finger(3);
    if (!x || !y || !k) return;
    if (fingers_.count(*k)) return Fail("finger " + std::to_string(*k) + " is already down");
    Down(*k, {float(*x), float(*y)});
  });
  On("move-to", [this](Args& a) {
    if (!a.Count(2, 4, "move-to NAME [finger K]")) return;
    auto k = a.Finger(2);
    eng::GameObject* g = k ? Target(a, 1) : nullptr;
    if (!g) return;
    if (!fingers_.count(*k))
      return Fail("expected finger " + std::to_string(*k) + " to be held down (`press` first)");
    MoveTo(*k, CanvasPointOf(g), 0.3f);
  });
  On("move-to-at", [this](Args& a) {
    if (!a.Count(3, 5, "move-to-at X Y [finger K]") || !RequireLaunched("move-to-at")) return;
    auto x = a.Number(1, "X"), y = a.Number(2, "Y");
    auto k = a.Finger(3);
    if (!x || !y || !k) return;
    if (!fingers_.count(*k))
      return Fail("expected finger " + std::to_string(*k) + " to be held down (`press` first)");
    MoveTo(*k, {float(*x), float(*y)}, 0.3f);
  });
  On("release", [this](Args& a) {
    if (!a.Count(1, 3, "release [finger K]") || !RequireLaunched("release")) return;
    auto k = a.Finger(1);
    if (!k) return;
    if (!fingers_.count(*k))
      return Fail("expected finger " + std::to_string(*k) + " to be held down, found it up");
    Up(*k);
  });
  On("pinch", [this](Args& a) {
    if (!a.Count(3, 3, "pinch NAME FACTOR")) return;
    auto f = a.Number(2, "FACTOR");
    eng::GameObject* g = f ? Target(a, 1) : nullptr;
    if (!g) return;
    if (*f <= 0) return Fail("expected a FACTOR above 0, found " + a.word(2));
    // Two fingers not in use, either side of the centre.
    int ids[2], n = 0;
    for (int id = 9; id >= 0 && n < 2; --id)
      if (!fingers_.count(id)) ids[n++] = id;
    if (n < 2) return Fail("expected two free fingers for the pinch");
    eng::Vec2 c = CanvasPointOf(g);
    const float d = 60;
    eng::Vec2 a0 = c - eng::Vec2{d, 0}, b0 = c + eng::Vec2{d, 0};
    fingers_[ids[0]] = a0;
    fingers_[ids[1]] = b0;
    Feed().PointerDown(ids[0], ToScreen(a0));
    Feed().PointerDown(ids[1], ToScreen(b0));
    Frame();
    const int steps = 30;  // 0.5 s
    for (int s = 1; s <= steps && app_->launched(); ++s) {
      float spread = d * (1 + (float(*f) - 1) * float(s) / steps);
      fingers_[ids[0]] = c - eng::Vec2{spread, 0};
      fingers_[ids[1]] = c + eng::Vec2{spread, 0};
      Feed().PointerMove(ids[0], ToScreen(fingers_[ids[0]]));
      Feed().PointerMove(ids[1], ToScreen(fingers_[ids[1]]));
      Frame();
    }
    if (!app_->launched()) return;
    Feed().PointerUp(ids[0], ToScreen(fingers_[ids[0]]));
    Feed().PointerUp(ids[1], ToScreen(fingers_[ids[1]]));
    fingers_.erase(ids[0]);
    fingers_.erase(ids[1]);
    Frame();
  });
  On("type", [this](Args& a) {
    if (!a.Count(3, 3, "type NAME TEXT")) return;
    eng::GameObject* g = Target(a, 1);
    if (!g) return;
    auto* field = g->GetComponent<eng::InputField>();
    if (!field) field = g->GetComponentInChildren<eng::InputField>();
    if (!field) return Fail("expected an input field on '" + a.word(1) + "', found none");
    if (fingers_.count(0)) return Fail("finger 0 is held down; `release` it before `type`");
    // Focus it as a finger would, then type over what it holds and finish with Return.
    Down(0, CanvasPointOf(field->gameObject()));
    Up(0);
    if (!field->isFocused()) field->ActivateInputField();
    Frame();
    auto& feed = Feed();
    size_t chars = 0;
    for (unsigned char ch : field->text) chars += (ch & 0xC0) != 0x80;
    std::string clear(chars, '\b');
    if (!clear.empty()) {
      feed.Text(clear);
      Frame();
    }
    if (!a.word(2).empty()) {
      Feed().Text(a.word(2));
      Frame();
    }
    Feed().KeyDown("Return");
    Frame();
    Feed().KeyUp("Return");
    Frame();
  });
  On("key", [this](Args& a) {
    if (!a.Count(2, 3, "key NAME [down|up]") || !RequireLaunched("key")) return;
    std::string phase = "both";
    if (a.size() == 3) {
      auto w = a.OneOf(2, {"down", "up"});
      if (!w) return;
      phase = *w;
    }
    if (!KnownKey(a.word(1)))
      return Fail("expected a key name (Escape, Space, A, Left, ...), found '" + a.word(1) + "'");
    auto& feed = Feed();
    if (phase != "up") {
      feed.KeyDown(a.word(1));
      Frame();
    }
    if (phase != "down") {
      Feed().KeyUp(a.word(1));
      Frame();
    }
  });
  On("accel", [this](Args& a) {
    if (!a.Count(4, 4, "accel X Y Z") || !RequireLaunched("accel")) return;
    auto x = a.Number(1, "X"), y = a.Number(2, "Y"), z = a.Number(3, "Z");
    if (!x || !y || !z) return;
    Feed().SetAcceleration({float(*x), float(*y), float(*z)});
    Frame();
  });
  On("shake", [this](Args& a) {
    if (!a.Count(1, 1, "shake") || !RequireLaunched("shake")) return;
    // Half a second of hard jolts along x (|a|^2 about 13), then rest.
    for (int i = 0; i < 30 && app_->launched(); ++i) {
      float s = (i / 3) % 2 ? -3.5f : 3.5f;
      Feed().SetAcceleration({s, -1, 0});
      Frame();
    }
    if (!app_->launched()) return;
    Feed().SetAcceleration({0, -1, 0});
    Frame();
  });

  On("remote", [this](Args& a) {
    if (!a.Count(3, 3, "remote KEY VALUE")) return;
    setup_.remote[a.word(1)] = a.word(2);
    if (eng::Platform* p = platform()) p->scriptedRemoteConfig()->Serve(a.word(1), a.word(2));
  });
  On("analytics", [this](Args& a) {
    if (!a.Count(2, 2, "analytics ready|unavailable") || !RequireNotLaunched("analytics")) return;
    if (auto w = a.OneOf(1, {"ready", "unavailable"})) setup_.analyticsReady = *w == "ready";
  });
  auto clockCommand = [this](Args& a, bool both) {
    if (!a.Count(3, 3, both ? "clock YYYY-MM-DD HH:MM:SS" : "device-clock YYYY-MM-DD HH:MM:SS"))
      return;
    auto d = ParseDateTime(a.word(1), a.word(2));
    if (!d)
      return Fail("expected a date and time YYYY-MM-DD HH:MM:SS, found '" + a.word(1) + " " +
                  a.word(2) + "'");
    eng::DateTime t = eng::DateTime::Of(d->year, d->month, d->day, d->hour, d->minute, d->second);
    if (both) {
      setup_.clockTicks = t.Ticks();
      setup_.deviceClockTicks = 0;
      if (eng::Platform* p = platform()) p->SetClocks(t);
    } else {
      if (!RequireNotLaunched("device-clock")) return;
      setup_.deviceClockTicks = t.Ticks();
    }
  };
  On("clock", [clockCommand](Args& a) { clockCommand(a, true); });
  On("device-clock", [clockCommand](Args& a) { clockCommand(a, false); });
  On("device-language", [this](Args& a) {
    if (!a.Count(2, 2, "device-language NAME") || !RequireNotLaunched("device-language")) return;
    setup_.deviceLanguage = a.word(1);
  });
  On("online", [this](Args& a) {
    if (!a.Count(2, 2, "online true|false")) return;
    auto b = a.Bool(1);
    if (!b) return;
    setup_.online = *b;
    if (eng::Platform* p = platform()) p->scriptedDevice()->online = *b;
  });
  On("video", [this](Args& a) {
    if (!a.Count(2, 2, "video ready|missing|close-early")) return;
    if (auto w = a.OneOf(1, {"ready", "missing", "close-early"})) {
      setup_.video = *w;
      ApplyVideo();
    }
  });
  On("update-server", [this](Args& a) {
    if (!a.Count(2, 2, "update-server JSON") || !RequireNotLaunched("update-server")) return;
    setup_.hasUpdateServer = true;
    setup_.updateServer = a.word(1);
    // The check asks only a server that the data folder's settings name.
    const auto file = std::filesystem::path(dataDir_) / eng::DesktopSettings::kFileName;
    nlohmann::json settings = nlohmann::json::object();
    if (std::ifstream in(file); in) {
      settings = nlohmann::json::parse(in, nullptr, false);
      if (!settings.is_object()) settings = nlohmann::json::object();
    }
    if (!settings.contains("update_control_url")) {
      settings["update_control_url"] = "http://update-server.play";
      std::error_code ec;
      std::filesystem::create_directories(dataDir_, ec);
      std::ofstream(file) << settings.dump(1) << "\n";
    }
  });
  On("app-open", [this](Args& a) {
    if (!a.Count(2, 3, "app-open ready|missing|fail [SECONDS]") || !RequireNotLaunched("app-open"))
      return;
    auto w = a.OneOf(1, {"ready", "missing", "fail"});
    if (!w) return;
    setup_.appOpen = *w;
    setup_.appOpenSeconds = 0;
    if (a.size() == 3) {
      auto s = a.Number(2, "SECONDS");
      if (!s) return;
      if (*s < 0) return Fail("expected SECONDS of 0 or more, found " + a.word(2));
      setup_.appOpenSeconds = *s;
    }
  });
  On("seed", [this](Args& a) {
    if (!a.Count(2, 2, "seed N") || !RequireNotLaunched("seed")) return;
    if (auto n = a.Int(1, "N")) setup_.seed = unsigned(*n);
  });

  // Set-up.
  On("pref-int", [this](Args& a) {
    if (!a.Count(3, 3, "pref-int KEY N") || !RequireNotLaunched("pref-int")) return;
    if (auto n = a.Int(2, "N")) app_->store().SetInt(a.word(1), *n);
  });
  On("pref-float", [this](Args& a) {
    if (!a.Count(3, 3, "pref-float KEY X") || !RequireNotLaunched("pref-float")) return;
    if (auto x = a.Number(2, "X")) app_->store().SetFloat(a.word(1), float(*x));
  });
  On("pref-string", [this](Args& a) {
    if (!a.Count(3, 3, "pref-string KEY TEXT") || !RequireNotLaunched("pref-string")) return;
    app_->store().SetString(a.word(1), a.word(2));
  });

  // Running.
  On("launch", [this](Args& a) {
    if (!a.Count(1, 1, "launch")) return;
    if (app_->launched()) return Fail("the game is already launched");
    StartGame();
  });
  On("relaunch", [this](Args& a) {
    if (!a.Count(1, 1, "relaunch") || !RequireLaunched("relaunch")) return;
    // The devices carry on: the clocks from where they are now.
    if (eng::Platform* p = platform()) {
      setup_.clockTicks = p->secureClock->Now().Ticks();
      int64_t device = p->deviceClock->Now().Ticks();
      setup_.deviceClockTicks = device != setup_.clockTicks ? device : 0;
    }
    app_->Quit();
    StartGame();
  });
  On("start-level", [this](Args& a) {
    if (!a.Count(2, 2, "start-level N")) return;
    auto n = a.Int(1, "N");
    if (!n) return;
    if (*n < 1) return Fail("expected a level number of 1 or more, found " + a.word(1));
    if (!app_->launched()) StartGame();
    // Past the catalogue the controller itself falls back to level 1, as the game does.
    if (!StartLevelFromSelect(*app_->world(), *n))
      return Fail("expected the main scene's game controller, found none");
    Frame();
  });
  On("wait", [this](Args& a) {
    if (!a.Count(2, 2, "wait SECONDS") || !RequireLaunched("wait")) return;
    auto s = a.Number(1, "SECONDS");
    if (!s) return;
    if (*s < 0 || *s > 86400)
      return Fail("expected SECONDS from 0 to 86400 (use `clock` to jump further), found " +
                  a.word(1));
    Frames(float(*s));
  });

  On("background", [this](Args& a) {
    if (!a.Count(1, 1, "background") || !RequireLaunched("background")) return;
    app_->SetPaused(true);
    Frames(0);
  });
  On("foreground", [this](Args& a) {
    if (!a.Count(1, 1, "foreground") || !RequireLaunched("foreground")) return;
    app_->SetPaused(false);
    Frames(0);
  });

  On("screenshot", [this](Args& a) {
    if (!a.Count(2, 2, "screenshot FILE.png") || !RequireLaunched("screenshot")) return;
    std::filesystem::path file(a.word(1));
    if (file.extension() != ".png") return Fail("expected a FILE.png, found '" + a.word(1) + "'");
    std::string error;
    if (!app::Screenshot(*app_->world(), file.string(), 720, 1280, &error))
      Fail("expected to write " + file.string() + ", found: " + error);
  });

  // Checks.
  On("expect", [this](Args& a) {
    if (a.size() < 2) return Fail("expected `expect WHAT ...`, found nothing after expect");
    const std::string& what = a.word(1);
    if (what == "pref") {
      if (!a.Count(4, 4, "expect pref KEY VALUE")) return;
      std::string found = app_->store().GetAsText(a.word(2));
      if (!app_->store().HasKey(a.word(2)))
        return Fail("expected pref " + a.word(2) + " = " + a.word(3) + ", found no such key");
      if (found != a.word(3))
        return Fail("expected pref " + a.word(2) + " = " + a.word(3) + ", found " + found);
    } else if (what == "event" || what == "no-event") {
      bool none = what == "no-event";
      if (none ? !a.Count(3, 3, "expect no-event NAME")
               : !a.Count(3, 64, "expect event NAME [PARAM=VALUE ...]"))
        return;
      if (!RequireLaunched("expect event")) return;
      std::vector<std::pair<std::string, std::string>> params;
      for (size_t i = 3; i < a.size(); ++i) {
        size_t eq = a.word(i).find('=');
        if (eq == std::string::npos || eq == 0)
          return Fail("expected PARAM=VALUE, found '" + a.word(i) + "'");
        params.emplace_back(a.word(i).substr(0, eq), a.word(i).substr(eq + 1));
      }
      auto* analytics = platform()->scriptedAnalytics();
      bool found = analytics->HasEvent(a.word(2), params);
      if (none && analytics->CountEvents(a.word(2)) > 0)
        return Fail("expected no event " + a.word(2) + ", found " +
                    std::to_string(analytics->CountEvents(a.word(2))));
      if (!none && !found) {
        std::string seen;
        for (const auto& e : analytics->events)
          if (e.name == a.word(2)) seen += (seen.empty() ? "" : ", ") + e.ToString();
        return Fail("expected event " + a.word(2) + " with the given parameters, found " +
                    (seen.empty() ? "none of that name" : seen));
      }
    } else if (what == "language") {
      if (!a.Count(3, 3, "expect language NAME") || !RequireLaunched("expect language")) return;
      std::string lang = app_->world()->Get<eng::Localization>().language();
      if (lang != a.word(2)) return Fail("expected language " + a.word(2) + ", found " + lang);
    } else if (what == "state" || what == "level" || what == "completed" ||
               what == "not-completed" || what == "wrong") {
      if (!RequireLaunched("expect")) return;
      GameController* gc = GameController::Instance();
      BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
      if (what == "state") {
        if (!a.Count(3, 3, "expect state NONE|PLAYING|END_LEVEL")) return;
        auto want = a.OneOf(2, {"NONE", "PLAYING", "END_LEVEL"});
        if (!want) return;
        if (!gc) return Fail("expected state " + *want + ", found no game controller");
        const char* names[] = {"NONE", "PLAYING", "END_LEVEL"};
        std::string found = names[std::clamp(int(gc->stateGame), 0, 2)];
        if (found != *want) return Fail("expected state " + *want + ", found " + found);
        return;
      }
      if (what == "completed" || what == "not-completed") {
        if (!a.Count(2, 2, what == "completed" ? "expect completed" : "expect not-completed"))
          return;
        if (!level) return Fail("expected a current level, found none");
        bool want = what == "completed";
        if (level->completed() != want)
          return Fail(std::string("expected level ") + std::to_string(level->ID) +
                      (want ? " to have posted its completion, found it has not"
                            : " not to have completed, found it has"));
        return;
      }
      if (!a.Count(3, 3, what == "level" ? "expect level N" : "expect wrong N")) return;
      auto n = a.Int(2, "N");
      if (!n) return;
      if (!level) return Fail("expected a current level, found none");
      int found = what == "level" ? level->ID : level->wrongAmount;
      if (found != *n)
        return Fail("expected " + what + " " + std::to_string(*n) + ", found " +
                    std::to_string(found));
    } else if (what == "passed") {
      if (!a.Count(4, 4, "expect passed N true|false") || !RequireLaunched("expect passed")) return;
      auto n = a.Int(2, "N");
      auto want = n ? a.Bool(3) : std::nullopt;
      if (!want) return;
      bool found = DataManager::GetLevelPassed(*n);
      if (found != *want)
        return Fail("expected passed " + a.word(2) + " " + a.word(3) + ", found " +
                    (found ? "true" : "false"));
    } else if (what == "unlocked" || what == "hints") {
      if (!a.Count(3, 3, what == "unlocked" ? "expect unlocked N" : "expect hints N") ||
          !RequireLaunched("expect"))
        return;
      auto n = a.Int(2, "N");
      if (!n) return;
      int found = what == "unlocked" ? DataManager::GetHighestLevelUnlocked() : DataManager::Hint();
      if (found != *n)
        return Fail("expected " + what + " " + a.word(2) + ", found " + std::to_string(found));
    } else if (what == "popup") {
      if (!a.Count(4, 4, "expect popup NAME open|closed") || !RequireLaunched("expect popup"))
        return;
      auto want = a.OneOf(3, {"open", "closed"});
      if (!want) return;
      // A popup's root bears its class name; pooled popups stay in the scene when closed.
      bool open = false, exists = false;
      for (eng::GameObject* r : app_->world()->roots()) {
        std::vector<eng::GameObject*> stack{r};
        while (!stack.empty()) {
          eng::GameObject* g = stack.back();
          stack.pop_back();
          if (g->name() == a.word(2) &&
              (g->GetComponent<BackObj>() || g->GetComponent<BaseBox>())) {
            exists = true;
            open = open || g->activeInHierarchy();
          }
          for (eng::GameObject* c : g->children()) stack.push_back(c);
        }
      }
      if ((*want == "open") != open)
        return Fail("expected popup " + a.word(2) + " " + *want + ", found it " +
                    (open     ? "open"
                     : exists ? "closed"
                              : "never opened"));
    } else if (what == "active") {
      if (!a.Count(4, 4, "expect active NAME true|false") || !RequireLaunched("expect active"))
        return;
      auto want = a.Bool(3);
      if (!want) return;
      eng::GameObject* on = FindScriptObject(Scopes(), a.word(2));
      eng::GameObject* any = on ? on : FindScriptObject(Scopes(), a.word(2), true);
      if (!any) return Fail("expected an object '" + a.word(2) + "', found none");
      if (bool(on) != *want)
        return Fail("expected '" + a.word(2) + "' to be " + (*want ? "active" : "inactive") +
                    ", found it " + (on ? "active" : "inactive"));
    } else if (what == "text") {
      if (!a.Count(4, 4, "expect text NAME TEXT")) return;
      eng::GameObject* g = Target(a, 2);
      if (!g) return;
      std::string shown;
      if (auto* field = g->GetComponent<eng::InputField>())
        shown = field->text;
      else if (auto* t = g->GetComponent<eng::Text>())
        shown = t->text;
      else if (auto* f2 = g->GetComponentInChildren<eng::InputField>())
        shown = f2->text;
      else if (auto* t2 = g->GetComponentInChildren<eng::Text>())
        shown = t2->text;
      else
        return Fail("expected a label on '" + a.word(2) + "', found none");
      if (shown != a.word(3))
        return Fail("expected '" + a.word(2) + "' to show \"" + a.word(3) + "\", found \"" + shown +
                    "\"");
    } else if (what == "log") {
      if (!a.Count(3, 3, "expect log TEXT") || !RequireLaunched("expect log")) return;
      for (const auto& l : log_)
        if (l.find(a.word(2)) != std::string::npos) return;
      Fail("expected a log line containing \"" + a.word(2) + "\", found none in " +
           std::to_string(log_.size()) + " lines");
    } else {
      Fail(
          "expected `expect` of state, level, completed, not-completed, passed, unlocked, "
          "hints, wrong, pref, popup, active, text, event, no-event, log or language; found '" +
          what + "'");
    }
  });
}

}  // namespace app::play
