// Level 49: catch the cockroach. A finger coming near startles it into a run; a second finger
// right on it pins it. One finger alone never catches it.
#include <cmath>
#include <numbers>

#include "core/BaseLevel.h"
#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "toolkit/Helper.h"

// Turns touches into two reactions of the cockroach: a run when a touch comes within kStartle, and
// a catch when a touch after the first in the list is within kPin. Update measures each touch
// against the cockroach's current position. Run picks a target by the quarter of the field it is
// in, keeps it inside the limits and starts the tweens. A catch stops those tweens, swaps the live
// picture for the dead one and ends the level.
class Level_49 : public BaseLevel {
  QV_COMPONENT(Level_49)
 public:
  eng::Ref<eng::GameObject> theCockroach;
  bool isEnd = false;
  eng::Ref<eng::GameObject> posLimit_TR, posLimit_TL, posLimit_BR, posLimit_BL;
  eng::Vec3 posCenter;
  eng::Ref<eng::Image> cockroachLife, cockroachDie;
  bool canCheckUpdate = true;
  int indexTouch_1 = -1;
  float targetRotation = 0;

  static constexpr float kStartle = 0.5f;  // world units from a finger
  static constexpr float kPin = 0.15f;     // a second finger this close pins it
  static constexpr float kSpeed = 3;       // world units per second
  static constexpr float kTurnSeconds = 0.05f;
  static constexpr float kInset = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theCockroach", theCockroach);
    f.Field("posLimit_TR", posLimit_TR);
    f.Field("posLimit_TL", posLimit_TL);
    f.Field("posLimit_BR", posLimit_BR);
    f.Field("posLimit_BL", posLimit_BL);
    f.Field("cockroachLife", cockroachLife);
    f.Field("cockroachDie", cockroachDie);
  }

  void RightAnswer() override {
    if (isEnd) return;
    isEnd = true;
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (posLimit_BR && posLimit_BL && posLimit_TR) {
      const eng::Vec3 br = P(posLimit_BR), bl = P(posLimit_BL), tr = P(posLimit_TR);
      // The middle of the field, which Run uses to tell the quarters apart: x from the two bottom
      // markers, y from a top and a bottom one.
      posCenter = eng::Vec3{(br.x + bl.x) * 0.5f, (tr.y + bl.y) * 0.5f, 0};
    }
    if (cockroachDie) cockroachDie->SetEnabled(false);
  }

  void Update() override {
    if (isEnd || !canCheckUpdate || !theCockroach) return;
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam) return;
    const eng::Input& in = world().Get<eng::Input>();
    canCheckUpdate = false;
    // With one finger or none the startle is armed again, so a lone finger that stays near sets
    // off a new run each frame. With two or more down, the first startle holds and later touches
    // can reach the pin test.
    if (in.touchCount() <= 1) indexTouch_1 = -1;
    const auto& touches = in.touches();
    for (int i = 0; i < static_cast<int>(touches.size()) && !isEnd; ++i) {
      const eng::Vec3 w = cam->ScreenToWorldPoint(eng::Vec3{touches[i].position, 0});
      const eng::Vec3 c = P(theCockroach);
      const float d = eng::Vec2::Distance(w.xy(), c.xy());
      // The startle comes first, so the touch that sets off the run can't also pin in the same
      // pass; a later touch in this loop can.
      if (indexTouch_1 == -1 && d <= kStartle) {
        indexTouch_1 = i;
        Run();
      } else if (i > 0 && d <= kPin) {
        eng::Tweens::KillTweensOf(theCockroach.get());
        if (cockroachLife) cockroachLife->SetEnabled(false);
        if (cockroachDie) cockroachDie->SetEnabled(true);
        RightAnswer();
      }
    }
    canCheckUpdate = true;
  }

 private:
  static eng::Vec3 P(const eng::Ref<eng::GameObject>& g) { return g->transform().position(); }

  void Run() {
    if (!posLimit_TL || !posLimit_TR || !posLimit_BL) return;
    const eng::Vec3 c = P(theCockroach);
    int from, to;  // the angle range away from the corner it is in
    if (c.x <= posCenter.x && c.y >= posCenter.y)
      from = 300, to = 329;
    else if (c.x >= posCenter.x && c.y >= posCenter.y)
      from = 30, to = 59;
    else if (c.x <= posCenter.x && c.y <= posCenter.y)
      from = 210, to = 239;
    else
      from = 120, to = 149;
    // Range leaves out its upper end, hence the + 1: 300 to 329 are all possible. The length below
    // is therefore 3 or 4.
    const int angle = eng::Random::Range(from, to + 1);
    const eng::Vec3 dir = Helper::GetDirectionFromAngle_2(eng::Vec3{0, -1, 0}, angle);
    const float length = static_cast<float>(eng::Random::Range(3, 5));
    eng::Vec3 target = c + dir * length;
    const float left = P(posLimit_TL).x, right = P(posLimit_TR).x;
    const float bottom = P(posLimit_BL).y, top = P(posLimit_TL).y;
    // Only a target past a limit is pulled back, to kInset inside it: with left at -2, a target of
    // -2.3 becomes -1.5, but -1.9 stays.
    if (target.x < left) target.x = left + kInset;
    if (target.x > right) target.x = right - kInset;
    if (target.y < bottom) target.y = bottom + kInset;
    if (target.y > top) target.y = top - kInset;
    target.z = 0;
    // It faces where it runs, from where it is (not from the level's own position).
    const eng::Vec3 to_target = target - c;
    // Zero rotation means facing up: a run straight up gives 90 - 90 = 0, one to the right gives 0
    // - 90 = -90.
    targetRotation =
        std::atan2(to_target.y, to_target.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    eng::GameObject* g = theCockroach.get();
    // The old run has to go before the new tweens start; killing after them would stop those too.
    eng::Tweens::KillTweensOf(g);
    eng::Tweens::Rotate(g, targetRotation, kTurnSeconds);
    // Time follows the distance left after the limits, so the speed stays the same: 3 units take 1
    // s, 1.5 units 0.5 s.
    const float seconds = eng::Vec2::Distance(target.xy(), c.xy()) / kSpeed;
    eng::Tweens::Move(g, target, seconds).SetEase(eng::Ease::Linear);
  }
};
QV_REGISTER_COMPONENT(Level_49);
