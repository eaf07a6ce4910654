// Level 218: win the teddy bear from the claw machine. Five coins in the slot allow a pull; the
// arrows move the claw (a step per frame at 60 fps, scaled by the frame time); a pull over the
// bear catches it, the next pull lets it drop, into the chute if the claw is over it.
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/HoldMove.h"
#include "levels/kit/NearTarget.h"

class Level_218 : public BaseLevel {
  QV_COMPONENT(Level_218)
 public:
  eng::Ref<eng::GameObject> mocObj, limitLeft, limitRight, mocBodyObj, mocHeadBodyObj;
  eng::Ref<eng::Rigidbody2D> gauRigi;
  bool isHasGau = false;
  eng::Ref<eng::GameObject> parentGauStart, posEnd, posEndCoin;
  bool isPull = false, isEnterRightBtn = false, isEnterLeftBtn = false;
  int currentNumCoin = 0;
  bool isEnd = false, isCanPull = false;

  static constexpr float kStepPerFrame = 0.01f;  // world units, written for 60 fps
  static constexpr float kNear = 0.2f;           // world units
  static constexpr float kDownHeight = 145, kUpHeight = 10, kCableSeconds = 0.3f;
  static constexpr int kCoinsNeeded = 5;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, mocObj, limitLeft, limitRight, mocBodyObj, mocHeadBodyObj, gauRigi, posEnd,
              posEndCoin);
    f.Method<bool>("OnEnterLeft", [this](bool on) { isEnterLeftBtn = on; });
    f.Method<bool>("OnEnterRight", [this](bool on) { isEnterRightBtn = on; });
    f.Method<eng::GameObject*>("OnDragCoin", [this](eng::GameObject* c) { OnDragCoin(c); });
    f.Method("PullMoc", [this] { PullMoc(); });
  }

  void OnDragCoin(eng::GameObject* coin) {
    if (!coin || !coin->activeSelf() || !levelkit::WithinWorld(coin, posEndCoin.get(), kNear))
      return;
    coin->SetActive(false);
    if (++currentNumCoin >= kCoinsNeeded) isCanPull = true;
  }

  void PullMoc() {
    if (!isCanPull || isPull || isEnd || !mocBodyObj || !gauRigi) return;
    if (isHasGau) {
      // Let go: back in the machine, and it falls.
      isHasGau = false;
      gauRigi->transform().SetParent(&parentGauStart->transform());
      gauRigi->SetGravityScale(1);
      gauRigi->WakeUp();
      return;
    }
    isPull = true;
    eng::GameObject* cable = mocBodyObj.get();
    eng::Tweens::Size(cable, {cable->transform().sizeDelta().x, kDownHeight}, kCableSeconds)
        .OnComplete([this, cable] {
          if (levelkit::WithinWorld(mocHeadBodyObj.get(), gauRigi->gameObject(), kNear)) {
            isHasGau = true;
            gauRigi->SetGravityScale(0);
            gauRigi->SetVelocity({0, 0});
            gauRigi->transform().SetParent(&mocHeadBodyObj->transform());
          }
          eng::Tweens::Size(cable, {cable->transform().sizeDelta().x, kUpHeight}, kCableSeconds)
              .OnComplete([this] { isPull = false; });
        });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (gauRigi) {
      gauRigi->SetGravityScale(0);
      if (eng::Transform* p = gauRigi->transform().parent()) parentGauStart.Reset(p->gameObject());
    }
  }

  void Update() override {
    HangHead();
    if (isEnd || !mocObj) return;
    if (!isPull) {
      const int dir = levelkit::HeldDirection(isEnterLeftBtn, isEnterRightBtn);
      const float x =
          levelkit::StepAlongX(mocObj.get(), dir, kStepPerFrame, limitLeft.get(), limitRight.get());
      if (dir < 0) eng::Debug::Log("moveX " + std::to_string(x));
    }
    if (gauRigi && !isHasGau && levelkit::WithinWorld(gauRigi->gameObject(), posEnd.get(), kNear)) {
      isEnd = true;
      RightAnswer();
    }
  }

 private:
  // The cable hangs from the claw's top and the head from the cable's end, whatever its height.
  void HangHead() {
    if (!mocBodyObj || !mocHeadBodyObj) return;
    const float h = mocBodyObj->transform().sizeDelta().y;
    mocBodyObj->transform().SetLocalPosition(eng::Vec2{0, -h / 2});
    mocHeadBodyObj->transform().SetLocalPosition(eng::Vec2{0, -h});
  }
};
QV_REGISTER_COMPONENT(Level_218);
