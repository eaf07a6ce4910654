// Level 42: light exactly two torches with one match. The match lights the torch it touches;
// tilting the phone then leans that torch's flame over to its neighbour. From the middle torch
// the flame reaches one side (right); from an end torch it sweeps on to both others (wrong, and
// the level starts again).
#include <functional>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DeviceGestures.h"
#include "toolkit/Records.h"

class Level_42 : public BaseLevel {
  QV_COMPONENT(Level_42)
 public:
  std::vector<Torch> torchs;  // left, middle, right
  eng::Ref<eng::GameObject> fireObj;
  bool isEnd = false, isFired = false;
  int indexFired = -1;

  static constexpr float kLightDistance = 0.2f;  // world units, match to a torch's fire point
  static constexpr float kLean = 0.5f;           // normalised tilt x that leans the flame
  static constexpr float kTurnSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Records("torchs", torchs);
    f.Field("fireObj", fireObj);
    f.Method("OnDragFire", [this] { OnDragFire(); });
  }

  void OnDragFire() {
    if (isFired || !fireObj || torchs.size() != 3) return;
    for (size_t i = 0; i < torchs.size(); ++i) {
      Torch& t = torchs[i];
      if (t.isFired || !levelkit::WithinWorld(t.posSetFire.get(), fireObj.get(), kLightDistance))
        continue;
      t.isFired = true;
      if (t.fire) t.fire->SetActive(true);
      fireObj->SetActive(false);
      isFired = true;
      indexFired = static_cast<int>(i);
      return;
    }
  }

 protected:
  void Update() override {
    if (!isFired || isEnd || indexFired < 0) return;
    const int lean = DeviceGestures::Step(DeviceGestures::TiltTest(dir_).x, kLean, -kLean);
    constexpr int middle = 1, left = 0, right = 2;
    if (indexFired == middle) {
      if (lean == 0) return;
      // The flame reaches the torch it leans over; the other one stays dark.
      isEnd = true;
      const int reached = lean < 0 ? left : right, other = lean < 0 ? right : left;
      TurnThen(middle, lean < 0 ? 90 : -90, [this, reached, other] {
        Show(reached, true);
        Show(other, false);
        RightAnswer();
        TurnBack(middle, {});
      });
      return;
    }
    // An end torch leaning inwards sweeps its flame over both others: three torches burn.
    const int inwards = indexFired == left ? 1 : -1;
    if (lean == inwards) {
      isEnd = true;
      TurnThen(indexFired, inwards > 0 ? -90 : 90, [this] {
        for (int i = 0; i < 3; ++i) Show(i, true);
        TurnBack(indexFired, [this] {
          WrongAnswer();
          ResetAfterWrong();
        });
      });
      return;
    }
    Turn(indexFired, lean > 0 ? -90.0f : lean < 0 ? 90.0f : 0.0f);  // outwards or upright
  }

 private:
  eng::GameObject* Flame(int i) const {
    return i >= 0 && i < static_cast<int>(torchs.size()) ? torchs[i].fire.get() : nullptr;
  }
  void Show(int i, bool on) {
    if (eng::GameObject* f = Flame(i)) f->SetActive(on);
  }
  // A turn replaces the flame's last one; asking again for the angle it heads to changes nothing.
  void Turn(int i, float deg) {
    eng::GameObject* f = Flame(i);
    if (!f || (heading_ == deg && eng::Tweens::IsTweening(f))) return;
    if (heading_ == deg && f->transform().localEulerAngles().z == deg) return;
    heading_ = deg;
    eng::Tweens::KillTweensOf(f);
    eng::Tweens::LocalRotate(f, deg, kTurnSeconds);
  }
  void TurnThen(int i, float deg, std::function<void()> then) {
    eng::GameObject* f = Flame(i);
    if (!f) return;
    heading_ = deg;
    eng::Tweens::KillTweensOf(f);
    eng::Tweens::LocalRotate(f, deg, kTurnSeconds).OnComplete(std::move(then));
  }

  // From inside a turn's completion: that turn is over, and killing it there would free the
  // callback that is running, so the turn back is only added.
  void TurnBack(int i, std::function<void()> then) {
    eng::GameObject* f = Flame(i);
    if (!f) return;
    heading_ = 0;
    auto t = eng::Tweens::LocalRotate(f, 0, kTurnSeconds);
    if (then) t.OnComplete(std::move(then));
  }

  eng::Vec3 dir_;
  float heading_ = 0;
};
QV_REGISTER_COMPONENT(Level_42);
