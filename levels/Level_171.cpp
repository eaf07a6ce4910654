// Level 171: how many goats live on the mountains? The mountains are tiny: spread two fingers on
// each to make it big, and count the goats on both (7).
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/TypedAnswer.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

class Level_171 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_171)
 public:
  float maxMountScale = 1;
  eng::Ref<eng::GameObject> Mount1Scale, Mount2Scale;
  eng::Ref<ZoomObject> zoomObject1, zoomObject2;
  eng::Ref<eng::GameObject> objDone1, objDone2;

  Level_171() : TypedNumberLevel(7) {}

  void Describe(eng::Fields& f) override {
    TypedNumberLevel::Describe(f);
    QV_FIELDS(f, maxMountScale, Mount1Scale, Mount2Scale, zoomObject1, zoomObject2, objDone1,
              objDone2);
  }

 protected:
  bool AnswerAllowed() const override {
    return objDone1 && objDone1->activeSelf() && objDone2 && objDone2->activeSelf();
  }

  void Start() override {
    TypedNumberLevel::Start();
    Wait(zoomObject1.get(), objDone1.get());
    Wait(zoomObject2.get(), objDone2.get());
  }

 private:
  void Wait(ZoomObject* zoom, eng::GameObject* done) {
    levelkit::WaitForZoom(gameObject(), zoom, levelkit::ZoomGoal::AtLeast, maxMountScale, [done] {
      if (done) done->SetActive(true);
    });
  }
};
QV_REGISTER_COMPONENT(Level_171);
