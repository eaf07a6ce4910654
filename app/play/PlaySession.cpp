#include "app/play/PlaySession.h"

#include <cmath>

#include "app/GameApp.h"
#include "engine/core/Log.h"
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

void PlaySession::Register() {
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
    log_.clear();
    app_->Launch();
  });
  On("relaunch", [this](Args& a) {
    if (!a.Count(1, 1, "relaunch") || !RequireLaunched("relaunch")) return;
    app_->Quit();
    log_.clear();
    app_->Launch();
  });
  On("wait", [this](Args& a) {
    if (!a.Count(2, 2, "wait SECONDS") || !RequireLaunched("wait")) return;
    auto s = a.Number(1, "SECONDS");
    if (!s) return;
    if (*s < 0) return Fail("expected SECONDS of 0 or more, found " + a.word(1));
    Frames(float(*s));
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
