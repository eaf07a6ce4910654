// Level 64: wake the princess. Taps do nothing for her; daylight does: both curtains pulled
// fully open, or the clock turned on to late morning by winding its long hand.
#include <cmath>

#include "core/BaseLevel.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Angles.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"
#include "toolkit/Helper.h"

class Level_64 : public BaseLevel {
  QV_COMPONENT(Level_64)
 public:
  eng::Ref<eng::Button> theCurtain_Left, theCurtain_Right, thePrince, thePrincess, theSpeaker,
      theWater, theRock;
  eng::Ref<eng::Image> thePrincess_Getup;
  eng::Ref<eng::GameObject> rectCurtain_Left, rectCurtain_Right;
  int countSwipe = 0;
  bool isOnDrag = false;
  eng::Vec2 pointA, pointB;
  bool touchStart = false;
  eng::Vec2 RememberPos;
  eng::Ref<eng::GameObject> center, AA;       // AA: optional marker of the mirrored drag point
  eng::Ref<eng::GameObject> kimDai, kimNgan;  // the long and the short hand
  bool isTouchkimdai = false;

  // Local x ranges of the curtains while dragged, and where each counts as open.
  static constexpr float kLeftMin = -330, kLeftMax = -210, kLeftOpen = -320;
  static constexpr float kRightMin = 230, kRightMax = 330, kRightOpen = 320;
  static constexpr float kShortHandStep = -0.3f;  // degrees per 60 Hz frame of winding
  static constexpr float kWakeAngle = 70;         // the short hand at or below: morning
  static constexpr float kLookSpeed = 500;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theCurtain_Left, theCurtain_Right, thePrince, thePrincess, theSpeaker, theWater,
              theRock, thePrincess_Getup, rectCurtain_Left, rectCurtain_Right, center, kimDai,
              kimNgan);
    f.Field("AA", AA);
    f.Optional("AA");
    f.Method<bool>("OnDrag", [this](bool isLeft) { OnDrag(isLeft); });
    f.Method<bool>("OnEndDrag", [this](bool isLeft) { OnEndDrag(isLeft); });
    f.Method("TouchKimDai", [this] { isTouchkimdai = true; });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void OnDrag(bool) { isOnDrag = true; }

  void OnEndDrag(bool isLeft) {
    isOnDrag = false;
    ClampCurtains();
    eng::GameObject* curtain = (isLeft ? rectCurtain_Left : rectCurtain_Right).get();
    if (!curtain) return;
    const float x = curtain->transform().localPosition().x;
    if (isLeft ? x > kLeftOpen : x < kRightOpen) return;
    ++countSwipe;
    // Open for good: it takes no more drags.
    if (auto* trigger = curtain->GetComponent<eng::EventTrigger>()) trigger->SetEnabled(false);
    if (auto* drag = curtain->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    CheckAnswer();
  }

  void CheckAnswer() {
    if (countSwipe <= 1) return;
    WakeUp();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countSwipe = 0;
    for (auto* b : {&theCurtain_Left, &theCurtain_Right, &thePrince, &thePrincess, &theSpeaker,
                    &theWater, &theRock})
      levelkit::OnClick(b->get(), [this] { WrongAnswer(); });
    if (thePrincess_Getup) thePrincess_Getup->gameObject()->SetActive(false);
  }

  void LateUpdate() override {
    if (isOnDrag) ClampCurtains();
    const eng::Input& in = world().Get<eng::Input>();
    eng::Vec2 p;
    if (in.GetMouseButtonDown(0) && PointerWorld(p)) {
      touchStart = true;
      pointA = p;
    }
    if (in.GetMouseButton(0) && PointerWorld(p)) pointB = p;
    if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0)) {
      touchStart = false;
      isTouchkimdai = false;
    }
    if (isTouchkimdai && touchStart) WindClock();
  }

 private:
  bool PointerWorld(eng::Vec2& out) const {
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(world().Get<eng::Input>().mousePosition()).xy();
    return true;
  }

  void ClampCurtains() {
    auto clampX = [](eng::GameObject* g, float lo, float hi) {
      if (!g) return;
      eng::Vec3 pos = g->transform().localPosition();
      pos.x = std::fmin(std::fmax(pos.x, lo), hi);
      g->transform().SetLocalPosition(pos);
    };
    clampX(rectCurtain_Left.get(), kLeftMin, kLeftMax);
    clampX(rectCurtain_Right.get(), kRightMin, kRightMax);
  }

  // The long hand follows the finger's direction from where it pressed; every frame that
  // direction changes, the short hand moves on a little, clockwise.
  void WindClock() {
    if (clockDone_ || !center || !kimDai || !kimNgan) return;
    eng::Vec2 diff = pointB - pointA;
    const float len = std::hypot(diff.x, diff.y);
    if (len <= 0) return;
    const eng::Vec2 d{diff.x / len, diff.y / len};
    const eng::Vec2 c = center->transform().position().xy();
    const eng::Vec2 mirrored{-(c.x + d.x), -(c.y + d.y)};
    if (AA) AA->transform().SetPosition(mirrored);
    if (mirrored.x == RememberPos.x && mirrored.y == RememberPos.y) return;
    Helper::LookAtToDirection(eng::Vec3{d, 0}, kimDai->transform(), kLookSpeed);
    auto& shortHand = kimNgan->transform();
    shortHand.SetLocalRotationZ(levelkit::AngleZ(shortHand) + levelkit::PerFrame(kShortHandStep));
    RememberPos = mirrored;
    if (levelkit::AngleZ(shortHand) <= kWakeAngle) {
      clockDone_ = true;
      WakeUp();
    }
  }

  void WakeUp() {
    if (rightAnswered()) return;
    if (thePrincess) thePrincess->gameObject()->SetActive(false);
    if (thePrincess_Getup) thePrincess_Getup->gameObject()->SetActive(true);
    RightAnswer();
  }

  bool clockDone_ = false;
};
QV_REGISTER_COMPONENT(Level_64);
