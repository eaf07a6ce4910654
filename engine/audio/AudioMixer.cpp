/*
 * Sums the registered voices into one mono float stream. With a device open, SDL's audio thread
 * pulls blocks through Mix; without one, OnPhase turns the world's unscaled time into frames and
 * calls Skip. Both end in Render, so delays, loops and endings advance by the same steps with or
 * without sound. mutex_ guards the group volumes, the voice list and the states it points to, and
 * Render expects its caller to hold it.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr float kMaxDb = 20;

struct Param {
  const char* name;
  MixerGroup group;
};
constexpr Param kParams[] = {{"MasterVolume", MixerGroup::Master},
                             {"MusicVolume", MixerGroup::Music},
                             {"SoundVolume", MixerGroup::Sound}};

void SdlCallback(void* user, Uint8* stream, int len) {
  static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                      len / static_cast<int>(sizeof(float)));
}

// Linear interpolation of a clip at a fractional frame.
float Sample(const AudioClip& clip, double pos, bool loop) {
  const auto& s = clip.samples();
  const size_t n = s.size();
  const auto i = static_cast<size_t>(pos);
  if (i >= n) return 0;
  const float frac = static_cast<float>(pos - static_cast<double>(i));
  // After the last frame a loop blends towards frame 0, while a clip played once holds its last
  // value. Position 2.25 between samples 0.4 and 0.8 gives 0.5.
  const size_t j = i + 1 < n ? i + 1 : (loop ? 0 : i);
  return s[i] + (s[j] - s[i]) * frac;
}
}  // namespace

// Leaves out untouched on failure, which lets AudioSource::Awake keep its default group.
bool ParseMixerGroup(std::string_view name, MixerGroup& out) {
  for (MixerGroup g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sound})
    if (name == ToString(g)) {
      out = g;
      return true;
    }
  return false;
}

const char* ToString(MixerGroup group) {
  switch (group) {
    case MixerGroup::Master:
      return "Master";
    case MixerGroup::Music:
      return "Music";
    case MixerGroup::Sound:
      return "Sound";
  }
  return "Master";
}

AudioMixer::AudioMixer(World& world) : world_(world) { world_.AddSystem(Phase::EndOfFrame, this); }

AudioMixer::~AudioMixer() {
  // The callback holds a raw pointer to this mixer, so the device must be closed before the
  // members it reads are destroyed.
  CloseDevice();
  world_.RemoveSystem(this);
}

float AudioMixer::DbToGain(float db) {
  if (!(db > kSilentDb)) return 0;  // NaN counts as silent too
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

void AudioMixer::SetGroupVolumeDb(MixerGroup group, float db) {
  if (std::isnan(db)) db = kSilentDb;
  std::lock_guard<std::mutex> lock(mutex_);
  groupDb_[static_cast<int>(group)] = std::clamp(db, kSilentDb, kMaxDb);
}

float AudioMixer::GroupVolumeDb(MixerGroup group) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return groupDb_[static_cast<int>(group)];
}

void AudioMixer::SetGroupVolumeLinear(MixerGroup group, float gain) {
  // A gain of 0.5 is stored as about -6 dB. Zero, negative and NaN gains fail the test and become
  // silent, which keeps log10 away from them.
  SetGroupVolumeDb(group, gain > 0 ? 20.0f * std::log10(gain) : kSilentDb);
}

float AudioMixer::EffectiveGain(MixerGroup group) const {
  std::lock_guard<std::mutex> lock(mutex_);
  float g = DbToGain(groupDb_[static_cast<int>(MixerGroup::Master)]);
  if (group != MixerGroup::Master) g *= DbToGain(groupDb_[static_cast<int>(group)]);
  return g;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  for (const Param& p : kParams)
    if (parameter == p.name) {
      SetGroupVolumeDb(p.group, db);
      return true;
    }
  Debug::LogWarning("Audio: the mixer has no parameter \"" + std::string(parameter) + "\"");
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  for (const Param& p : kParams)
    if (parameter == p.name) {
      db = GroupVolumeDb(p.group);
      return true;
    }
  return false;
}

void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Render(out, frames);
}

void AudioMixer::Skip(int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Render(nullptr, frames);
}

void AudioMixer::Render(float* out, int frames) {
  if (out) std::fill(out, out + frames, 0.0f);
  // Read directly because EffectiveGain would lock mutex_ again, and std::mutex is not recursive.
  const float master = DbToGain(groupDb_[0]);
  for (auto& vp : voices_) {
    VoiceState& v = *vp;
    const float gain =
        master *
        (v.group == MixerGroup::Master ? 1 : DbToGain(groupDb_[static_cast<int>(v.group)]));
    // Zero or negative pitch becomes 0.01, so the position still moves forward and clips reach
    // their end.
    const float pitch = std::clamp(v.pitch, 0.01f, 8.0f);

    // Main voice.
    if (v.playing && !v.paused && v.clip && v.clip->frames() > 0) {
      const AudioClip& c = *v.clip;
      // Clip frames per output frame: a 22050 Hz clip at pitch 1 moves 0.5 a step.
      const double step = pitch * static_cast<double>(c.sampleRate()) / kSampleRate;
      const double len = static_cast<double>(c.frames());
      const float g = v.mute ? 0 : gain * v.volume;
      for (int i = 0; i < frames && v.playing; ++i) {
        // The delay counts output frames, so pitch does not change it. A delay of 100 starts the
        // clip at index 100 of this block.
        if (v.delayFrames > 0) {
          --v.delayFrames;
          continue;
        }
        if (out && g != 0) out[i] += g * Sample(c, v.position, v.loop);
        v.position += step;
        if (v.position >= len) {
          if (v.loop) {
            // Keeps the overshoot so the loop stays in time: in a 100-frame clip, 99.5 plus a step
            // of 1.5 wraps to 1, not 0.
            v.position = std::fmod(v.position, len);
          } else {
            v.playing = false;
            v.position = 0;
          }
        }
      }
    } else if (v.playing && !v.clip) {
      // Without a clip nothing here would end the voice, and isPlaying would stay true.
      v.playing = false;
    }

    // One-shots play over the main voice and end with their clip.
    if (!v.paused)
      for (auto& o : v.oneShots) {
        const AudioClip& c = *o.clip;
        const double step = pitch * static_cast<double>(c.sampleRate()) / kSampleRate;
        const double len = static_cast<double>(c.frames());
        const float g = v.mute ? 0 : gain * v.volume * o.volume;
        for (int i = 0; i < frames && o.position < len; ++i) {
          if (out && g != 0) out[i] += g * Sample(c, o.position, false);
          o.position += step;
        }
      }
    std::erase_if(v.oneShots,
                  [](const VoiceState::OneShot& o) { return o.position >= o.clip->frames(); });
  }
  if (out)
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::OpenDevice() {
  if (device_) return true;
  static std::atomic<bool> reported{false};
  auto silent = [](const char* why) {
    if (!reported.exchange(true))
      Debug::LogWarning(std::string("Audio: no sound device, running silent (") + why + ")");
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    silent(SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = SdlCallback;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware wants.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    silent(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused, so no callback runs until the unpause below; from here OnPhase
  // stops moving the voices.
  device_ = id;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void AudioMixer::CloseDevice() {
  if (!device_) return;
  // mutex_ must not be held here: the callback being waited for may itself be waiting for it in
  // Mix.
  SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::AddVoice(const std::shared_ptr<VoiceState>& voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A voice listed twice would be rendered twice, louder and at double speed.
  if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) voices_.push_back(voice);
}

void AudioMixer::RemoveVoice(const VoiceState* voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Render runs under the same lock, so once this returns the mixer no longer touches the state.
  std::erase_if(voices_, [voice](const auto& v) { return v.get() == voice; });
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

void AudioMixer::OnPhase(Phase) {
  if (device_) return;  // the device's callback moves the voices
  pendingFrames_ += static_cast<double>(world_.time().unscaledDeltaTime) * kSampleRate;
  const auto whole = static_cast<int>(pendingFrames_);
  // At 144 updates a second each brings 306.25 frames: 306 are skipped now and the 0.25 carries
  // over, so every fourth update moves 307 and the clips do not drift.
  pendingFrames_ -= whole;
  Skip(whole);
}

}  // namespace eng
