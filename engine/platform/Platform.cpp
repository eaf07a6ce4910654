/*
 * Assembles the set of platform services, either scripted or for the desktop, and ties it to a
 * world. Install hands the set to a PlatformHost, which owns it, publishes it as the world's
 * Platform singleton and advances it in the Input phase. Services reach each other through raw
 * pointers captured in callbacks, so a platform's clocks and device must live as long as the
 * services using them. Code looking for the services goes through Get, which falls back to a
 * shared scripted set.
 */
#include "engine/platform/Platform.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DesktopAdNetwork.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/HttpRemoteConfig.h"
#include "engine/platform/Settings.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"

namespace eng {

namespace {

// Gives null both for an empty pointer and for a service of another type, so callers test one
// condition.
template <class T, class U>
T* As(const std::unique_ptr<U>& p) {
  return dynamic_cast<T*>(p.get());
}

template <class U>
void Tick(const std::unique_ptr<U>& p, double seconds) {
  // Services that do not implement ITickable, or are not set, are passed over.
  if (auto* t = dynamic_cast<ITickable*>(p.get())) t->Advance(seconds);
}

// Owns an installed platform for its world and ticks it first thing each frame.
class PlatformHost : public WorldSystem {
 public:
  explicit PlatformHost(World& world) : world_(world) { world_.AddSystem(Phase::Input, this); }
  ~PlatformHost() override {
    world_.RemoveSystem(this);
    // The singleton is cleared only if it still points at this host's platform; one published by
    // someone else is left in place.
    if (world_.Singleton<Platform>() == platform_.get()) world_.Singleton<Platform>() = nullptr;
  }
  Platform& Set(std::unique_ptr<Platform> p) {
    // A null platform becomes the scripted set, so the singleton is never null after this.
    // Installing again destroys the previous platform, which ends references obtained earlier.
    platform_ = p ? std::move(p) : Platform::Scripted();
    world_.Singleton<Platform>() = platform_.get();
    return *platform_;
  }
  void OnPhase(Phase) override {
    // Unscaled time keeps ad countdowns and requests running at real speed when game time is
    // slowed or paused.
    if (platform_) platform_->Advance(world_.time().unscaledDeltaTime);
  }

