#pragma once
// Named clips played on tracks, standing in for skeletal animation: a clip is a list of keys
// that set the object's local position, rotation, scale, sprite and alpha over time. Tracks
// are applied in order each frame, so a higher track wins on the values it animates.
//
// In a template:
//   "ClipPlayer": {"startingAnimation": "idle", "startingLoop": true, "clips": [
//     {"name": "jump", "duration": 0.6, "keys": [
//       {"time": 0, "position": [0, 0, 0]}, {"time": 0.3, "position": [0, 80, 0]},
//       {"time": 0.6, "position": [0, 0, 0], "sprite": "emoji:🐸"}]}]}
// A key sets only what it names; values between keys are interpolated, sprites switch.
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

struct ClipKey {
  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
  float time = 0;
  Vec3 position{kUnset, kUnset, kUnset};  // local; an unset component is left alone
  float rotation = kUnset;                // local z, degrees
  Vec3 scale{kUnset, kUnset, kUnset};
  std::string sprite;  // empty: unchanged
  float alpha = kUnset;
  void Describe(Fields& f);
};

struct AnimationClip {
  std::string name;
  float duration = 0;  // 0: the time of the last key
  std::vector<ClipKey> keys;
  float length() const;
  void Describe(Fields& f);
};

class ClipPlayer : public Component {
  QV_COMPONENT(ClipPlayer)
 public:
  // Replaces a clip of the same name.
  void AddClip(AnimationClip clip);
  const AnimationClip* FindClip(std::string_view name) const;

  // Plays a clip now, dropping what the track played or had queued. False (and a logged
  // error) for an unknown clip.
  bool SetAnimation(int track, const std::string& name, bool loop);
  // Plays a clip after the track's current one finishes a pass, `delay` seconds later.
  bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  // Track 0, once: the show/hide clips of popups.
  bool Play(const std::string& name) { return SetAnimation(0, name, false); }
  // Stops a track; the pose it gave stays.
  void ClearTrack(int track);
  void ClearTracks();

  // The clip on the track (empty when none). A finished clip stays current until replaced.
  const std::string& currentClip(int track = 0) const;
  bool IsPlaying(int track = 0) const;  // a clip is on the track and has not finished
  float trackTime(int track = 0) const;

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Each time a clip finishes a pass (every loop of a looping one), with the clip's name.
  Event<const std::string&> onComplete;

  // Moves every track on by dt seconds (before the time scale). Update calls it.
  void Advance(float dt);
  void Describe(Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Entry {
    int clip = -1;
    bool loop = false;
    float time = 0;  // negative while a delay runs
    bool completed = false;
  };
  struct Track {
    std::optional<Entry> current;
    std::deque<Entry> queue;
  };
  int IndexOf(std::string_view name) const;
  int ClipOrReport(const std::string& name) const;
  Track* TrackAt(int track, bool create);
  void Apply(const AnimationClip& clip, float t);

  std::vector<AnimationClip> clips_;
  std::vector<Track> tracks_;
  std::string startingAnimation_;
  bool startingLoop_ = true;
  float timeScale_ = 1;
  bool unscaledTime_ = false;
};

}  // namespace eng
