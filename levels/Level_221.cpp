// Level 221: the banana hangs too high for the monkey, even jumping. Pinched bigger, it reaches.
// The arrows walk it (a step per frame at 60 fps, scaled by the frame time), the jump is an
// impulse, and while it is being pinched it floats.
#include <cmath>
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/HoldMove.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/ZoomObject.h"

class Level_221 : public BaseLevel {
  QV_COMPONENT(Level_221)
 public:
  bool isEnterRightBtn = false, isEnterLeftBtn = false, isEnd = false;
  eng::Ref<eng::Rigidbody2D> monkeyRigi;
  eng::Ref<eng::GameObject> headMonkey, legMonkey, posEnd, posGround, limitLeft, limitRight;
  eng::Ref<ZoomObject> ZoomMonkey;

  static constexpr float kStepPerFrame = 0.01f;  // world units, written for 60 fps
  static constexpr float kJumpImpulse = 130;
  static constexpr float kNear = 0.2f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, monkeyRigi, headMonkey, legMonkey, posEnd, posGround, limitLeft, limitRight,
              ZoomMonkey);
    f.Method<bool>("OnEnterLeft", [this](bool on) { isEnterLeftBtn = on; });
    f.Method<bool>("OnEnterRight", [this](bool on) { isEnterRightBtn = on; });
    f.Method("JumpMonkey", [this] { JumpMonkey(); });
  }

  void JumpMonkey() {
    if (isEnd || Zooming() || !monkeyRigi || !legMonkey || !posGround) return;
    eng::Debug::Log("Jump ");
    const float legY = legMonkey->transform().position().y;
    if (std::abs(legY - posGround->transform().position().y) > kNear) return;
    eng::Debug::Log("Jump AAA");
    monkeyRigi->AddForce({0, kJumpImpulse}, eng::ForceMode2D::Impulse);
  }

 protected:
  void Update() override {
    if (isEnd || !monkeyRigi) return;
    if (Zooming()) {
      monkeyRigi->SetGravityScale(0);
      monkeyRigi->SetVelocity({0, 0});
      return;
    }
    monkeyRigi->SetGravityScale(1);
    const int dir = levelkit::HeldDirection(isEnterLeftBtn, isEnterRightBtn);
    const float x = levelkit::StepAlongX(monkeyRigi->gameObject(), dir, kStepPerFrame,
                                         limitLeft.get(), limitRight.get());
    if (dir < 0) eng::Debug::Log("moveX " + std::to_string(x));
    if (!levelkit::WithinWorld(headMonkey.get(), posEnd.get(), kNear)) return;
    isEnd = true;
    RightAnswer();
  }

 private:
  bool Zooming() const { return ZoomMonkey && ZoomMonkey->isZooming; }
};
QV_REGISTER_COMPONENT(Level_221);