 private:
  World& world_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace

std::unique_ptr<Platform> Platform::Scripted() {
  auto p = std::make_unique<Platform>();
  auto secure = std::make_unique<ScriptedClock>();
  // The raw pointer is taken before ownership moves into p. Moving a unique_ptr leaves the object
  // where it is, so the callbacks below can keep using it.
  IClock* secureRaw = secure.get();
  auto device = std::make_unique<ScriptedDevice>();
  ScriptedDevice* deviceRaw = device.get();
  auto web = std::make_unique<ScriptedWebRequest>();
  // The scripted web reads the device's flag at each call, so a script goes offline by changing
  // the device alone.
  web->isOnline = [deviceRaw] { return deviceRaw->online; };
  auto remote = std::make_unique<ScriptedRemoteConfig>();
  remote->now = [secureRaw] { return secureRaw->Now(); };
  auto notes = std::make_unique<ScriptedNotifications>();
  notes->echoToLog = true;
  // This clock is separate from the secure one, so a script can set them apart. Reminders follow
  // the device clock, remote configuration the secure one.
  p->deviceClock = std::make_unique<ScriptedClock>();
  IClock* deviceClockRaw = p->deviceClock.get();
  notes->now = [deviceClockRaw] { return deviceClockRaw->Now(); };
  p->secureClock = std::move(secure);
  p->device = std::move(device);
  p->web = std::move(web);
  p->ads = std::make_unique<ScriptedAdNetwork>();
  p->analytics = std::make_unique<ScriptedAnalytics>();
  p->remoteConfig = std::move(remote);
  p->share = std::make_unique<ScriptedShare>();
  p->notifications = std::move(notes);
  p->volume = std::make_unique<StandInVolume>();
  return p;
}

std::unique_ptr<Platform> Platform::Desktop(const std::string& dataDir) {
  const std::string dir = dataDir.empty() ? DataFolder() : dataDir;
  const DesktopSettings settings = DesktopSettings::Load(dir);
  auto p = std::make_unique<Platform>();
  p->deviceClock = std::make_unique<SystemClock>();
  // The offset is not known to the clock yet; UseDataFolder sets it below.
  p->secureClock = std::make_unique<OffsetClock>(std::make_unique<SystemClock>());
  p->device = std::make_unique<DesktopDevice>();
  p->web = std::make_unique<HttpWebRequest>();
  p->ads = std::make_unique<DesktopAdNetwork>(settings.adsAvailable);
  IClock* deviceClock = p->deviceClock.get();
  p->analytics = std::make_unique<DesktopAnalytics>(
      (std::filesystem::path(dir) / DesktopAnalytics::kFileName).string(),
      [deviceClock] { return deviceClock->Now(); });
  p->remoteConfig = std::make_unique<HttpRemoteConfig>(
      settings.remoteConfigUrl, (std::filesystem::path(dir) / HttpRemoteConfig::kFileName).string(),
      [deviceClock] { return deviceClock->UtcNow(); });
  p->share = std::make_unique<DesktopShare>();
  auto notes = std::make_unique<DesktopNotifications>();
  notes->echoToLog = true;
  notes->now = [deviceClock] { return deviceClock->Now(); };
  p->notifications = std::move(notes);
  auto volume = std::make_unique<StandInVolume>();
  volume->echoToLog = true;  // the window's volume keys show up in the log
  p->volume = std::move(volume);
  // This has to follow the creation of the secure clock and the notifications, since it configures
  // the objects it finds and skips absent ones. Passing the settings saves reading them twice.
  p->UseDataFolder(dir, &settings);
  return p;
}

void Platform::Advance(double seconds) {
  // Clocks first, so what is delivered next sees the new time.
  Tick(deviceClock, seconds);
  Tick(secureClock, seconds);
  Tick(device, seconds);
  Tick(web, seconds);
  Tick(ads, seconds);
  Tick(analytics, seconds);
  Tick(remoteConfig, seconds);
  Tick(share, seconds);
  Tick(notifications, seconds);
}

void Platform::UseDataFolder(const std::string& folder, const DesktopSettings* loaded) {
  dataFolder = folder;
  settings = loaded ? *loaded : DesktopSettings::Load(folder);
  // Only an OffsetClock takes the offset, so scripted clocks keep their time. A missing setting
  // counts as 0 and undoes an offset from an earlier folder.
  if (auto* clock = dynamic_cast<OffsetClock*>(secureClock.get()))
    clock->SetOffset(settings.secureClockOffsetSeconds.value_or(0));
  if (auto* notes = dynamic_cast<DesktopNotifications*>(notifications.get()))
    notes->SetFile(
        folder.empty()
            ? std::string()
            : (std::filesystem::path(folder) / DesktopNotifications::kFileName).string());
}

Platform& Platform::Install(World& world, std::unique_ptr<Platform> platform) {
  Platform& p = world.Get<PlatformHost>().Set(std::move(platform));
  // A platform without a folder, such as the scripted one, adopts the folder holding the
  // preference file: a store at "save/prefs.json" gives "save". The store must therefore be in the
  // world before Install; a desktop platform keeps its own folder.
  if (PreferenceStore* store = world.Singleton<PreferenceStore>(); store && p.dataFolder.empty())
    p.UseDataFolder(std::filesystem::path(store->path()).parent_path().string());
  return p;
}

Platform* Platform::Current() {
  World* w = World::Current();
  return w ? w->Singleton<Platform>() : nullptr;
}

Platform& Platform::Get() {
  if (Platform* p = Current()) return *p;
  // Built on first need and shared by every world that has no platform, so the warning appears
  // once. No PlatformHost owns it, so frames do not advance it.
  static std::unique_ptr<Platform> fallback = [] {
    Debug::LogWarning("Platform: none installed in this world, using scripted defaults");
    return Scripted();
  }();
  return *fallback;
}

// These accessors return null when the service is not the scripted kind, as with the desktop
// clocks, so callers must check.
ScriptedClock* Platform::scriptedDeviceClock() const { return As<ScriptedClock>(deviceClock); }
ScriptedClock* Platform::scriptedSecureClock() const { return As<ScriptedClock>(secureClock); }
ScriptedDevice* Platform::scriptedDevice() const { return As<ScriptedDevice>(device); }
ScriptedWebRequest* Platform::scriptedWeb() const { return As<ScriptedWebRequest>(web); }
ScriptedAdNetwork* Platform::scriptedAds() const { return As<ScriptedAdNetwork>(ads); }
ScriptedAnalytics* Platform::scriptedAnalytics() const { return As<ScriptedAnalytics>(analytics); }
ScriptedRemoteConfig* Platform::scriptedRemoteConfig() const {
  return As<ScriptedRemoteConfig>(remoteConfig);
}
ScriptedShare* Platform::scriptedShare() const { return As<ScriptedShare>(share); }
ScriptedNotifications* Platform::scriptedNotifications() const {
  // A desktop platform also gives a result here, because DesktopNotifications derives from
  // ScriptedNotifications.
  return As<ScriptedNotifications>(notifications);
}

StandInVolume* Platform::standInVolume() const { return As<StandInVolume>(volume); }

void Platform::SetClocks(DateTime localTime) {
  // Both scripted clocks get the same time; clocks of any other kind are left alone, so on a
  // desktop platform this does nothing.
  if (auto* c = scriptedDeviceClock()) c->Set(localTime);
  if (auto* c = scriptedSecureClock()) c->Set(localTime);
}

}  // namespace eng
