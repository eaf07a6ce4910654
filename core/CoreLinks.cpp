/*
 * Forwards each call straight to its owner, the remote configuration or the platform's clocks, and
 * keeps no copy. The time comes from the secure clock, the offset from the device's.
 */
#include "core/CoreLinks.h"

#include "engine/platform/Platform.h"
#include "services/RemoteConfigController.h"

namespace corelinks {

int RemoteInt(const char* key, int defaultValue) {
  return RemoteConfigController::GetIntConfig(key, defaultValue);
}

float RemoteFloat(const char* key, float defaultValue) {
  return RemoteConfigController::GetFloatConfig(key, defaultValue);
}

eng::DateTime SecureNow() { return eng::Platform::Get().secureClock->Now(); }

int64_t LocalUtcOffsetSeconds() { return eng::Platform::Get().deviceClock->UtcOffsetSeconds(); }

}  // namespace corelinks
