#pragma once
// The phone's music volume: the stream its volume keys move, in whole steps from 0 to the
// device's maximum. Game code reaches it as Platform::Get().volume.
#include <string>

namespace eng {

class IDeviceVolume {
 public:
  virtual ~IDeviceVolume() = default;
  // Steps of the music stream; 0 on a device that reports none.
  virtual int MaxVolume() = 0;
  virtual int Volume() = 0;
  // Clamped to 0..MaxVolume(); `showUi` asks the platform to show its volume panel.
  virtual void SetVolume(int index, bool showUi) = 0;
};

// The desktop and play scripts: a music stream kept in memory, moved by the window's volume
// keys (PageUp, PageDown) and the play-script `device-volume` command.
class StandInVolume : public IDeviceVolume {
 public:
  static constexpr int kSteps = 15;  // a common phone's music stream
  static constexpr int kStart = 10;

  explicit StandInVolume(int max = kSteps, int volume = kStart);
  int MaxVolume() override { return max_; }
  int Volume() override { return volume_; }
  void SetVolume(int index, bool showUi) override;

  // The volume keys: steps up (> 0) or down, showing the panel as a phone does.
  void Press(int steps) { SetVolume(volume_ + steps, true); }
  // A device with another number of steps (negative counts as 0); the volume stays within it.
  void SetMax(int max);
  // Times the volume panel was asked for.
  int panelsShown() const { return panelsShown_; }
  // The panel as a log line ("Music volume 7/15") each time it is shown.
  bool echoToLog = false;

 private:
  int max_;
  int volume_;
  int panelsShown_ = 0;
};

}  // namespace eng
