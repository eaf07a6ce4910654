#pragma once
// The device's music volume for the levels that play with it (153): read as a fraction of full,
// set as one. It goes through the platform's music stream, which every platform has (the
// desktop and play scripts have a stand-in), so callers never check for a missing service.
namespace eng {
class IDeviceVolume;
}

class AndroidNativeVolumeService {
 public:
  // The music stream the phone's volume keys move; the platform interface has only this one.
  static inline int STREAMMUSIC = 3;
  // Show the platform's volume panel when the level changes the volume.
  static inline int FLAGSHOWUI = 1;

  // The platform's music stream. The first use logs that it was set up; a platform that has
  // none gets a stand-in in memory, and that is logged too.
  static eng::IDeviceVolume& deviceAudio();
  static int GetDeviceMaxVolume();
  // 0 for silent, 1 for full; 0 as well on a device whose stream has no steps.
  static float GetSystemVolume();
  // `volumeValue` is the share of full (1 = full), clamped to 0..1; the step is its whole part
  // of the maximum.
  static void SetSystemVolume(float volumeValue);
};
