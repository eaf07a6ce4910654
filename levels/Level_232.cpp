// Level 232: put the crying baby to bed. A hungry baby will not go: the bottle comes first, then
// the fed baby can be carried to the bed.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_232 : public BaseLevel {
  QV_COMPONENT(Level_232)
 public:
  eng::Ref<DragUI> dragUI1, dragUI2, dragUI3;  // the baby, the bottle, the bed
  bool isDone1 = false, isDone2 = false;
  eng::Ref<eng::Image> viewBaby, viewDone;
  std::string spBaby, spDone;
  static constexpr float kNear = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, dragUI2, dragUI3, viewBaby, viewDone, spBaby, spDone);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (!dragUI1 || !dragUI2 || !dragUI3) return;
    dragUI1->SetActiveDragNew(false);  // the baby cries until fed
    feed_ = levelkit::NearWatch::Start(gameObject(), dragUI2->gameObject(), dragUI1->gameObject(),
                                       {.distance = kNear, .stopDrag = true}, [this] { Fed(); });
  }

 private:
  void Fed() {
    isDone1 = true;
    dragUI3->SetActiveDrag(false);
    dragUI2->gameObject()->SetActive(false);
    dragUI1->SetActiveDragNew(true);
    if (viewBaby) viewBaby->SetSprite(spBaby);
    sleep_ =
        levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), dragUI3->gameObject(),
                                   {.distance = kNear, .stopDrag = true}, [this] { Asleep(); });
  }

  void Asleep() {
    isDone2 = true;
    dragUI1->gameObject()->SetActive(false);
    if (viewDone) viewDone->SetSprite(spDone);
    RightAnswer();
  }

  levelkit::NearWatch feed_, sleep_;
};
QV_REGISTER_COMPONENT(Level_232);
