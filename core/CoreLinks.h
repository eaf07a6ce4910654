#pragma once
// Where the game core reaches pieces owned by other rooms. Kept in one place so each can be
// switched to its real owner without touching the callers.
#include <cstdint>

#include "engine/platform/DateTime.h"

namespace corelinks {

// Remote settings through RemoteConfigController: the caller's default before the remote
// configuration has started, when the key is unknown, or when its value does not parse.
int RemoteInt(const char* key, int defaultValue);
float RemoteFloat(const char* key, float defaultValue);

// The tamper-resistant clock's local now, and the device's UTC offset in force now.
eng::DateTime SecureNow();
int64_t LocalUtcOffsetSeconds();

}  // namespace corelinks
