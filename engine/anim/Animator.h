#pragma once
// Chooses the clip of a ClipPlayer from boolean parameters: the first state (in table order)
// whose parameter is true plays, otherwise the default clip.
//
//   "Animator": {"defaultClip": "idle",
//                "states": [{"param": "isCoin", "clip": "coin", "loop": false},
//                           {"param": "isRun", "clip": "run"}]}
// The clip player is the one on the same object, or else the first one below it.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

class ClipPlayer;

struct AnimatorState {
  std::string param;
  std::string clip;
  bool loop = true;
  void Describe(Fields& f);
};

class Animator : public Component {
  QV_COMPONENT(Animator)
 public:
  void SetBool(const std::string& name, bool value);
  // False for a parameter never set.
  bool GetBool(const std::string& name) const;

  void AddState(std::string param, std::string clip, bool loop = true);
  void SetDefaultClip(std::string clip, bool loop = true);
  // The clip the parameters choose now (empty when none).
  const std::string& currentClip() const { return current_; }

  void Describe(Fields& f) override;

 protected:
  void Start() override;

 private:
  void Evaluate();
  ClipPlayer* Player() const;

  std::vector<AnimatorState> states_;
  std::string defaultClip_;
  bool defaultLoop_ = true;
  int track_ = 0;
  std::map<std::string, bool, std::less<>> params_;
  std::string current_;
  bool chosen_ = false;  // current_ has been played at least once
};

}  // namespace eng
