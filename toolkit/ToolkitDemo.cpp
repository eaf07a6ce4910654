/*
 * Drives a sample scene with two inputs: a hard shake toggles the apples between hanging and
 * fallen, and a tap counts and rings the bell. Start records the hanging positions that the way
 * back needs, and isShake blocks further reactions until the phone is calm.
 */
#include "toolkit/ToolkitDemo.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "toolkit/DeviceGestures.h"
#include "toolkit/Helper.h"

QV_REGISTER_COMPONENT(ToolkitDemo);

namespace {
// Below this squared length the phone has calmed down and may be shaken again.
constexpr float kCalm = 2;
}  // namespace

void ToolkitDemo::Describe(eng::Fields& f) {
  f.Field("tree", tree);
  f.Field("apples", apples);
  f.Field("groundY", groundY);
  f.Field("bell", bell);
  f.Field("txtBell", txtBell);
  f.Method("OnClickBell", [this] { OnClickBell(); });
}

void ToolkitDemo::Start() {
  // A missing apple still gets an entry, which keeps the indices of hangAt_ and apples in step.
  for (auto& a : apples) hangAt_.push_back(a ? a->transform().anchoredPosition() : eng::Vec2{});
}

void ToolkitDemo::CheckShakeTrigger() {
  if (isShake) return;  // one reaction per shake
  if (!DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard)) return;
  isShake = true;
  if (eng::GameObject* t = tree.get()) {
    // An interrupted punch can leave the tree tilted, so the rotation is reset before the next one
    // starts.
    eng::Tweens::KillTweensOf(t);
    t->transform().SetLocalRotationZ(0);
    eng::Tweens::PunchRotation(t, 10, 0.6f, 8);
  }
  applesDown = !applesDown;
  for (size_t i = 0; i < apples.size(); ++i) {
    eng::GameObject* a = apples[i].get();
    // An apple added after Start has no recorded position to return to and is skipped.
    if (!a || i >= hangAt_.size()) continue;
    eng::Tweens::KillTweensOf(a);
    // The delay staggers the fall: the first apple drops at once, the fourth 0.24 s later.
    if (applesDown)
      eng::Tweens::AnchorPosY(a, groundY, 0.7f)
          .SetEase(eng::Ease::OutBounce)
          .SetDelay(0.08f * static_cast<float>(i));
    else
      eng::Tweens::AnchorPos(a, hangAt_[i], 0.5f).SetEase(eng::Ease::OutBack);
  }
  Helper::StartAction(
      this, [this] { isShake = false; },
      [] { return !DeviceGestures::IsShaking(DeviceGestures::ReadAcceleration(), kCalm); });
}

void ToolkitDemo::OnClickBell() {
  ++rings;
  if (eng::Text* t = txtBell.get())
    t->SetText("Rang " + std::to_string(rings) + (rings == 1 ? " time" : " times"));
  if (eng::GameObject* b = bell.get()) {
    eng::Tweens::KillTweensOf(b);
    b->transform().SetLocalRotationZ(0);
    eng::Tweens::PunchRotation(b, 20, 0.4f, 10);
  }
}
