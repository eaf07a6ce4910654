/*
 * Picks one clip from the boolean parameters and hands it to a ClipPlayer. SetBool and Start run
 * Evaluate, as do table changes once a first choice has been made; the player is touched only when
 * the chosen clip name changes.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace eng {

void AnimatorState::Describe(Fields& f) {
  f.Field("param", param);
  f.Field("clip", clip);
  f.Field("loop", loop);
}

void Animator::Describe(Fields& f) {
  f.Records("states", states_);
  f.Field("defaultClip", defaultClip_);
  f.Field("defaultLoop", defaultLoop_);
  f.Field("track", track_);
}

void Animator::Start() { Evaluate(); }

void Animator::SetBool(const std::string& name, bool value) {
  params_[name] = value;
  Evaluate();
}

bool Animator::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  // Looks the name up without adding it to the map.
  return it != params_.end() && it->second;
}

void Animator::AddState(std::string param, std::string clip, bool loop) {
  states_.push_back({std::move(param), std::move(clip), loop});
  // Before the first choice the table may still be filling, so adding a state starts nothing.
  if (chosen_) Evaluate();
}

void Animator::SetDefaultClip(std::string clip, bool loop) {
  defaultClip_ = std::move(clip);
  defaultLoop_ = loop;
  if (chosen_) Evaluate();
}

ClipPlayer* Animator::Player() const {
  if (ClipPlayer* p = gameObject()->GetComponent<ClipPlayer>()) return p;
  return gameObject()->GetComponentInChildren<ClipPlayer>(true);
}

void Animator::Evaluate() {
  const std::string* clip = &defaultClip_;
  bool loop = defaultLoop_;
  for (const AnimatorState& s : states_)
    if (GetBool(s.param)) {
      clip = &s.clip;
      loop = s.loop;
      break;
    }
  if (chosen_ && *clip == current_) return;  // the same state keeps playing undisturbed
  current_ = *clip;
  // The choice is recorded before the player is looked up, so currentClip answers even without
  // one.
  chosen_ = true;
  ClipPlayer* p = Player();
  if (!p) return;
  // No clip chosen: the track stops and the object keeps its last pose.
  if (current_.empty())
    p->ClearTrack(track_);
  else
    p->SetAnimation(track_, current_, loop);
}

QV_REGISTER_COMPONENT(Animator);

}  // namespace eng
