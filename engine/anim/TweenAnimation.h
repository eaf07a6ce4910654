#pragma once
// A tween configured on the object itself (the walk of a herd, a coconut's fall, a pulsing
// hand): it moves, scales, turns or fades its own object, with a delay, loops and an ease,
// and raises onComplete when its last loop ends.
//
//   "TweenAnimation": {"animationType": "Move", "to": [0, -300, 0], "isRelative": true,
//                      "duration": 2, "ease": "Linear", "loops": 1, "autoPlay": false}
//
// Move is the local position, WorldMove the world one, Rotate the local Euler angles, Scale the
// local scale, Fade the alpha (x of from/to) of the object's animated graphics. Without
// useFrom the tween starts from the value the object has when it first plays.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

class TweenAnimation : public Component {
  QV_COMPONENT(TweenAnimation)
 public:
  struct Config {
    std::string animationType = "Move";  // Move, WorldMove, Rotate, Scale, Fade
    Vec3 from;
    Vec3 to;
    bool useFrom = false;
    bool isRelative = false;  // `to` is added to the start value
    float duration = 1;
    float delay = 0;
    int loops = 1;                     // -1: forever
    std::string loopType = "Restart";  // Restart, Yoyo
    std::string ease = "OutQuad";      // Linear, In/Out/InOut + Sine, Quad, Cubic, Back
    bool autoPlay = true;
    bool unscaledTime = false;
  };
  Config config;

  // Starts (first call) or resumes; a finished tween stays finished until Restart.
  void Play();
  // From the start again, delay included.
  void Restart();
  void Pause();
  // Jumps to the end of the last loop and raises onComplete (not for endless loops).
  void Complete();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isComplete() const { return state_ == State::Complete; }

  Event<> onComplete;

  // Moves the tween on by dt seconds. Update calls it with the frame's time.
  void Advance(float dt);
  void Describe(Fields& f) override;

  // Eased progress of t in [0, 1]; false when the ease's name is unknown.
  static bool Ease(const std::string& name, float t, float& out);

 protected:
  void Start() override;
  void Update() override;

 private:
  enum class State { Idle, Playing, Paused, Complete };
  enum class Kind { Move, WorldMove, Rotate, Scale, Fade };
  bool Prepare();  // reads the config and the start value
  Vec3 Current() const;
  void Set(Vec3 v);
  void ApplyProgress(float p);

  State state_ = State::Idle;
  bool prepared_ = false;
  Kind kind_ = Kind::Move;
  bool yoyo_ = false;
  Vec3 start_, end_;
  float elapsed_ = 0;
};

}  // namespace eng
