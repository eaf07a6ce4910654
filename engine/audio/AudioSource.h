#pragma once
// Plays clips on its object: one main voice (Play, Stop, Pause, looping) and any number of
// one-shots over it. Heard through its mixer group ("Music" or "Sound"); disabling the object
// stops it.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

class AudioSource : public Component {
  QV_COMPONENT(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;
  // Template settings: "clip" (a built-in clip name), "volume", "pitch", "loop", "mute",
  // "playOnAwake", "group".
  void Describe(Fields& f) override;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  void SetClip(std::string_view builtInName) { SetClip(AudioClip::Named(builtInName)); }
  std::shared_ptr<const AudioClip> clip() const;
  void SetVolume(float volume);  // clamped to [0, 1]
  float volume() const;
  void SetPitch(float pitch);
  float pitch() const;
  void SetLoop(bool loop);
  bool loop() const;
  void SetMute(bool mute);
  bool mute() const;
  void SetGroup(MixerGroup group);
  MixerGroup group() const;
  bool playOnAwake = false;

  // Starts the clip from the beginning (restarting it if it plays).
  void Play();
  void PlayDelayed(float seconds);
  void Stop();  // the main voice; one-shots play out
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays; volumeScale multiplies the source's volume.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const;  // the main voice is playing (or waiting out its delay) and not paused
  float time() const;      // seconds into the main clip

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Runs fn on the shared state, under the mixer's lock once registered.
  template <class Fn>
  auto Locked(Fn fn) const {
    if (mixer_) {
      std::lock_guard<std::mutex> lock(mixer_->mutex());
      return fn(*state_);
    }
    return fn(*state_);
  }
  bool CanPlay(const char* what) const;

  std::shared_ptr<VoiceState> state_;
  AudioMixer* mixer_ = nullptr;
  // Template-set values, applied at Awake.
  std::string clipName_;
  std::string groupName_ = "Sound";
  float volumeField_ = 1, pitchField_ = 1;
  bool loopField_ = false, muteField_ = false;
};

}  // namespace eng
