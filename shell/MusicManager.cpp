/*
 * Plays music, effects and reward sounds through three audio sources and keeps the volume settings
 * in the preference store. One manager per world holds a singleton slot: Instance returns the
 * holder, claims one found in the scene or makes a new one, and Claim fills in the missing sources
 * and clips and sets the mixer. PlaySingle and PlayOneShot read the stored volumes at each call,
 * so a changed switch counts from the next sound on. The small components at the end turn a start,
 * an enable or a click into calls on the manager.
 */
#include "shell/MusicManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/AnalyticsController.h"

QV_REGISTER_COMPONENT(MusicManager);
QV_REGISTER_COMPONENT(PlayMusic);
QV_REGISTER_COMPONENT(PlayOnAwake);
QV_REGISTER_COMPONENT(PlaySoundOnClick);

MusicManager* MusicManager::Instance() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  MusicManager*& slot = w->Singleton<MusicManager>();
  if (slot) return slot;
  if (MusicManager* found = w->FindObjectOfType<MusicManager>(true)) {
    // Another component may ask for the manager before its Awake has run; claiming it here makes
    // its sources ready for that caller.
    found->Claim();
    return found;
  }
  // Scenes without audio (tests of one level) still get a working, silent-by-default service.
  eng::GameObject* go = w->CreateObject("MusicManager");
  MusicManager* made = go->AddComponent<MusicManager>();
  // If adding the component has already run Awake, this second claim returns at once on claimed_.
  made->Claim();
  return made;
}

void MusicManager::Describe(eng::Fields& f) {
  f.Field("effectSource", effectSource);
  f.Field("musicSource", musicSource);
  f.Field("coinSource", coinSource);
  f.Field("lowPitchRange", lowPitchRange);
  f.Field("highPitchRange", highPitchRange);
  f.Field("delayTime", delayTime);
  f.Field("winMusic", winMusicName);
  f.Field("BGMusic", bgMusicName);
}

// Takes the world's slot and does the one-time setup. A second call, or a call while another
// manager holds the slot, changes nothing. A clip that is already set wins over the one given by
// name.
void MusicManager::Claim() {
  if (claimed_) return;
  MusicManager*& slot = world().Singleton<MusicManager>();
  if (slot && slot != this) return;
  slot = this;
  claimed_ = true;
  EnsureSources();
  if (!winMusic && !winMusicName.empty()) winMusic = eng::AudioClip::Named(winMusicName);
  if (!BGMusic && !bgMusicName.empty()) BGMusic = eng::AudioClip::Named(bgMusicName);
  ApplyMixer();
}

void MusicManager::Awake() {
  MusicManager* first = world().Singleton<MusicManager>();
  if (first && first != this) {
    // The first manager keeps playing; a later one takes itself away.
    world().Destroy(gameObject());
    return;
  }
  Claim();
}

void MusicManager::OnDestroy() {
  MusicManager*& slot = world().Singleton<MusicManager>();
  // Only the holder empties the slot, so a duplicate that Awake sent away leaves the first manager
  // in place.
  if (slot == this) slot = nullptr;
}

// Creates only the sources that are not set yet; one that the scene supplies keeps its own group
// and loop setting.
void MusicManager::EnsureSources() {
  auto make = [this](eng::Ref<eng::AudioSource>& ref, const char* name, eng::MixerGroup group,
                     bool loop) {
    if (ref) return;
    eng::GameObject* child = world().CreateObject(name, gameObject());
    eng::AudioSource* src = child->AddComponent<eng::AudioSource>();
    src->SetGroup(group);
    src->SetLoop(loop);
    ref.Reset(src);
  };
  make(musicSource, "musicSource", eng::MixerGroup::Music, true);
  make(effectSource, "effectSource", eng::MixerGroup::Sound, false);
  // Reward sounds are not subject to the sound switch, so they sit outside the Sound group.
  make(coinSource, "coinSource", eng::MixerGroup::Master, false);
}

float MusicManager::MasterVolume() { return eng::PlayerPrefs::GetFloat(MASTER_KEY, 0); }
// Music and sound read as 1 when nothing is stored, so both count as on until a 0 is saved.
float MusicManager::MusicVolume() { return eng::PlayerPrefs::GetFloat(MUSIC_KEY, 1); }
float MusicManager::SoundVolume() { return eng::PlayerPrefs::GetFloat(SOUND_KEY, 1); }

// The switches store 0 or 1, which are not decibel levels: silence comes from the checks below
// and from pausing the music, so coin sounds and RandomizeSfx stay audible with sounds off. The
// mixer gets the stored value held inside its range [MIN_VALUE, MAX_VALUE], which leaves both
// switch positions at full level and would pass a real level (-20 dB) as it is.
float MusicManager::MixerLevel(float stored) { return std::clamp(stored, MIN_VALUE, MAX_VALUE); }

// In all three setters the mixer gets the clamped level while the store keeps the raw value,
// because the play methods compare the stored number with 0.
void MusicManager::SetMasterVolume(float v) {
  world().Get<eng::AudioMixer>().SetFloat("MasterVolume", MixerLevel(v));
  eng::PlayerPrefs::SetFloat(MASTER_KEY, v);
}

void MusicManager::SetMusicVolume(float v) {
  world().Get<eng::AudioMixer>().SetFloat("MusicVolume", MixerLevel(v));
  eng::PlayerPrefs::SetFloat(MUSIC_KEY, v);
}

