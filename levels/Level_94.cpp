// Level 94: wake the princess. Opening the curtains by hand lets no morning in; turning the
// clock on to eight o'clock does: the night goes, the curtains open, the sun rises and she gets
// up.
#include <algorithm>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "levels/LevelKit.h"
#include "levels/kit/Angles.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/PointerTrack.h"
#include "levels/kit/SpringBack.h"
#include "toolkit/DragUI.h"
#include "toolkit/Helper.h"

// Follows the pointer and turns a drag on the clock's long hand into steps of the short hand; once
// the short hand has come down to its target angle, Morning plays the ending and finally calls
// RightAnswer. The curtains are a side path: OnDrag makes Update keep them in range, and OnEndDrag
// locks one that was pushed far enough, without giving the answer. Clock movement is read only
// after TouchKimDai has been called, and letting go ends it. Taps on the buttons and a spring-back
// count as mistakes.
class Level_94 : public BaseLevel {
  QV_COMPONENT(Level_94)
 public:
  eng::Ref<eng::Button> theCurtain_Left, theCurtain_Right, thePrince, thePrincess, theSpeaker,
      theRock;
  eng::Ref<eng::GameObject> thePrincess_Getup;
  int countSwipe = 0;
  bool isOnDrag = false;
  eng::Ref<eng::GameObject> nightObj, sunObj;
  // Set by Morning. It shuts only the clock part of Update; the pointer copies and the curtain
  // clamp still run.
  bool isRight = false;
  eng::Vec2 pointA, pointB;
  bool touchStart = false;
  eng::Vec2 RememberPos;
  eng::Ref<eng::GameObject> center, kimDai, kimNgan;  // the clock's centre, long and short hand
  bool isTouchkimdai = false;

