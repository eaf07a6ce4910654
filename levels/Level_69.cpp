// Level 69: the cat is after the mouse. Taps are wrong; pinched bigger than the cat, the mouse
// is safe.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/SpringBack.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

class Level_69 : public BaseLevel {
  QV_COMPONENT(Level_69)
 public:
  eng::Ref<eng::Button> btMouse, btCat;
  float maxScale = 0.8f;  // the mouse's scale that wins

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btMouse, btCat, maxScale);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* b : {&btMouse, &btCat}) levelkit::OnClick(b->get(), [this] { WrongAnswer(); });
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    ZoomObject* zoom = btMouse ? btMouse->gameObject()->GetComponent<ZoomObject>() : nullptr;
    levelkit::WaitForZoom(gameObject(), zoom, levelkit::ZoomGoal::AtLeast, maxScale,
                          [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_69);
