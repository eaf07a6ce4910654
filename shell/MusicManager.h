#pragma once
// The game's audio service: background music, sound effects and reward sounds, and the stored
// on/off settings of music and sound. One per world.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

enum class SourceAudio { Music = 0, Effect = 1, Coin = 2 };

using AudioClipPtr = std::shared_ptr<const eng::AudioClip>;

class MusicManager : public eng::Component {
  QV_COMPONENT(MusicManager)
 public:
  static constexpr float MIN_VALUE = -80;
  static constexpr float MAX_VALUE = 0;
  static constexpr const char* MASTER_KEY = "MASTER_KEY";
  static constexpr const char* MUSIC_KEY = "MUSIC_KEY";
  static constexpr const char* SOUND_KEY = "SOUND_KEY";

  // The world's manager: the registered one, else one found in the scene, else a new one on its
  // own object, so callers never check for it.
  static MusicManager* Instance();

  eng::Ref<eng::AudioSource> effectSource;
  eng::Ref<eng::AudioSource> musicSource;
  eng::Ref<eng::AudioSource> coinSource;
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;
  float delayTime = 0.5f;
  std::string winMusicName = "win";  // built-in clips by name
  std::string bgMusicName = "music";
  AudioClipPtr winMusic;
  AudioClipPtr BGMusic;

  static float MasterVolume();
  static float MusicVolume();
  static float SoundVolume();
  void SetMasterVolume(float v);
  void SetMusicVolume(float v);
  void SetSoundVolume(float v);
  // The mixer level (decibels) of a stored setting.
  static float MixerLevel(float stored);

  void PlaySingle(const AudioClipPtr& clip, SourceAudio source = SourceAudio::Effect);
  void PlayOneShot(const AudioClipPtr& clip, SourceAudio source = SourceAudio::Effect);
  void RandomizeSfx(const std::vector<AudioClipPtr>& clips);
  void PlayMusic(const AudioClipPtr& clip);
  void RandomizeMusic(const std::vector<AudioClipPtr>& clips);
  void PauseMusic();
  void PauseBGMusic() { PauseMusic(); }
  void UnPauseMusic();
  void ResumeBGMusic() { UnPauseMusic(); }
  void StopMusic();
  bool IsMusicPlaying() const;
  void PlayWinSound() { PlaySingle(winMusic, SourceAudio::Effect); }
  void PlayBGMusic() { PlaySingle(BGMusic, SourceAudio::Music); }
  const AudioClipPtr& currentMusic() const { return _currentMusic; }

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Claim();
  void EnsureSources();
  void ApplyMixer();
  AudioClipPtr _currentMusic;
  bool claimed_ = false;
};

// Starts a music track when its object starts.
class PlayMusic : public eng::Component {
  QV_COMPONENT(PlayMusic)
 public:
  std::string musicClip;
  void Describe(eng::Fields& f) override { f.Field("musicClip", musicClip); }

 protected:
  void Start() override;
};

// Plays a sound each time its object becomes active.
class PlayOnAwake : public eng::Component {
  QV_COMPONENT(PlayOnAwake)
 public:
  std::string audioClip = "click";
  void Describe(eng::Fields& f) override { f.Field("audioClip", audioClip); }

 protected:
  void OnEnable() override;
};

// A click sound on its object's button (and toggle), and the click logged for analytics.
class PlaySoundOnClick : public eng::Component {
  QV_COMPONENT(PlaySoundOnClick)
 public:
  int actionClick = 0;  // the ActionClick label of the control
  std::string sound = "click";
  bool isEnableSoundToggle = true;

  void PlaySound();
  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
};
