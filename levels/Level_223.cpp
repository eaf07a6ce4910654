// Level 223: find the ball. Tapped cups are wrong; the middle one lifts off onto the tray and
// shows the ball, which is the right answer (both controls of the template call the base).
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_223 : public BaseLevel {
  QV_COMPONENT(Level_223)
 public:
  eng::Ref<DragUI> dragGlass;
  eng::Ref<eng::GameObject> tfCheckDone, objDone;
  bool isDone = false;

  static constexpr float kTrayDistance = 0.25f;  // world units, cup to the tray

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragGlass, tfCheckDone, objDone);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (objDone) objDone->SetActive(false);
  }

  void Update() override {
    if (isDone || !dragGlass || !tfCheckDone) return;
    if (!levelkit::WithinWorld(dragGlass->gameObject(), tfCheckDone.get(), kTrayDistance)) return;
    isDone = true;
    // Placed: it sits on the tray for good.
    dragGlass->SetActiveDrag(false);
    dragGlass->transform().SetParent(&tfCheckDone->transform());
    dragGlass->transform().SetLocalPosition(eng::Vec3{});
    if (objDone) objDone->SetActive(true);
  }
};
QV_REGISTER_COMPONENT(Level_223);
