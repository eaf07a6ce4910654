#pragma once
// Where the game core reaches pieces owned by other rooms. Kept in one place so each can be
// switched to its real owner without touching the callers.
#include <string>

namespace corelinks {

// Root of the resources the game loads by path (Levels/, UI/, Config/).
std::string ResourcesDir();
void SetResourcesDir(std::string dir);

}  // namespace corelinks
