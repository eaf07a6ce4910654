#include "core/CoreLinks.h"

#include "engine/platform/Platform.h"

namespace corelinks {
// The remote service answers registered defaults and fetched values only once the remote
// configuration has started, so before that these give the caller's default.
int RemoteInt(const char* key, int defaultValue) {
  eng::Platform* p = eng::Platform::Current();
  if (!p || !p->remoteConfig) return defaultValue;
  return p->remoteConfig->GetInt(key).Or(defaultValue);
}

float RemoteFloat(const char* key, float defaultValue) {
  eng::Platform* p = eng::Platform::Current();
  if (!p || !p->remoteConfig) return defaultValue;
  return p->remoteConfig->GetFloat(key).Or(defaultValue);
}

eng::DateTime SecureNow() { return eng::Platform::Get().secureClock->Now(); }

int64_t LocalUtcOffsetSeconds() { return eng::Platform::Get().deviceClock->UtcOffsetSeconds(); }

}  // namespace corelinks
