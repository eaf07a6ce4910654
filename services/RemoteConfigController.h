#pragma once
// Typed reads of the remote settings with a per-call default, over the platform's remote-config
// service. The defaults are registered and the first fetch started by the analytics facade once
// the analytics service is usable; before that every read answers the caller's default.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/RemoteConfig.h"

struct RemoteConfigController {
  // The defaults were registered (in the current world).
  static bool isInit();

  static void RemoteConfigInit(const std::vector<eng::ConfigDefault>& defaults);
  // Fetches with a cache expiration of 6 hours, then FetchComplete.
  static void FetchData();
  static void FetchComplete(eng::FetchTaskResult task);

  // The caller's default when the key is unknown or its text does not parse.
  static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
  static bool GetBoolConfig(const std::string& key, bool defaultValue);
  static int GetIntConfig(const std::string& key, int defaultValue);
  static float GetFloatConfig(const std::string& key, float defaultValue);
  // The raw value; unknown keys read as an empty text of source Static.
  static eng::ConfigValue GetConfig(const std::string& key);
  // By the last fetch: success gives the value, failure or pending calls onError, no fetch yet
  // does nothing.
  static void GetConfigLive(const std::string& key, std::function<void(eng::ConfigValue)> onSuccess,
                            std::function<void()> onError);
};
