// Level 225: cook the noodles. Water into the pot, then the noodles, then the stove held on for
// three seconds. Letting go before that starts the count again.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/Hold.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_225 : public BaseLevel {
  QV_COMPONENT(Level_225)
 public:
  eng::Ref<DragUI> dragUI1, dragUI2, dragUI3;  // the pot, the water, the noodles
  bool isDone1 = false, isDone2 = false, isDone3 = false, isDone4 = false;
  float timeDown = 0;
  eng::Ref<eng::Image> viewMiTom;
  std::string spMiTom1, spMiTom2, spMiTom3;

  static constexpr float kAddDistance = 0.25f;  // world units, pot to what goes in
  static constexpr float kCookSeconds = 3;
  static constexpr float kBackSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, dragUI2, dragUI3, viewMiTom, spMiTom1, spMiTom2, spMiTom3);
    f.Method("OnLevelDown", [this] { OnLevelDown(); });
    f.Method("OnLevelUp", [this] { OnLevelUp(); });
  }

  // The stove counts only with water and noodles in.
  void OnLevelDown() {
    if (!isDone1 || !isDone2) return;
    hold_.Down();
    isDone3 = true;
  }
  void OnLevelUp() {
    hold_.Up();
    isDone3 = false;
  }

  void RightAnswer() override {
    if (viewMiTom) viewMiTom->SetSprite(spMiTom3);
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (dragUI1) potStart_ = dragUI1->transform().position();
  }

  void Update() override {
    if (!isDone1)
      isDone1 = PutIn(dragUI2.get(), spMiTom1);
    else if (!isDone2 && (isDone2 = PutIn(dragUI3.get(), spMiTom2)))
      BackOnStove();
    if (isDone4) return;
    timeDown = hold_.held();
    if (!hold_.Tick(world().time().deltaTime)) return;
    isDone4 = true;
    RightAnswer();
  }

 private:
  // Filled, the pot goes back on the stove, where it is cooked.
  void BackOnStove() {
    dragUI1->SetActiveDrag(false);
    eng::Tweens::Move(dragUI1->gameObject(), potStart_, kBackSeconds);
  }

  bool PutIn(DragUI* item, const std::string& picture) {
    if (!item || !item->isCanActive || !dragUI1 ||
        !levelkit::WithinWorld(dragUI1->gameObject(), item->gameObject(), kAddDistance))
      return false;
    item->SetActiveDrag(false);
    item->gameObject()->SetActive(false);
    if (viewMiTom) viewMiTom->SetSprite(picture);
    return true;
  }

  levelkit::HoldTimer hold_{kCookSeconds};
  eng::Vec3 potStart_;
};
QV_REGISTER_COMPONENT(Level_225);
