// Level 166: the campers are cold. Spread two fingers on the little fire to make it big.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

// Leaves the pinch to WaitForZoom, set up once in Start, and answers from its callback when
// zoomObject's scale reaches at least maxCanoScale.
class Level_166 : public BaseLevel {
  QV_COMPONENT(Level_166)
 public:
  eng::Ref<eng::GameObject> FireScale;
  // A described field, so the scene can set another goal; 1 is just the default.
  float maxCanoScale = 1;
  eng::Ref<ZoomObject> zoomObject;
  eng::Ref<eng::GameObject> objDone;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, FireScale, maxCanoScale, zoomObject, objDone);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtLeast, maxCanoScale,
                          [this] {
                            // The finished picture is switched on before the answer is given.
                            if (objDone) objDone->SetActive(true);
                            RightAnswer();
                          });
  }
};
QV_REGISTER_COMPONENT(Level_166);
