// Level 227: light the candle. A match only lights once struck along the box's side; a lit match
// at the wick lights the candle.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_227 : public BaseLevel {
  QV_COMPONENT(Level_227)
 public:
  eng::Ref<DragUI> dragUI1;           // the match
  eng::Ref<eng::GameObject> tfCheck;  // the wick
  bool isDone1 = false, isDone2 = false;
  eng::Ref<eng::Image> view1;  // the match head
  std::string sp1;
  eng::Ref<eng::GameObject> fire;

  static constexpr float kStrikeX = -350;        // local x of the striker, in the match's frame
  static constexpr float kWickDistance = 0.25f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, tfCheck, view1, sp1, fire);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (fire) fire->SetActive(false);
  }

  void Update() override {
    if (!dragUI1) return;
    if (!isDone1) {
      if (dragUI1->transform().localPosition().x > kStrikeX) return;
      isDone1 = true;
      if (view1) view1->SetSprite(sp1);
      return;
    }
    if (isDone2 || !levelkit::WithinWorld(dragUI1->gameObject(), tfCheck.get(), kWickDistance))
      return;
    isDone2 = true;
    if (fire) fire->SetActive(true);
    dragUI1->SetActiveDrag(false);
    dragUI1->gameObject()->SetActive(false);  // burnt out, off the candle's picture
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_227);
