// Level 109: the fish tank is empty. The balls hide a bucket of water underneath: move them,
// then carry the bucket over the tank and it pours. Let go of the bucket anywhere else and it
// goes back.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "toolkit/DragUI.h"

class Level_109 : public BaseLevel {
  QV_COMPONENT(Level_109)
 public:
  std::vector<eng::Ref<eng::Image>> lsBalls;  // the balls over the bucket
  eng::Ref<eng::Image> mask;                  // the water in the tank, filled from empty

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsBalls, mask);
  }

  // Solved: the balls take no more touches.
  void FreezeBalls() {
    for (auto& ball : lsBalls)
      if (ball) ball->raycastTarget = false;
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (mask) {
      mask->type = eng::Image::Filled;
      mask->SetFillAmount(0);
    }
  }
};
QV_REGISTER_COMPONENT(Level_109);

// The bucket: over the "Finish" tank its first drag event pours it.
class Level_109_Box : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_109_Box)
 public:
  eng::Ref<Level_109> level_109;
  eng::Vec3 posStart;                // local, taken at start
  bool isCheckDone = false;          // over the tank
  eng::Ref<eng::GameObject> posEnd;  // where it tips over the tank
  eng::Ref<eng::Image> mask;         // the water in the bucket (optional)
  bool isDone = false;

  static constexpr float kPourSeconds = 1, kBackSeconds = 0.5f, kTipDegrees = -90;

  void Describe(eng::Fields& f) override {
    QV_FIELDS(f, level_109, posEnd);
    f.Field("mask", mask);
    f.Optional("mask");
    f.Method("OnDrag", [this] { OnDrag(); });
    f.Method("EndDrag", [this] { EndDrag(); });
  }

  void OnTriggerEnter2D(eng::Collider2D* other) override {
    if (other && other->CompareTag("Finish")) isCheckDone = true;
  }
  void OnTriggerExit2D(eng::Collider2D* other) override {
    if (other && other->CompareTag("Finish")) isCheckDone = false;
  }

  void OnDrag() {
    if (!isCheckDone || isDone || !level_109 || !posEnd) return;
    isDone = true;
    level_109->FreezeBalls();
    if (auto* drag = gameObject()->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    eng::GameObject* box = gameObject();
    box->transform().SetLocalPosition(posEnd->transform().localPosition());
    if (eng::Image* water = level_109->mask.get()) Fill(water, 1);
    if (eng::Image* own = mask.get()) Fill(own, 0);
    eng::Tweens::LocalRotate(box, kTipDegrees, kPourSeconds).OnComplete([this, box] {
      eng::Tweens::LocalRotate(box, 0, kBackSeconds).OnComplete([this, box] {
        eng::Tweens::LocalMove(box, posStart, kBackSeconds).OnComplete([this] {
          if (level_109) level_109->RightAnswer();
        });
      });
    });
  }

  void EndDrag() {
    if (isDone || isCheckDone || !level_109) return;
    level_109->WrongAnswer();
    transform().SetLocalPosition(posStart);
  }

 protected:
  void Start() override { posStart = transform().localPosition(); }

 private:
  static void Fill(eng::Image* image, float to) {
    image->type = eng::Image::Filled;
    eng::Tweens::Fill(
        image->gameObject(), [image] { return image->fillAmount; },
        [image](float v) { image->SetFillAmount(v); }, to, kPourSeconds);
  }
};
QV_REGISTER_COMPONENT(Level_109_Box);
