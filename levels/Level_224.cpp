// Level 224: make a coffee. In order: switch the machine on, put the cup under it, then add the
// coffee and the milk (either first). A cup or an ingredient moved too early is wrong and the
// kitchen starts over.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_224 : public BaseLevel {
  QV_COMPONENT(Level_224)
 public:
  eng::Ref<eng::GameObject> tfCheckDone;       // the machine
  eng::Ref<DragUI> dragUI1, dragUI2, dragUI3;  // the cup, the coffee, the milk
  bool isDone1 = false, isDone2 = false, isDone3 = false, isDone4 = false;
  eng::Ref<eng::GameObject> obj1, obj2, objDone;
  eng::Ref<eng::Image> viewCoffe;
  std::string sp1, sp2;

  static constexpr float kMachineDistance = 0.25f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfCheckDone, dragUI1, dragUI2, dragUI3, obj1, obj2, objDone, viewCoffe, sp1, sp2);
    f.Method("OnclickPower", [this] { OnclickPower(); });
    f.Method("CheckAnswer1", [this] { CheckAnswer1(); });
    f.Method("CheckAnswer2", [this] { CheckAnswer2(); });
  }

  void OnclickPower() {
    if (obj1) obj1->SetActive(false);
    if (obj2) obj2->SetActive(false);
    if (objDone) objDone->SetActive(true);
    isDone1 = true;
  }
  // The cup let go: the machine must be on.
  void CheckAnswer1() {
    if (!isDone1) WrongAnswer();
  }
  // An ingredient let go: the machine on and the cup under it.
  void CheckAnswer2() {
    if (!isDone1 || !isDone2) WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (objDone) objDone->SetActive(false);
  }

  void Update() override {
    if (!isDone1 || !tfCheckDone) return;
    if (!isDone2) {
      if (!dragUI1 ||
          !levelkit::WithinWorld(dragUI1->gameObject(), tfCheckDone.get(), kMachineDistance))
        return;
      isDone2 = true;
      dragUI1->SetActiveDrag(false);
      dragUI1->transform().SetParent(&tfCheckDone->transform());
      dragUI1->transform().SetLocalPosition(eng::Vec3{});
      return;
    }
    Add(dragUI2.get(), isDone3, isDone4);
    Add(dragUI3.get(), isDone4, isDone3);
  }

 private:
  void Add(DragUI* item, bool& added, const bool& otherAdded) {
    if (added || !item ||
        !levelkit::WithinWorld(item->gameObject(), tfCheckDone.get(), kMachineDistance))
      return;
    added = true;
    item->SetActiveDrag(false);
    item->gameObject()->SetActive(false);
    if (viewCoffe) viewCoffe->SetSprite(sp1);
    if (!otherAdded) return;
    if (viewCoffe) viewCoffe->SetSprite(sp2);
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_224);
