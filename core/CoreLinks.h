#pragma once
// Where the game core reaches pieces owned by other rooms. Kept in one place so each can be
// switched to its real owner without touching the callers.
#include <cstdint>

#include "engine/platform/DateTime.h"

namespace corelinks {

// Remote settings with the caller's default when the service does not know the key or its value
// does not parse.
int RemoteInt(const char* key, int defaultValue);
float RemoteFloat(const char* key, float defaultValue);

// The tamper-resistant clock's local now, and the device's UTC offset in force now.
eng::DateTime SecureNow();
int64_t LocalUtcOffsetSeconds();

}  // namespace corelinks
