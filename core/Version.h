#pragma once

namespace game {
// The version this build reports (update check, first launch of a new version).
extern const char* const kGameVersion;
}  // namespace game
