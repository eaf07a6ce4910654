#include "services/AndroidNativeVolumeService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Volume.h"

eng::IDeviceVolume& AndroidNativeVolumeService::deviceAudio() {
  static bool reported = false;
  eng::IDeviceVolume* audioManager = eng::Platform::Get().volume.get();
  if (!reported) {
    reported = true;
    eng::Debug::Log(audioManager
                        ? "[AndroidNativeVolumeService] Android Audio Manager successfully set up"
                        : "[AndroidNativeVolumeService] Could not read Audio Manager");
  }
  // Chosen anew on each call, while the log line is written once per process.
  if (audioManager) return *audioManager;
  static eng::StandInVolume fallback;
  return fallback;
}

int AndroidNativeVolumeService::GetDeviceMaxVolume() { return deviceAudio().MaxVolume(); }

float AndroidNativeVolumeService::GetSystemVolume() {
  const int max = GetDeviceMaxVolume();
  if (max <= 0) return 0;
  return static_cast<float>(deviceAudio().Volume()) / static_cast<float>(max);
}

void AndroidNativeVolumeService::SetSystemVolume(float volumeValue) {
  const float share = std::clamp(volumeValue, 0.0f, 1.0f);
  // The cast drops the fraction: with 15 steps, 0.5 gives 7.5 and sets step 7, which
  // GetSystemVolume then reads back as about 0.47.
  const int index = static_cast<int>(static_cast<float>(GetDeviceMaxVolume()) * share);
  deviceAudio().SetVolume(index, FLAGSHOWUI != 0);
}
