/*
 * Keeps a music volume in memory, held between 0 and an adjustable maximum.
 */
#include "engine/platform/Volume.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

StandInVolume::StandInVolume(int max, int volume) : max_(std::max(0, max)), volume_(0) {
  volume_ = std::clamp(volume, 0, max_);
}

void StandInVolume::SetVolume(int index, bool showUi) {
  volume_ = std::clamp(index, 0, max_);
  if (!showUi) return;
  ++panelsShown_;
  if (echoToLog) Debug::Log("Music volume " + std::to_string(volume_) + "/" + std::to_string(max_));
}

void StandInVolume::SetMax(int max) {
  // std::clamp is undefined when its upper bound is below the lower, so a negative maximum becomes
  // 0 first.
  max_ = std::max(0, max);
  volume_ = std::clamp(volume_, 0, max_);
}

}  // namespace eng
