// Level 159: the balloons cannot lift a 5000 kg elephant. Type a weight of 1 or less and it
// floats up when lifted.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "levels/kit/TypedAnswer.h"

class Level_159 : public BaseLevel {
  QV_COMPONENT(Level_159)
 public:
  eng::Ref<eng::Image> voi;  // the elephant; its drag works once it takes touches
  eng::Ref<eng::InputField> txtWeight;
  eng::Ref<eng::GameObject> end;
  bool isEnd = false, isChangeWeight = false;

  static constexpr int kLightEnough = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, voi, txtWeight, end);
    f.Method("CheckDone", [this] { CheckDone(); });
  }

  void CheckDone() {
    if (isChangeWeight || !txtWeight) return;
    auto w = levelkit::ParseWholeNumber(txtWeight->text);
    if (!w || *w > kLightEnough) return;
    if (voi) voi->raycastTarget = true;
    txtWeight->readOnly = true;
    if (auto* bg = txtWeight->gameObject()->GetComponent<eng::Image>()) bg->raycastTarget = false;
    isChangeWeight = true;
  }

 protected:
  void Update() override {
    if (isEnd || !isChangeWeight || !voi || !end) return;
    if (voi->transform().position().y >= end->transform().position().y) {
      isEnd = true;
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_159);
