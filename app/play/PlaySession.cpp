#include "app/play/PlaySession.h"

#include <cmath>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/text/Localization.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"

namespace app::play {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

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
  p->scriptedAnalytics()->status = setup_.analyticsReady ? eng::DependencyStatus::Available
                                                          : eng::DependencyStatus::UnavailableDisabled;
  for (const auto& [k, v] : setup_.remote) p->scriptedRemoteConfig()->Serve(k, v);
  if (setup_.hasUpdateServer) p->scriptedWeb()->SetDefaultBody(setup_.updateServer);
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

void PlaySession::Register() {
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
    if (eng::Platform* p = platform()) setup_.clockTicks = p->secureClock->Now().Ticks();
    if (eng::Platform* p = platform()) {
      if (p->deviceClock->Now().Ticks() != setup_.clockTicks)
        setup_.deviceClockTicks = p->deviceClock->Now().Ticks();
    }
    app_->Quit();
    StartGame();
  });
  On("wait", [this](Args& a) {
    if (!a.Count(2, 2, "wait SECONDS") || !RequireLaunched("wait")) return;
    auto s = a.Number(1, "SECONDS");
    if (!s) return;
    if (*s < 0) return Fail("expected SECONDS of 0 or more, found " + a.word(1));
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
    } else if (what == "log") {
      if (!a.Count(3, 3, "expect log TEXT") || !RequireLaunched("expect log")) return;
      for (const auto& l : log_)
        if (l.find(a.word(2)) != std::string::npos) return;
      Fail("expected a log line containing \"" + a.word(2) + "\", found none in " +
           std::to_string(log_.size()) + " lines");
    } else {
      Fail("expected `expect` of state, level, completed, not-completed, passed, unlocked, "
           "hints, wrong, pref, popup, active, text, event, no-event, log or language; found '" +
           what + "'");
    }
  });
}

}  // namespace app::play
