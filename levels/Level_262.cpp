// Level 262: the elephant has a new umbrella and wants to use it. There is no rain yet: the two
// clouds pushed together make a storm, and then the umbrella goes to the elephant's trunk.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_262 : public BaseLevel {
  QV_COMPONENT(Level_262)
 public:
  eng::Ref<DragUI> dragUI1, dragUI2, dragUI3;  // two clouds; the umbrella
  eng::Ref<eng::GameObject> thunder, vois,
      handVoi;                  // the storm; the rain on the elephant; its trunk
  eng::Ref<eng::Image> imgVoi;  // the elephant's face
  std::string spVoi1, spVoi2;
  eng::Ref<eng::GameObject> umbrellaUp;  // the open umbrella over the elephant
  bool isDone = false, isDone1 = false;
  static constexpr float kNear = 0.25f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, dragUI2, dragUI3, thunder, vois, handVoi, imgVoi, spVoi1, spVoi2,
              umbrellaUp);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (!dragUI1 || !dragUI2 || !dragUI3) return;
    dragUI3->SetActiveDragNew(false);
    // Either cloud may be the one dragged onto the other.
    auto storm = [this] { Storm(); };
    a_ = levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), dragUI2->gameObject(),
                                    {.distance = kNear}, storm);
    b_ = levelkit::NearWatch::Start(gameObject(), dragUI2->gameObject(), dragUI1->gameObject(),
                                    {.distance = kNear}, storm);
  }

 private:
  void Storm() {
    if (isDone1) return;
    isDone1 = true;
    a_.Stop();
    b_.Stop();
    dragUI1->SetActiveDrag(false);
    dragUI2->SetActiveDrag(false);
    if (thunder) thunder->SetActive(true);
    if (vois) vois->SetActive(true);
    if (imgVoi) imgVoi->SetSprite(spVoi1);
    dragUI3->SetActiveDragNew(true);
    shelter_ = levelkit::NearWatch::Start(gameObject(), dragUI3->gameObject(), handVoi.get(),
                                          {.distance = kNear, .stopDrag = true}, [this] {
                                            isDone = true;
                                            if (imgVoi) imgVoi->SetSprite(spVoi2);
                                            dragUI3->gameObject()->SetActive(false);
                                            if (vois) vois->SetActive(false);
                                            if (umbrellaUp) umbrellaUp->SetActive(true);
                                            RightAnswer();
                                          });
  }

  levelkit::NearWatch a_, b_, shelter_;
};
QV_REGISTER_COMPONENT(Level_262);
