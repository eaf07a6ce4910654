/*
 * Reads typed settings from the platform's remote-config service and falls back to the caller's
 * default. RemoteConfigInit registers the defaults and sets a flag kept per world; the typed
 * getters use the service only after that. FetchData starts a fetch, FetchComplete judges it by
 * the service's own status and activates the values on success. The service is looked up on each
 * use, so a missing one leads to defaults or to no action.
 */
#include "services/RemoteConfigController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

using eng::Debug;

namespace {

struct RemoteConfigState {
  RemoteConfigState() = default;
  explicit RemoteConfigState(eng::World&) {}
  bool isInit = false;
};

// Each world has its own flag, so the defaults have to be registered again after a change of
// world. Without a current world a static fallback is shared.
RemoteConfigState& State() {
  if (eng::World* w = eng::World::Current()) return w->Get<RemoteConfigState>();
  static RemoteConfigState fallback;
  return fallback;
}

eng::IRemoteConfig* Service() {
  eng::Platform* p = eng::Platform::Current();
  return p ? p->remoteConfig.get() : nullptr;
}

// The service once the defaults are registered; before that reads give the call default.
eng::IRemoteConfig* ReadyService() { return State().isInit ? Service() : nullptr; }

}  // namespace

bool RemoteConfigController::isInit() { return State().isInit; }

void RemoteConfigController::RemoteConfigInit(const std::vector<eng::ConfigDefault>& defaults) {
  RemoteConfigState& state = State();
  // Prints the flag as it was before this call, so the first run in a world logs "False".
  Debug::Log(std::string("RemoteConfig configured and ready isInit:") +
             (state.isInit ? "True" : "False"));
  if (state.isInit) return;
  // Set even when there is no service. A second call in the same world returns above, and its
  // defaults are ignored.
  state.isInit = true;
  if (eng::IRemoteConfig* s = Service()) s->SetDefaults(defaults, nullptr);
  Debug::Log("RemoteConfig configured and ready!");
}

void RemoteConfigController::FetchData() {
  Debug::Log("Fetching data...");
  eng::IRemoteConfig* s = Service();
  if (!s) return;
  // The 6 hours are passed as 21600 seconds.
  s->Fetch(kCacheExpirationSeconds, [](eng::FetchTaskResult task) { FetchComplete(task); });
}

// The task result is only logged. What happens next depends on the status in Info(), so values are
// activated only when the service itself reports a successful fetch.
void RemoteConfigController::FetchComplete(eng::FetchTaskResult task) {
  if (task == eng::FetchTaskResult::Canceled)
    Debug::Log("Fetch canceled.");
  else if (task == eng::FetchTaskResult::Faulted)
    Debug::Log("Fetch encountered an error.");
  else
    Debug::Log("Fetch completed successfully!");
  eng::IRemoteConfig* s = Service();
  if (!s) return;
  const eng::FetchInfo info = s->Info();
  switch (info.status) {
    case eng::LastFetchStatus::Success:
      s->Activate([](bool) {
        // Looked up again because activation may finish after the service seen above has gone.
        eng::IRemoteConfig* service = Service();
        if (!service) return;
        Debug::Log("Remote data loaded and ready (last fetch time " +
                   service->Info().fetchTime.ToString() + ").");
      });
      break;
    case eng::LastFetchStatus::Failure:
      if (info.reason == eng::FetchFailureReason::Throttled)
        Debug::Log("Fetch throttled until " + info.throttledEndTime.ToString());
      else if (info.reason == eng::FetchFailureReason::Error)
        Debug::Log("Fetch failed for unknown reason");
      // Reasons other than Throttled and Error end here without a log line.
      break;
    case eng::LastFetchStatus::Pending:
      Debug::Log("Latest Fetch call still pending.");
      break;
    case eng::LastFetchStatus::NoFetchYet:
      break;
  }
}

// The default applies at two levels: here when the service is missing or the defaults are not
// registered yet, and in Or when the service's answer holds no usable value. The bool, int and
// float getters follow the same pattern.
std::string RemoteConfigController::GetStringConfig(const std::string& key,
                                                    const std::string& defaultValue) {
  eng::IRemoteConfig* s = ReadyService();
  return s ? s->GetString(key).Or(defaultValue) : defaultValue;
}

bool RemoteConfigController::GetBoolConfig(const std::string& key, bool defaultValue) {
  eng::IRemoteConfig* s = ReadyService();
  return s ? s->GetBool(key).Or(defaultValue) : defaultValue;
}

int RemoteConfigController::GetIntConfig(const std::string& key, int defaultValue) {
  eng::IRemoteConfig* s = ReadyService();
  return s ? s->GetInt(key).Or(defaultValue) : defaultValue;
}

float RemoteConfigController::GetFloatConfig(const std::string& key, float defaultValue) {
  eng::IRemoteConfig* s = ReadyService();
  return s ? s->GetFloat(key).Or(defaultValue) : defaultValue;
}

// Uses Service and not ReadyService, so it can answer before the defaults are registered;
// GetJsonConfig therefore tests isInit itself.
eng::ConfigValue RemoteConfigController::GetConfig(const std::string& key) {
  eng::IRemoteConfig* s = Service();
  return s ? s->GetValue(key) : eng::ConfigValue{};
}

// Starts no fetch: it looks at the last one and calls back before returning. With no service, or
// before the first fetch, neither callback runs, so a caller must not wait for one.
void RemoteConfigController::GetConfigLive(const std::string& key,
                                           std::function<void(eng::ConfigValue)> onSuccess,
                                           std::function<void()> onError) {
  eng::IRemoteConfig* s = Service();
  if (!s) return;
  switch (s->Info().status) {
    case eng::LastFetchStatus::Success:
      if (onSuccess) onSuccess(s->GetValue(key));
      break;
    case eng::LastFetchStatus::Failure:
    case eng::LastFetchStatus::Pending:
      if (onError) onError();
      break;
    case eng::LastFetchStatus::NoFetchYet:
      break;
  }
}

void RemoteConfigController::LogJsonError(const char* mangledType, const std::string& key,
                                          const std::string& message) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter. With a nonzero
  // status the mangled name is logged instead; a success turns "3Foo" into "Foo".
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(mangledType, nullptr, nullptr, &status), std::free);
  Debug::LogError("GetJsonConfig " + std::string(status == 0 && name ? name.get() : mangledType) +
                  " , key " + key + ", exception: " + message);
}
