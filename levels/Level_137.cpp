// Level 137: load the parcel onto the truck. Dropped on the truck's marked spot it settles in
// place; dropped anywhere else it is wrong and goes back.
#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "toolkit/DragUI.h"

class Level_137;

// The parcel: reaching what is tagged "Finish" (the marked spot) places it.
class Level_137_Box : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_137_Box)
 public:
  eng::Ref<Level_137> levelCurrent;
  void Describe(eng::Fields& f) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

class Level_137 : public BaseLevel {
  QV_COMPONENT(Level_137)
 public:
  eng::Ref<DragUI> boxDrag;
  eng::Ref<eng::GameObject> end;  // its first child is where the box ends up
  bool isDone = false;
  eng::Vec3 posStartBox;

  static constexpr float kSettleSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, boxDrag, end);
  }

  void Arrive() {
    if (isDone || !boxDrag) return;
    isDone = true;
    boxDrag->SetActiveDrag(false);
    eng::Transform* place =
        end && end->transform().childCount() > 0 ? end->transform().GetChild(0) : nullptr;
    const eng::Vec3 to = place ? place->position() : boxDrag->transform().position();
    if (end) end->SetActive(false);
    eng::Tweens::Move(boxDrag->gameObject(), to, kSettleSeconds).OnComplete([this] {
      RightAnswer();
    });
  }

  void WrongAnswer() override {
    if (isDone) return;
    BaseLevel::WrongAnswer();
    if (boxDrag) boxDrag->transform().SetLocalPosition(posStartBox);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (boxDrag) posStartBox = boxDrag->transform().localPosition();
  }
};
QV_REGISTER_COMPONENT(Level_137);

void Level_137_Box::Describe(eng::Fields& f) { f.Field("levelCurrent", levelCurrent); }
void Level_137_Box::OnTriggerEnter2D(eng::Collider2D* other) {
  if (levelCurrent && other && other->CompareTag("Finish")) levelCurrent->Arrive();
}
QV_REGISTER_COMPONENT(Level_137_Box);
