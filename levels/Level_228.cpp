// Level 228: turn the big truck into a toy. Pinched small enough, it is one.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

class Level_228 : public BaseLevel {
  QV_COMPONENT(Level_228)
 public:
  eng::Ref<eng::GameObject> TruckScale;
  float minTruck = 0.15f;
  eng::Ref<ZoomObject> zoomObject;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, TruckScale, minTruck, zoomObject);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtMost, minTruck,
                          [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_228);
