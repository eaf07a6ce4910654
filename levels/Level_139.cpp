// Level 139: get the rocket ready: the cat, the bucket and the toolbox lying on it must go.
// Each dropped more than a unit from the rocket fades away; when all three are gone its light
// turns green and it lifts off.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/GraphicTween.h"
#include "levels/kit/NearTarget.h"

class Level_139 : public BaseLevel {
  QV_COMPONENT(Level_139)
 public:
  eng::Ref<eng::Image> rocket;  // the rocket's light, at its centre
  std::string spDoneRocket;
  eng::Ref<eng::GameObject> v1, v2, v3;
  float distancePos = 1;  // world units
  bool isEndV1 = false, isEndV2 = false, isEndV3 = false;

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kLiftOff = 700;  // canvas units up, while the level completes

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, rocket, spDoneRocket, v1, v2, v3);
    f.Method("EndDragObjectV1", [this] { EndDrag(v1.get(), isEndV1); });
    f.Method("EndDragObjectV2", [this] { EndDrag(v2.get(), isEndV2); });
    f.Method("EndDragObjectV3", [this] { EndDrag(v3.get(), isEndV3); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    if (isEndV1 && isEndV2 && isEndV3) RightAnswer();
  }

  void RightAnswer() override {
    if (rightAnswered()) return;
    if (rocket) {
      rocket->SetSprite(spDoneRocket);
      if (eng::GameObject* body =
              rocket->transform().parent() ? rocket->transform().parent()->gameObject() : nullptr)
        eng::Tweens::LocalMoveY(body, body->transform().localPosition().y + kLiftOff,
                                kCompleteDelay);
    }
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    distancePos = 1;
  }

 private:
  void EndDrag(eng::GameObject* obstacle, bool& cleared) {
    if (cleared || !obstacle || !rocket) return;
    if (levelkit::WorldDistance2D(rocket->gameObject(), obstacle) <= distancePos) return;
    levelkit::TintGraphic(obstacle->GetComponent<eng::Image>(), {1, 1, 1, 0}, kFadeSeconds);
    cleared = true;
    CheckAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_139);
