/*
 * Defines the version text once for all users of the header.
 */
#include "core/Version.h"

namespace game {
const char* const kGameVersion = "1.0.0";
}
