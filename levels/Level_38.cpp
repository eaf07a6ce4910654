// Level 38: put the elephant in the fridge. It fits only once the fridge is pinched big enough;
// dropped before that it is wrong and walks back.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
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
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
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

  // The fridge is big enough: it stops zooming and takes the elephant.
  void CheckAnswer() {
    if (isCanCheck || !fridgeScale) return;
    if (fridgeScale->transform().localScale().x < maxFridgeScale) return;
    if (zoomObject) zoomObject->isCanZoom = false;
    isCanCheck = true;
  }

  void WrongAnswer() override {
    if (theElephant) theElephant->transform().SetPosition(posStartElephant);
    BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (theElephant) posStartElephant = theElephant->transform().position();
  }

  // The wait for the zoom: a frame-by-frame test that ends with the level object.
  void Update() override { CheckAnswer(); }
};
QV_REGISTER_COMPONENT(Level_38);
