// Set-up commands: what the devices of the next launch do, and the data folder they find.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/play/PlaySession.h"
#include "engine/platform/Platform.h"
#include "engine/store/PreferenceStore.h"

namespace app::play {

// Builds a new scripted platform from `setup_` alone and leaves `setup_` unchanged, so a later
// call starts from the same choices plus whatever commands added in between.
std::unique_ptr<eng::Platform> PlaySession::MakePlatform() {
  auto p = eng::Platform::Scripted();
  // Zero ticks mean no time was chosen, so the platform keeps its own. The separate device time is
  // set after `SetClocks` so that it has the last word.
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
  // Any word but "missing" or "fail" ends as Ready; `AppOpen` lets only those two and "ready"
  // through.
  ads.appOpenMode = setup_.appOpen == "missing" ? eng::AppOpenMode::Missing
                    : setup_.appOpen == "fail"  ? eng::AppOpenMode::FailToPresent
                                                : eng::AppOpenMode::Ready;
  ads.appOpenSeconds = setup_.appOpenSeconds;
  // The maximum goes in before the volume, so the volume is set against the range it was checked
  // for. `DeviceVolume` keeps the same order.
  p->standInVolume()->SetMax(setup_.volumeMax);
  p->standInVolume()->SetVolume(setup_.volume, false);
  return p;
}

// `MakePlatform` does not set the video mode, so `setup_.video` reaches the ads only when this
// runs with a platform in place. Without one it does nothing and the choice stays in `setup_`.
void PlaySession::ApplyVideo() {
  eng::Platform* p = platform();
  if (!p || !p->scriptedAds()) return;
  auto& ads = *p->scriptedAds();
  if (setup_.video == "ready") ads.videoMode = eng::VideoMode::Ready;
  if (setup_.video == "missing") ads.videoMode = eng::VideoMode::Missing;
  if (setup_.video == "close-early") ads.videoMode = eng::VideoMode::CloseEarly;
}

// Writes straight to the app's store, not to `setup_`. A word that is no whole number writes
// nothing and leaves its message in `a`.
void PlaySession::PrefInt(Args& a) {
  if (auto n = a.Int(2, "N")) app_->store().SetInt(a.word(1), *n);
}

void PlaySession::PrefFloat(Args& a) {
  if (auto x = a.Number(2, "X")) app_->store().SetFloat(a.word(1), float(*x));
}

void PlaySession::PrefString(Args& a) { app_->store().SetString(a.word(1), a.word(2)); }

// A repeated key replaces the earlier value. It is kept for later launches and also served at once
// when a platform is running.
void PlaySession::Remote(Args& a) {
  setup_.remote[a.word(1)] = a.word(2);
  if (eng::Platform* p = platform()) p->scriptedRemoteConfig()->Serve(a.word(1), a.word(2));
}

// Changes only `setup_`, so a running platform keeps its status until the next `MakePlatform`.
void PlaySession::Analytics(Args& a) {
  if (auto w = a.OneOf(1, {"ready", "unavailable"})) setup_.analyticsReady = *w == "ready";
}

// Reads words 1 and 2 as date and time. On failure `*ticks` is untouched and the message goes to
// the session, not to `a`.
bool PlaySession::ParseClock(Args& a, int64_t* ticks) {
  auto d = ParseDateTime(a.word(1), a.word(2));
  if (!d) {
    Fail("expected a date and time YYYY-MM-DD HH:MM:SS, found '" + a.word(1) + " " + a.word(2) +
         "'");
    return false;
  }
  *ticks = eng::DateTime::Of(d->year, d->month, d->day, d->hour, d->minute, d->second).Ticks();
  return true;
}

void PlaySession::Clock(Args& a) {
  int64_t ticks = 0;
  if (!ParseClock(a, &ticks)) return;
  setup_.clockTicks = ticks;
  // Drops an earlier separate device time, so a device clock that should differ must be set after
  // this command.
  setup_.deviceClockTicks = 0;
  if (eng::Platform* p = platform()) p->SetClocks(eng::DateTime(ticks));
}

// Only stored: unlike `Clock`, this does not touch a running platform.
void PlaySession::DeviceClock(Args& a) {
  int64_t ticks = 0;
  if (ParseClock(a, &ticks)) setup_.deviceClockTicks = ticks;
}

void PlaySession::DeviceLanguage(Args& a) { setup_.deviceLanguage = a.word(1); }

void PlaySession::Online(Args& a) {
  auto b = a.Bool(1);
  if (!b) return;
  setup_.online = *b;
  if (eng::Platform* p = platform()) p->scriptedDevice()->online = *b;
}

// The phone's volume keys (or a device with MAX steps), before launch or while running.
void PlaySession::DeviceVolume(Args& a) {
  auto n = a.Int(1, "N");
  if (!n) return;
  // Without MAX the current maximum stays. With MAX 10, N may be 0 to 10, and 11 fails.
  auto max = a.size() > 2 ? a.Int(2, "MAX") : std::optional<int>(setup_.volumeMax);
  if (!max) return;
  if (*max < 0) return Fail("expected MAX of 0 or more, found " + a.word(2));
  if (*n < 0 || *n > *max)
    return Fail("expected N from 0 to " + std::to_string(*max) + ", found " + a.word(1));
  // Stored only after both numbers passed, so a refused command leaves the old pair intact.
  setup_.volumeMax = *max;
  setup_.volume = *n;
  if (eng::Platform* p = platform())
    if (eng::StandInVolume* v = p->standInVolume()) {
      v->SetMax(*max);
      v->SetVolume(*n, true);
    }
  // One frame lets the running game meet the new volume before the next command.
  if (app_->launched()) Frame();
}

void PlaySession::Video(Args& a) {
  if (auto w = a.OneOf(1, {"ready", "missing", "close-early"})) {
    setup_.video = *w;
    ApplyVideo();
  }
}

void PlaySession::UpdateServer(Args& a) {
  setup_.hasUpdateServer = true;
  setup_.updateServer = a.word(1);
  // The check asks only a server that the data folder's settings name.
  const auto file = std::filesystem::path(dataDir_) / eng::DesktopSettings::kFileName;
  // A missing file leaves this empty object. Parsing runs without exceptions, so malformed text
  // yields a value that is no object and is replaced by an empty one.
  nlohmann::json settings = nlohmann::json::object();
  if (std::ifstream in(file); in) {
    settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object()) settings = nlohmann::json::object();
  }
  // A server already named in the settings is kept, and then the file is not rewritten.
  if (!settings.contains("update_control_url")) {
    settings["update_control_url"] = "http://update-server.play";
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    std::ofstream(file) << settings.dump(1) << "\n";
  }
}

void PlaySession::AppOpen(Args& a) {
  auto w = a.OneOf(1, {"ready", "missing", "fail"});
  if (!w) return;
  setup_.appOpen = *w;
  // Clears the time of an earlier command, so the two-word form means zero seconds.
  setup_.appOpenSeconds = 0;
  if (a.size() == 3) {
    auto s = a.Number(2, "SECONDS");
    if (!s) return;
    if (*s < 0) return Fail("expected SECONDS of 0 or more, found " + a.word(2));
    setup_.appOpenSeconds = *s;
  }
}

void PlaySession::Seed(Args& a) {
  // A negative N wraps round as unsigned arithmetic does, so -1 becomes the largest unsigned
  // value.
  if (auto n = a.Int(1, "N")) setup_.seed = unsigned(*n);
}

}  // namespace app::play
