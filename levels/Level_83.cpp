// Level 83: find the diamond. It is a speck in the sand; the magnifier shows it big when the lens
// passes over it, and centring the lens on it finds it.
#include <algorithm>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_83 : public BaseLevel {
  QV_COMPONENT(Level_83)
 public:
  eng::Ref<eng::GameObject> circleFind;  // the lens, dragged by the player
  eng::Ref<eng::GameObject> diamodObj;
  bool isWin = false;
  eng::Ref<eng::GameObject> handObj;
  eng::Ref<DragUI> circleDrag;

  static constexpr float kFoundDistance = 0.08f;  // world units
  static constexpr float kRightDelay = 0.75f;
  // The lens shows the diamond up to this many times its size, growing as the centre nears it.
  static constexpr float kLensReach = 0.7f;  // world units
  static constexpr float kLensZoom = 3;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, circleFind, diamodObj, handObj, circleDrag);
    f.Method("OnDrag", [this] { OnDrag(); });
  }

  void OnDrag() {
    if (isWin) return;
    if (handObj) handObj->SetActive(false);
    Magnify();
    if (!levelkit::WithinWorld(diamodObj.get(), circleFind.get(), kFoundDistance)) return;
    if (circleDrag) circleDrag->SetActiveDrag(false);
    isWin = true;
    eng::Timer::Once(gameObject(), kRightDelay, [this] { RightAnswer(); });
  }

 private:
  void Magnify() {
    if (!diamodObj || !circleFind) return;
    const float d = levelkit::WorldDistance2D(diamodObj.get(), circleFind.get());
    const float near = std::clamp(1 - d / kLensReach, 0.0f, 1.0f);
    const float s = 1 + (kLensZoom - 1) * near;
    diamodObj->transform().SetLocalScale({s, s, 1});
  }
};
QV_REGISTER_COMPONENT(Level_83);
