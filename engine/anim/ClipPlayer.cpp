/*
 * Plays keyframe clips on numbered tracks and writes the sampled values to the object's transform
 * and graphics. SetAnimation and AddAnimation place entries on a track; Update passes the frame
 * time to Advance, which steps the tracks, loops or moves on to queued entries, and has Apply
 * write the pose. Within a frame tracks are applied in index order, so a higher track wins where
 * two set the same value. Entries name their clip by its index in clips_, so clips must not be
 * removed or reordered while tracks use them.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

constexpr int kMaxTracks = 32;

// One animated value at time t: held before the first key that sets it and after the last,
// interpolated between. False when no key sets it.
template <class Get>
bool Sample(const std::vector<ClipKey>& keys, float t, Get get, float& out) {
  const ClipKey* prev = nullptr;
  const ClipKey* next = nullptr;
  for (const ClipKey& k : keys) {
    // NaN marks a value this key does not set. The key is skipped for that value only, so the
    // neighbours may lie further away.
    if (std::isnan(get(k))) continue;
    // Of several keys at the same time the last one counts once t reaches it, which makes a jump
    // possible.
    if (k.time <= t) {
      prev = &k;
    } else {
      next = &k;
      break;
    }
  }
  if (!prev && !next) return false;
  if (!prev || !next) {
    out = get(prev ? *prev : *next);
    return true;
  }
  // Keys of 10 at 1 s and 20 at 3 s, with t = 1.5: span is 2, u is 0.25 and the result 12.5.
  float span = next->time - prev->time;
  float u = span > 0 ? (t - prev->time) / span : 1.0f;
  out = Lerp(get(*prev), get(*next), u);
  return true;
}

// Samples each axis by itself, so a key may set x alone. An axis that no key sets keeps the value
// the caller put in v.
void SampleVec(const std::vector<ClipKey>& keys, float t, Vec3 ClipKey::*member, Vec3& v) {
  Sample(
      keys, t, [member](const ClipKey& k) { return (k.*member).x; }, v.x);
  Sample(
      keys, t, [member](const ClipKey& k) { return (k.*member).y; }, v.y);
  Sample(
      keys, t, [member](const ClipKey& k) { return (k.*member).z; }, v.z);
}

}  // namespace

void ClipKey::Describe(Fields& f) {
  f.Field("time", time);
  f.Field("position", position);
  f.Field("rotation", rotation);
  f.Field("scale", scale);
  f.Field("sprite", sprite);
  f.Field("alpha", alpha);
}

float AnimationClip::length() const {
  // A set duration wins over the keys: with 2 s and a last key at 1.5 s the clip holds its final
  // pose for 0.5 s.
  if (duration > 0) return duration;
  float last = 0;
  for (const ClipKey& k : keys) last = std::max(last, k.time);
  return last;
}

void AnimationClip::Describe(Fields& f) {
  f.Field("name", name);
  f.Field("duration", duration);
  f.Records("keys", keys);
}

void ClipPlayer::Describe(Fields& f) {
  f.Records("clips", clips_);
  f.Field("startingAnimation", startingAnimation_);
  f.Field("startingLoop", startingLoop_);
  f.Field("timeScale", timeScale_);
  f.Field("unscaledTime", unscaledTime_);
  f.Method<std::string>("Play", [this](std::string name) { Play(name); });
  f.Method<int>("ClearTrack", [this](int track) { ClearTrack(track); });
  f.Event("onComplete", onComplete);
}

void ClipPlayer::Awake() {
  // Templates fill the clips directly; keys may come in any order.
  for (AnimationClip& c : clips_)
    std::stable_sort(c.keys.begin(), c.keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
}

void ClipPlayer::Start() {
  // Code that chose a clip before the first frame wins over the template's choice.
  if (!startingAnimation_.empty() && currentClip(0).empty())
    SetAnimation(0, startingAnimation_, startingLoop_);
}

void ClipPlayer::Update() {
  const Time& t = world().time();
  // timeScale_ is applied later, in Advance, whichever clock is used.
  Advance(unscaledTime_ ? t.unscaledDeltaTime : t.deltaTime);
}

void ClipPlayer::AddClip(AnimationClip clip) {
  // Sample stops at the first key after t and so relies on time order. The stable sort keeps keys
  // of equal time in the order given.
  std::stable_sort(clip.keys.begin(), clip.keys.end(),
                   [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
  int i = IndexOf(clip.name);
  // Replacing in place keeps the index, so a track that is playing this clip goes on with the new
  // keys.
  if (i >= 0)
    clips_[static_cast<size_t>(i)] = std::move(clip);
  else
    clips_.push_back(std::move(clip));
}

int ClipPlayer::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into clips_ and may dangle once AddClip appends a clip.
const AnimationClip* ClipPlayer::FindClip(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &clips_[static_cast<size_t>(i)];
}

ClipPlayer::Track* ClipPlayer::TrackAt(int track, bool create) {
  if (track < 0 || track >= kMaxTracks) {
    Debug::LogError("ClipPlayer on '" + gameObject()->Path() + "': track " + std::to_string(track) +
                    " is outside 0-" + std::to_string(kMaxTracks - 1));
    return nullptr;
  }
  if (static_cast<size_t>(track) >= tracks_.size()) {
    // Not an error: a track that was never used simply has nothing to clear.
    if (!create) return nullptr;
    // Growing may move the tracks, so Track pointers obtained earlier are no longer valid.
    tracks_.resize(static_cast<size_t>(track) + 1);
  }
  return &tracks_[static_cast<size_t>(track)];
}

int ClipPlayer::ClipOrReport(const std::string& name) const {
  int clip = IndexOf(name);
  if (clip < 0)
    Debug::LogError("ClipPlayer on '" + gameObject()->Path() + "': no clip named '" + name + "'");
  return clip;
}

bool ClipPlayer::SetAnimation(int track, const std::string& name, bool loop) {
  int clip = ClipOrReport(name);
  // The name is checked first, so an unknown clip neither creates a track nor disturbs what is
  // playing.
  Track* tr = clip < 0 ? nullptr : TrackAt(track, true);
  if (!tr) return false;
  tr->queue.clear();
  // The clip that is cut off here is not announced through onComplete.
  tr->current = Entry{clip, loop, 0, false};
  Apply(clips_[static_cast<size_t>(clip)], 0);  // the first frame shows at once
  return true;
}

bool ClipPlayer::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  int clip = ClipOrReport(name);
  Track* tr = clip < 0 ? nullptr : TrackAt(track, true);
  if (!tr) return false;
  // The delay is kept as negative time: 0.5 s starts the entry at -0.5, and it shows nothing until
  // it reaches 0. A negative delay counts as none.
  Entry e{clip, loop, -std::max(0.0f, delay), false};
  // On a busy track the entry waits for the running pass to end, even if that clip loops. On an
  // empty one it becomes current at once and shows its first pose at the next Advance.
  if (tr->current)
    tr->queue.push_back(e);
  else
    tr->current = e;
  return true;
}

void ClipPlayer::ClearTrack(int track) {
  if (Track* tr = TrackAt(track, false)) {
    // The pose stays as it was last written.
    tr->current.reset();
    tr->queue.clear();
  }
}

void ClipPlayer::ClearTracks() { tracks_.clear(); }

const std::string& ClipPlayer::currentClip(int track) const {
  // Static, because the function returns a reference.
  static const std::string kNone;
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return kNone;
  const Track& tr = tracks_[static_cast<size_t>(track)];
  return tr.current ? clips_[static_cast<size_t>(tr.current->clip)].name : kNone;
}

bool ClipPlayer::IsPlaying(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return false;
  const Track& tr = tracks_[static_cast<size_t>(track)];
  // An entry still waiting out its delay counts as playing.
  return tr.current && !tr.current->completed;
}

float ClipPlayer::trackTime(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
  const Track& tr = tracks_[static_cast<size_t>(track)];
  return tr.current ? std::max(0.0f, tr.current->time) : 0;
}

void ClipPlayer::Advance(float dt) {
  std::vector<std::string> finished;  // announced after the poses: listeners may change tracks
  float step = dt * timeScale_;
  for (Track& tr : tracks_) {
    if (!tr.current) continue;
    Entry* e = &*tr.current;
    // A finished clip with nothing queued is not applied again, so other code may move the object
    // from then on.
    if (e->completed && tr.queue.empty()) continue;
    e->time += step;
    // Passes that end this frame; a queued clip starts with the time left over.
    for (int guard = 0; guard < 1000; ++guard) {
      const AnimationClip& clip = clips_[static_cast<size_t>(e->clip)];
      float len = clip.length();
      if (e->time < len || (e->completed && tr.queue.empty())) break;
      float over = e->time - len;
      // An entry that had already finished when its successor was queued is not announced a second
      // time.
      if (!e->completed) finished.push_back(clip.name);
      if (!tr.queue.empty()) {
        Entry next = tr.queue.front();
        tr.queue.pop_front();
        // A 1 s clip that reached 1.25 s leaves 0.25 s over; a successor with a delay of 0.5 s
        // then starts at -0.25.
        next.time += over;
        // Writes the final pose of the outgoing clip, so values the next clip does not set stay
        // where this one ended.
        Apply(clip, len);
        tr.current = next;
        e = &*tr.current;
        continue;
      }
      if (e->loop && len > 0) {
        // Takes off all full passes at once: with a length of 1 s, a time of 3.4 leaves 2.4 over
        // and goes on at 0.4. Passes swallowed by one step are announced only once.
        e->time = std::fmod(over, len);
        continue;
      }
      // A still clip (no length) loops into nothing: it holds its pose.
      e->time = len;
      e->completed = true;
    }
    // Still negative while the delay runs, and then the object is left alone.
    if (e->time >= 0) Apply(clips_[static_cast<size_t>(e->clip)], e->time);
  }
  for (const std::string& name : finished) onComplete.Invoke(name);
}

void ClipPlayer::Apply(const AnimationClip& clip, float t) {
  Transform& tf = transform();
  const auto& keys = clip.keys;
  Vec3 pos = tf.localPosition();
  // Sampling starts from the present value and writes only a change, so a clip without position
  // keys never moves the object.
  Vec3 was = pos;
  SampleVec(keys, t, &ClipKey::position, pos);
  if (!(pos == was)) tf.SetLocalPosition(pos);
  Vec3 euler = tf.localEulerAngles();
  // Only the z angle is animated; x and y are written back as read. Angles are blended as plain
  // numbers, so going from 350 to 10 passes through 180.
  if (Sample(
          keys, t, [](const ClipKey& k) { return k.rotation; }, euler.z))
    tf.SetLocalEulerAngles(euler);
  Vec3 scale = tf.localScale();
  was = scale;
  SampleVec(keys, t, &ClipKey::scale, scale);
  if (!(scale == was)) tf.SetLocalScale(scale);

  const std::string* sprite = nullptr;
  // Takes the last sprite key at or before t, or the first one if all lie ahead. With "a" at 1 s
  // and "b" at 2 s, both 0.5 and 1.5 give "a", and 2 gives "b".
  for (const ClipKey& k : keys) {
    if (k.sprite.empty()) continue;
    if (k.time > t && sprite) break;
    sprite = &k.sprite;
    if (k.time > t) break;
  }
  float alpha = 1;
  bool hasAlpha = Sample(
      keys, t, [](const ClipKey& k) { return k.alpha; }, alpha);
  if (!sprite && !hasAlpha) return;
  GameObject* go = gameObject();
  // Goes by index and reads the size each time, so the loop holds no iterators into the component
  // list while the setters run.
  for (size_t i = 0; i < go->components().size(); ++i) {
    auto* g = dynamic_cast<IAnimatedGraphic*>(go->components()[i].get());
    if (!g) continue;
    if (sprite) g->SetAnimatedSprite(*sprite);
    if (hasAlpha) g->SetAnimatedAlpha(alpha);
  }
}

QV_REGISTER_COMPONENT(ClipPlayer);

}  // namespace eng
