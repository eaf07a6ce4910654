#pragma once
// Every outside service the game talks to, one of each, reached from game code through the
// running world: Platform::Get().device->Vibrate(50).
#include <memory>
#include <string>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Share.h"
#include "engine/platform/Volume.h"
#include "engine/platform/WebRequest.h"

namespace eng {

class World;

struct Platform {
  std::unique_ptr<IClock> deviceClock;
  std::unique_ptr<IClock> secureClock;  // the tamper-resistant clock of timed features
  std::unique_ptr<IDevice> device;
  std::unique_ptr<IWebRequest> web;
  std::unique_ptr<IAdNetwork> ads;
  std::unique_ptr<IAnalytics> analytics;
  std::unique_ptr<IRemoteConfig> remoteConfig;
  std::unique_ptr<IShare> share;
  std::unique_ptr<INotifications> notifications;
  std::unique_ptr<IDeviceVolume> volume;  // the music stream the volume keys move

  // The data folder (where the preference store lives) and its settings.json.
  std::string dataFolder;
  DesktopSettings settings;

  // Play-script defaults: both clocks at 2026-01-15 10:00:00, English, online, videos ready and
  // watched to the end, analytics ready, the web unreachable until answers are set, the music
  // volume at 10 of 15 steps. Reminders are noted in the developer log.
  static std::unique_ptr<Platform> Scripted();
  // The computer's clocks, locale, browser and network, configured by DIR/settings.json (empty:
  // the data folder): ads as a card drawn in the game, analytics appended to analytics.jsonl,
  // remote configuration from remote_config_url; reminders go to the developer log and to
  // notifications.json there. The tamper-resistant clock is the computer's, moved by the
  // settings' secure_clock_offset_seconds when given. The music volume is a stand-in the
  // window's PageUp and PageDown move.
  static std::unique_ptr<Platform> Desktop(const std::string& dataDir = "");

  // Moves every scripted part on by `seconds` of world time and delivers what is due. Installed
  // platforms get this each frame.
  void Advance(double seconds);

  // Reads the folder's settings and points the parts that keep files there at it: the desktop's
  // tamper-resistant clock takes the settings' offset, the desktop's reminders their schedule
  // file. Install does this with the folder of the world's preference store when no folder was
  // given (play scripts and tests).
  // `loaded`: the folder's settings when already read.
  void UseDataFolder(const std::string& folder, const DesktopSettings* loaded = nullptr);

  // Owned by the world from now on: it becomes World::Singleton<Platform>() and advances with
  // the world's unscaled time at the start of each frame. Replaces an earlier one.
  static Platform& Install(World& world, std::unique_ptr<Platform> platform);
  // The running world's platform, or nullptr.
  static Platform* Current();
  // The running world's platform; without one, a scripted stand-in (reported once), so game code
  // never has to check.
  static Platform& Get();

  // The scripted parts, or nullptr when the part is of another kind.
  ScriptedClock* scriptedDeviceClock() const;
  ScriptedClock* scriptedSecureClock() const;
  ScriptedDevice* scriptedDevice() const;
  ScriptedWebRequest* scriptedWeb() const;
  ScriptedAdNetwork* scriptedAds() const;
  ScriptedAnalytics* scriptedAnalytics() const;
  ScriptedRemoteConfig* scriptedRemoteConfig() const;
  ScriptedShare* scriptedShare() const;
  ScriptedNotifications* scriptedNotifications() const;
  StandInVolume* standInVolume() const;
  // Sets both scripted clocks (the play-script `clock` command).
  void SetClocks(DateTime localTime);
};

}  // namespace eng
