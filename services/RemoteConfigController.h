#pragma once
// Typed reads of the remote settings with a per-call default, over the platform's remote-config
// service. The defaults are registered and the first fetch started by the analytics facade once
// the analytics service is usable; before that every read answers the caller's default.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/platform/RemoteConfig.h"

struct RemoteConfigController {
  // The defaults were registered (in the current world).
  static bool isInit();

  static void RemoteConfigInit(const std::vector<eng::ConfigDefault>& defaults);
  // Fetches with a cache expiration of 6 hours, then FetchComplete.
  static void FetchData();
  static void FetchComplete(eng::FetchTaskResult task);

  static constexpr double kCacheExpirationSeconds = 6 * 60 * 60;

  // The caller's default before the defaults are registered, when the key is unknown, or when
  // its text does not parse (integers in decimal, floats with a point as decimal separator).
  static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
  static bool GetBoolConfig(const std::string& key, bool defaultValue);
  static int GetIntConfig(const std::string& key, int defaultValue);
  static float GetFloatConfig(const std::string& key, float defaultValue);
  // The raw value; unknown keys read as an empty text of source Static.
  static eng::ConfigValue GetConfig(const std::string& key);
  // A record of type T (read with nlohmann's from_json) from the key's JSON text. False, and
  // `result` empty, when the key is unknown, its text empty, or the text not a T (logged).
  template <class T>
  static bool GetJsonConfig(const std::string& key, std::optional<T>& result);
  // By the last fetch: success gives the value, failure or pending calls onError, no fetch yet
  // does nothing.
  static void GetConfigLive(const std::string& key, std::function<void(eng::ConfigValue)> onSuccess,
                            std::function<void()> onError);

 private:
  static void LogJsonError(const char* mangledType, const std::string& key,
                           const std::string& message);
};

template <class T>
bool RemoteConfigController::GetJsonConfig(const std::string& key, std::optional<T>& result) {
  result.reset();
  if (!isInit()) return false;
  const eng::ConfigValue value = GetConfig(key);
  if (!value.known() || value.text.empty()) return false;
  try {
    result = nlohmann::json::parse(value.text).get<T>();
    return true;
  } catch (const std::exception& e) {
    result.reset();
    LogJsonError(typeid(T).name(), key, e.what());
    return false;
  }
}
