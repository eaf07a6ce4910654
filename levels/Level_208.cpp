// Level 208: park the car in the garage. The car is too big for the door: pinched down to the
// garage's size and then brought in, it parks.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"
#include "toolkit/ZoomObject.h"

class Level_208 : public BaseLevel {
  QV_COMPONENT(Level_208)
 public:
  eng::Ref<eng::GameObject> objScale;
  float maxCanoScale = 0.67f, minCanoScale = 0.6f;
  eng::Ref<ZoomObject> zoomObject;
  eng::Ref<eng::GameObject> center;
  eng::Ref<DragUI> dragScale;
  bool isDone = false, isEnd = false;

  static constexpr float kParkDistance = 0.25f;  // world units, car to the garage
  static constexpr float kParkedScale = 0.7f;
  static constexpr float kParkSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, objScale, zoomObject, center, dragScale);
  }

  // Ends included: 0.6 and 0.67 fit, 0.59 and 0.68 do not.
  bool SizeFits(float scaleX) const { return scaleX >= minCanoScale && scaleX <= maxCanoScale; }

 protected:
  void Start() override {
    BaseLevel::Start();
    minCanoScale = 0.6f;
    maxCanoScale = 0.67f;
  }

  void Update() override {
    if (isEnd || !objScale) return;
    if (!isDone) {
      isDone = SizeFits(objScale->transform().localScale().x);
      return;
    }
    if (!levelkit::WithinWorld(objScale.get(), center.get(), kParkDistance)) return;
    isEnd = true;
    if (dragScale) dragScale->SetActiveDrag(false);
    if (zoomObject) {
      zoomObject->transform().SetLocalScale(kParkedScale);
      zoomObject->SetEnabled(false);
    }
    eng::Tweens::Move(objScale.get(), center->transform().position(), kParkSeconds)
        .OnComplete([this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_208);