  // The curtains' clamps while dragged, and how far counts as pushed open.
  static constexpr float kLeftMin = -330, kLeftMax = -210, kRightMin = 230, kRightMax = 330;
  static constexpr float kOpenX = 320;
  static constexpr float kShortHandStep = -1.3f;  // degrees per moving frame at 60 fps
  static constexpr float kMorningAngle = 120;     // eight o'clock, the short hand pointing up at 0
  static constexpr float kLookSpeed = 500;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theCurtain_Left, theCurtain_Right, thePrince, thePrincess, theSpeaker, theRock,
              thePrincess_Getup, nightObj, sunObj, center, kimDai, kimNgan);
    f.Method<bool>("OnDrag", [this](bool isLeft) { OnDrag(isLeft); });
    f.Method<bool>("OnEndDrag", [this](bool isLeft) { OnEndDrag(isLeft); });
    f.Method("TouchKimDai", [this] { isTouchkimdai = true; });
    f.Method<eng::GameObject*>("BeginDragWrong", [this](eng::GameObject* g) {
      if (auto* s = Spring()) s->BeginDrag(g);
    });
    f.Method<eng::GameObject*>("EndDragWrong", [this](eng::GameObject* g) {
      if (auto* s = Spring()) s->EndDrag(g);
    });
  }

  void OnDrag(bool) { isOnDrag = true; }

  void OnEndDrag(bool isLeft) {
    isOnDrag = false;
    eng::Button* curtain = isLeft ? theCurtain_Left.get() : theCurtain_Right.get();
    if (!curtain) return;
    const float x = curtain->gameObject()->transform().localPosition().x;
    // The left curtain counts as open at -320 or less, the right one at 320 or more. Both limits
    // lie 10 units inside the clamps, so a curtain held at its end passes.
    if (isLeft ? x > -kOpenX : x < kOpenX) return;
    // Pushed open: it stays so and counts once. Open curtains alone bring no morning.
    ++countSwipe;
    if (auto* t = curtain->gameObject()->GetComponent<eng::EventTrigger>()) t->SetEnabled(false);
    if (auto* d = curtain->gameObject()->GetComponent<DragUI>()) d->SetActiveDrag(false);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countSwipe = 0;
    for (eng::Button* b : {theCurtain_Left.get(), theCurtain_Right.get(), thePrince.get(),
                           thePrincess.get(), theSpeaker.get(), theRock.get()})
      levelkit::OnClick(b, [this] { WrongAnswer(); });
    if (auto* s = Spring()) s->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
  }

  void Update() override {
    pointer_.Update(world());
    touchStart = pointer_.held();
    pointA = pointer_.down();
    pointB = pointer_.now();
    if (pointer_.releasedThisFrame()) isTouchkimdai = false;
    if (isOnDrag) ClampCurtains();
    if (isRight || !isTouchkimdai || !touchStart || !center || !kimDai || !kimNgan) return;
    eng::Vec2 d;
    if (!pointer_.Direction(d)) return;
    const eng::Vec3 c = center->transform().position();
    const eng::Vec2 mirrored{-(c.x + d.x), -(c.y + d.y)};
    // The point is only compared with the last one, so a still finger leaves both hands alone,
    // while any change counts, whichever way the finger goes round.
    if (mirrored.x == RememberPos.x && mirrored.y == RememberPos.y) return;
    RememberPos = mirrored;
    Helper::LookAtToDirection({d.x, d.y, 0}, kimDai->transform(), kLookSpeed);
    eng::Transform& hand = kimNgan->transform();
    // Negative steps turn clockwise. The step comes before the test: a hand starting at 0 first
    // reads 358.7, whereas 0 itself would already pass as below 120. From 0 it has 240 degrees to
    // go, about 185 steps at 60 fps.
    hand.SetLocalRotationZ(hand.localEulerAngles().z + levelkit::PerFrame(kShortHandStep));
    if (levelkit::AngleZ(hand) <= kMorningAngle) Morning();
  }

 private:
  levelkit::PointerTrack pointer_;

  levelkit::SpringBack* Spring() { return gameObject()->GetComponent<levelkit::SpringBack>(); }

  void ClampCurtains() {
    auto clamp = [](eng::Button* b, float lo, float hi) {
      if (!b) return;
      eng::Transform& t = b->gameObject()->transform();
      eng::Vec3 p = t.localPosition();
      p.x = std::clamp(p.x, lo, hi);
      t.SetLocalPosition(p);
    };
    clamp(theCurtain_Left.get(), kLeftMin, kLeftMax);
    clamp(theCurtain_Right.get(), kRightMin, kRightMax);
  }

  // The curtains end at 433, past the drag clamp of 330; the clamp runs only while isOnDrag is
  // set.
  static constexpr float kCurtainAway = 433, kCurtainSeconds = 0.5f;
  static constexpr float kSunY = 100, kSunSeconds = 0.45f, kGetUpDelay = 0.2f;

  void Morning() {
    // Set first, so that Update cannot start the ending again while the tweens run.
    isRight = true;
    if (nightObj) nightObj->SetActive(false);
    if (theCurtain_Left)
      eng::Tweens::LocalMoveX(theCurtain_Left->gameObject(), -kCurtainAway, kCurtainSeconds);
    if (theCurtain_Right)
      eng::Tweens::LocalMoveX(theCurtain_Right->gameObject(), kCurtainAway, kCurtainSeconds);
    auto wake = [this] {
      if (thePrincess) thePrincess->gameObject()->SetActive(false);
      if (thePrincess_Getup) thePrincess_Getup->SetActive(true);
      eng::Timer::Once(gameObject(), kGetUpDelay, [this] { RightAnswer(); });
    };
    // Without a sun there is no tween to wait for, so she gets up at once and the level can still
    // be finished.
    if (!sunObj) return wake();
    // The sun's 0.45 s and the 0.2 s delay put RightAnswer at about 0.65 s, after the curtains'
    // 0.5 s.
    eng::Tweens::LocalMoveY(sunObj.get(), kSunY, kSunSeconds).OnComplete(wake);
  }
};
QV_REGISTER_COMPONENT(Level_94);
