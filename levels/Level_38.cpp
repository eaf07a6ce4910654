// Level 38: put the elephant in the fridge. It fits only once the fridge is pinched big enough;
// dropped before that it is wrong and walks back.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

class Level_38 : public BaseLevel {
  QV_COMPONENT(Level_38)
 public:
  eng::Ref<eng::GameObject> fridgeScale;
  float maxFridgeScale = 1;
  eng::Ref<eng::GameObject> theElephant;
  bool isCanCheck = false;
  eng::Vec3 posStartElephant;
  eng::Ref<ZoomObject> zoomObject;

  static constexpr float kFitDistance = 1;  // world units, fridge centre to elephant centre

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("fridgeScale", fridgeScale);
    f.Field("maxFridgeScale", maxFridgeScale);
    f.Field("theElephant", theElephant);
    f.Field("zoomObject", zoomObject);
    f.Method("OnEndDrag", [this] { OnEndDrag(); });
  }

  void OnEndDrag() {
    if (!theElephant || !fridgeScale || rightAnswered()) return;
    if (!isCanCheck) {
      WrongAnswer();
      return;
    }
    if (!levelkit::WithinWorld(fridgeScale.get(), theElephant.get(), kFitDistance)) return;
    theElephant->transform().SetPosition(fridgeScale->transform().position());
    RightAnswer();
  }

  // The fridge is big enough to take the elephant.
  void CheckAnswer() { isCanCheck = true; }

  void WrongAnswer() override {
    if (theElephant) theElephant->transform().SetPosition(posStartElephant);
    BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (theElephant) posStartElephant = theElephant->transform().position();
    // The fridge big enough stops zooming and takes the elephant.
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtLeast,
                          maxFridgeScale, [this] { CheckAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_38);
