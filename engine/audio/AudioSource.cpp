/*
 * Drives one mixer voice from the game's side. Template settings land in plain fields, Awake
 * copies them into the shared VoiceState and registers it with the world's mixer, and later calls
 * change that state through Locked, while the mixer moves the position and clears playing when a
 * clip ends. Setters other than SetClip also write the plain field, because Awake would otherwise
 * overwrite a value set before it runs.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace eng {

QV_REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource() : state_(std::make_shared<VoiceState>()) {}

AudioSource::~AudioSource() {
  if (mixer_) mixer_->RemoveVoice(state_.get());
}

void AudioSource::Describe(Fields& f) {
  f.Field("clip", clipName_);
  f.Field("volume", volumeField_);
  f.Field("pitch", pitchField_);
  f.Field("loop", loopField_);
  f.Field("mute", muteField_);
  f.Field("playOnAwake", playOnAwake);
  f.Field("group", groupName_);
}

void AudioSource::Awake() {
  // Whatever a template wrote goes into the shared state before the mixer can see it.
  if (!clipName_.empty()) state_->clip = AudioClip::Named(clipName_);
  MixerGroup g = MixerGroup::Sound;
  if (!ParseMixerGroup(groupName_, g))
    Debug::LogWarning("AudioSource on " + gameObject()->Path() + ": unknown mixer group \"" +
                      groupName_ + "\", expected Master, Music or Sound");
  state_->group = g;
  state_->volume = std::clamp(volumeField_, 0.0f, 1.0f);
  state_->pitch = pitchField_;
  state_->loop = loopField_;
  state_->mute = muteField_;
  mixer_ = &world().Get<AudioMixer>();
  // From here the mixing thread may read the state, so direct access must give way to Locked.
  mixer_->AddVoice(state_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip()) Play();
}

// Unlike Stop, this also drops the one-shots. A leftover delayFrames has no effect, as PlayDelayed
// sets it anew.
void AudioSource::OnDisable() {
  Locked([](VoiceState& s) {
    s.playing = false;
    s.paused = false;
    s.position = 0;
    s.oneShots.clear();
  });
}

void AudioSource::OnDestroy() {
  if (mixer_) mixer_->RemoveVoice(state_.get());
  mixer_ = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  Locked([&](VoiceState& s) {
    // A new clip stops the old one, as a changed tape would.
    if (s.clip != clip) {
      s.playing = false;
      s.position = 0;
    }
    // A clip set before Awake survives it when clipName_ is empty; otherwise Awake looks up that
    // name instead.
    s.clip = std::move(clip);
  });
}

std::shared_ptr<const AudioClip> AudioSource::clip() const {
  return Locked([](VoiceState& s) { return s.clip; });
}

void AudioSource::SetVolume(float volume) {
  // std::clamp lets NaN through, and one NaN voice would spoil the whole sum in Render.
  const float v = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
  volumeField_ = v;
  Locked([v](VoiceState& s) { s.volume = v; });
}
float AudioSource::volume() const {
  return Locked([](VoiceState& s) { return s.volume; });
}

void AudioSource::SetPitch(float pitch) {
  pitchField_ = pitch;
  Locked([pitch](VoiceState& s) { s.pitch = pitch; });
}
float AudioSource::pitch() const {
  return Locked([](VoiceState& s) { return s.pitch; });
}

void AudioSource::SetLoop(bool loop) {
  loopField_ = loop;
  Locked([loop](VoiceState& s) { s.loop = loop; });
}
bool AudioSource::loop() const {
  return Locked([](VoiceState& s) { return s.loop; });
}

void AudioSource::SetMute(bool mute) {
  muteField_ = mute;
  Locked([mute](VoiceState& s) { s.mute = mute; });
}
bool AudioSource::mute() const {
  return Locked([](VoiceState& s) { return s.mute; });
}

void AudioSource::SetGroup(MixerGroup group) {
  groupName_ = ToString(group);
  Locked([group](VoiceState& s) { s.group = group; });
}
MixerGroup AudioSource::group() const {
  return Locked([](VoiceState& s) { return s.group; });
}

bool AudioSource::CanPlay(const char* what) const {
  // mixer_ is null before Awake and after OnDestroy, so starting a clip then is refused with a
  // warning.
  if (mixer_ && isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource: ") + what + " on the inactive object " +
                    (gameObject() ? gameObject()->Path() : std::string("(none)")) + " is ignored");
  return false;
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
  if (!CanPlay("Play")) return;
  // 0.5 seconds is 22050 output frames. Negative and NaN delays become 0, since std::max returns
  // its first argument when the comparison fails.
  const auto delay = static_cast<int64_t>(std::max(0.0f, seconds) * AudioMixer::kSampleRate);
  Locked([delay](VoiceState& s) {
    s.playing = s.clip != nullptr;
    s.paused = false;
    s.position = 0;
    s.delayFrames = delay;
  });
}

void AudioSource::Stop() {
  Locked([](VoiceState& s) {
    s.playing = false;
    // Render holds back one-shots while paused, so clearing the flag lets them play out.
    s.paused = false;
    s.position = 0;
    s.delayFrames = 0;
  });
}

void AudioSource::Pause() {
  // playing and position stay as they are, so UnPause resumes at the same frame; one-shots freeze
  // too.
  Locked([](VoiceState& s) { s.paused = true; });
}

void AudioSource::UnPause() {
  Locked([](VoiceState& s) { s.paused = false; });
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || clip->frames() == 0 || !CanPlay("PlayOneShot")) return;
  const float v = std::isnan(volumeScale) ? 0 : std::max(0.0f, volumeScale);
  Locked([&](VoiceState& s) { s.oneShots.push_back({std::move(clip), 0.0, v}); });
}

bool AudioSource::isPlaying() const {
  return Locked([](VoiceState& s) { return s.playing && !s.paused; });
}

float AudioSource::time() const {
  return Locked([](VoiceState& s) {
    // Place in the clip, not time heard: frame 44100 at 44100 Hz is 1 second, reached in half a
    // second at pitch 2.
    return s.clip ? static_cast<float>(s.position / s.clip->sampleRate()) : 0.0f;
  });
}

}  // namespace eng
