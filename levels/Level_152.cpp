// Level 152: the car cannot cross the river until the bridge is slid over it.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "toolkit/DragUI.h"

class Level_152 : public BaseLevel {
  QV_COMPONENT(Level_152)
 public:
  eng::Ref<eng::GameObject> brigde;  // slid along x by its DragUI
  eng::Ref<eng::GameObject> posCheckBrigde;
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("brigde", brigde);
    f.Field("posCheckBrigde", posCheckBrigde);
  }

 protected:
  void Update() override {
    if (isEnd || !brigde || !posCheckBrigde) return;
    if (brigde->transform().position().x < posCheckBrigde->transform().position().x) {
      isEnd = true;
      if (auto* drag = brigde->GetComponent<DragUI>()) drag->SetActiveDrag(false);
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_152);
