// Level 198: his hair is hiding under the hat. Pulled out, it comes to the front, and then OK is
// right.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

class Level_198 : public BaseLevel {
  QV_COMPONENT(Level_198)
 public:
  eng::Ref<eng::GameObject> hair;
  bool isHair = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("hair", hair);
    f.Method("OnEndDragHair", [this] { OnEndDragHair(); });
    f.Method("CheckAnswer", [this] { isHair ? RightAnswer() : WrongAnswer(); });
  }

 private:
  void OnEndDragHair() {
    if (!hair) return;
    // Out from under the hat: drawn over everything from now on.
    hair->transform().SetParent(&transform(), true);
    hair->transform().SetAsLastSibling();
    isHair = true;
  }
};
QV_REGISTER_COMPONENT(Level_198);