void MusicManager::SetSoundVolume(float v) {
  world().Get<eng::AudioMixer>().SetFloat("SoundVolume", MixerLevel(v));
  eng::PlayerPrefs::SetFloat(SOUND_KEY, v);
}

void MusicManager::ApplyMixer() {
  eng::AudioMixer& mixer = world().Get<eng::AudioMixer>();
  mixer.SetFloat("MasterVolume", MixerLevel(MasterVolume()));
  mixer.SetFloat("MusicVolume", MixerLevel(MusicVolume()));
  mixer.SetFloat("SoundVolume", MixerLevel(SoundVolume()));
}

// Puts the clip on the source itself, replacing the one set there before. Coin sounds skip the
// volume check. A clip played here as music leaves _currentMusic as it was, so PlayMusic won't
// count it as the current track.
void MusicManager::PlaySingle(const AudioClipPtr& clip, SourceAudio source) {
  if (!clip) return;
  switch (source) {
    case SourceAudio::Coin:
      if (coinSource) coinSource->SetClip(clip), coinSource->Play();
      break;
    case SourceAudio::Effect:
      if (SoundVolume() != 0 && effectSource) effectSource->SetClip(clip), effectSource->Play();
      break;
    case SourceAudio::Music:
      if (MusicVolume() != 0 && musicSource) musicSource->SetClip(clip), musicSource->Play();
      break;
  }
}

// Effects and music are passed to the source without a SetClip, unlike in PlaySingle, so the music
// source keeps its track assigned. The coin case is the same in both methods.
void MusicManager::PlayOneShot(const AudioClipPtr& clip, SourceAudio source) {
  if (!clip) return;
  switch (source) {
    case SourceAudio::Coin:
      if (coinSource) coinSource->SetClip(clip), coinSource->Play();
      break;
    case SourceAudio::Effect:
      if (SoundVolume() != 0 && effectSource) effectSource->PlayOneShot(clip);
      break;
    case SourceAudio::Music:
      if (MusicVolume() != 0 && musicSource) musicSource->PlayOneShot(clip);
      break;
  }
}

void MusicManager::RandomizeSfx(const std::vector<AudioClipPtr>& clips) {
  if (clips.empty() || !effectSource) return;
  // Relies on the integer Range leaving out its upper bound: three clips need an index of 0, 1 or
  // 2.
  const AudioClipPtr& clip = clips[eng::Random::Range(0, static_cast<int>(clips.size()))];
  effectSource->SetPitch(eng::Random::Range(lowPitchRange, highPitchRange));
  effectSource->SetClip(clip);
  effectSource->Play();
}

void MusicManager::PlayMusic(const AudioClipPtr& clip) {
  // Asking for the current track again does nothing, so repeated requests don't restart it.
  // _currentMusic holds the last clip started here or in RandomizeMusic, and pausing or stopping
  // doesn't clear it.
  if (!clip || clip == _currentMusic || !musicSource) return;
  ApplyMixer();
  _currentMusic = clip;
  musicSource->Stop();
  musicSource->SetClip(clip);
  musicSource->PlayDelayed(delayTime);
}

void MusicManager::RandomizeMusic(const std::vector<AudioClipPtr>& clips) {
  if (clips.empty() || !musicSource) return;
  const AudioClipPtr& clip = clips[eng::Random::Range(0, static_cast<int>(clips.size()))];
  // There is a single draw: if it hits the current track, that track simply plays on.
  if (!clip || clip == _currentMusic) return;
  _currentMusic = clip;
  musicSource->Stop();
  musicSource->SetClip(clip);
  musicSource->PlayDelayed(delayTime);
}

void MusicManager::PauseMusic() {
  if (musicSource) musicSource->Pause();
}

void MusicManager::UnPauseMusic() {
  if (musicSource) musicSource->UnPause();
}

void MusicManager::StopMusic() {
  if (musicSource) musicSource->Stop();
}

bool MusicManager::IsMusicPlaying() const { return musicSource && musicSource->isPlaying(); }

// Going through Instance means that a world without a manager gets one here.
void PlayMusic::Start() {
  if (MusicManager* m = MusicManager::Instance()) m->PlayMusic(eng::AudioClip::Named(musicClip));
}

// Runs at each enable, so an object that is hidden and shown again plays its sound again.
void PlayOnAwake::OnEnable() {
  if (MusicManager* m = MusicManager::Instance())
    m->PlayOneShot(eng::AudioClip::Named(audioClip), SourceAudio::Effect);
}

void PlaySoundOnClick::Describe(eng::Fields& f) {
  f.Field("actionClick", actionClick);
  f.Field("sound", sound);
  f.Field("isEnableSoundToggle", isEnableSoundToggle);
}

void PlaySoundOnClick::Awake() {
  if (auto* button = gameObject()->GetComponent<eng::Button>())
    button->onClick.AddListener([this] { PlaySound(); });
  // The toggle's new value is ignored, so switching on and switching off sound the same.
  if (isEnableSoundToggle)
    if (auto* toggle = gameObject()->GetComponent<eng::Toggle>())
      toggle->onValueChanged.AddListener([this](bool) { PlaySound(); });
}

void PlaySoundOnClick::PlaySound() {
  if (MusicManager* m = MusicManager::Instance())
    m->PlayOneShot(eng::AudioClip::Named(sound), SourceAudio::Effect);
  // The click is logged even when effects are muted or there is no manager to play the sound.
  AnalyticsController::LogActionClick(static_cast<ActionClick>(actionClick));
}
