#pragma once
// The world's mixer: groups with volumes (Master over Music and Sound), every playing source
// summed into one mono stream. Mix() is what the sound device pulls; without a device the mixer
// still moves its voices on with the world's unscaled time, so what plays and ends does not
// depend on having a sound card.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/World.h"

namespace eng {

enum class MixerGroup : uint8_t { Master, Music, Sound };
// "Master", "Music", "Sound"; false for anything else.
bool ParseMixerGroup(std::string_view name, MixerGroup& out);
const char* ToString(MixerGroup group);

// What a source shares with the mixing thread; touched only under the mixer's mutex.
struct VoiceState {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  MixerGroup group = MixerGroup::Sound;

  bool playing = false;  // playing or waiting out its delay; false once a non-looping clip ends
  bool paused = false;
  double position = 0;      // in clip frames, fractional with pitch
  int64_t delayFrames = 0;  // output frames before the main voice starts

  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double position;
    float volume;
  };
  std::vector<OneShot> oneShots;
};

class AudioMixer : public WorldSystem {
 public:
  static constexpr int kSampleRate = AudioClip::kSampleRate;
  static constexpr float kSilentDb = -80;

  explicit AudioMixer(World& world);
  ~AudioMixer() override;

  // Group volume in decibels (0 = as is, at or below -80 = silent, at most +20).
  void SetGroupVolumeDb(MixerGroup group, float db);
  float GroupVolumeDb(MixerGroup group) const;
  // The same as a linear gain (1 = as is, 0 = silent).
  void SetGroupVolumeLinear(MixerGroup group, float gain);
  // Gain a voice of the group gets, Master included.
  float EffectiveGain(MixerGroup group) const;
  // Exposed parameters "MasterVolume", "MusicVolume", "SoundVolume", in decibels. False (and a
  // warning) for an unknown name.
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db) const;

  // Writes `frames` mono samples into out (overwriting), clamped to [-1, 1], and moves every
  // voice on. Called from the sound device's thread or directly by tests.
  void Mix(float* out, int frames);
  // Moves voices on without producing sound.
  void Skip(int frames);

  // Opens the system's sound output. Without one it says so once in the log and stays silent.
  bool OpenDevice();
  void CloseDevice();
  bool hasDevice() const { return device_ != 0; }

  // Sources register the state they share with the mixing thread.
  void AddVoice(const std::shared_ptr<VoiceState>& voice);
  void RemoveVoice(const VoiceState* voice);
  size_t voiceCount() const;
  std::mutex& mutex() const { return mutex_; }

  void OnPhase(Phase phase) override;

 private:
  void Render(float* out, int frames);  // under the lock; out may be null to skip
  static float DbToGain(float db);
  World& world_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<VoiceState>> voices_;
  float groupDb_[3] = {0, 0, 0};
  double pendingFrames_ = 0;  // fractions of a frame left over between silent frames
  uint32_t device_ = 0;
};

}  // namespace eng
