/*
 * Turns on the logger's quiet flag and never resets it.
 */
#include "tests/fuzz/FuzzTarget.h"

#include "engine/core/Log.h"

namespace qvfuzz {

void QuietLog() { eng::Debug::SetQuiet(true); }

}  // namespace qvfuzz
