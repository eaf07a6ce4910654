// Level 238: the key is under the guard dog. Barking at it is no use; given the bone, it trots
// off to its kennel, and the key it sat on opens the door.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// Two proximity watches run one after the other, each started by the step before it. The first
// ends in Eat, which sends sit away and leads to KeyFound; that shows objKey and starts the
// second, whose callback gives the right answer. The key's watch does not exist before then, so
// the steps cannot be done out of order.
class Level_238 : public BaseLevel {
  QV_COMPONENT(Level_238)
 public:
  eng::Ref<DragUI> dragUI1;  // the key
  eng::Ref<eng::GameObject> tfCheckLock;
  eng::Ref<DragUI> dragUI2;  // the bone
  eng::Ref<eng::GameObject> tfCheckEat, sit, tfCheckEnd, objKey;
  bool isDone1 = false, isDone2 = false;
  static constexpr float kNear = 0.2f;
  static constexpr float kAwaySeconds = 1, kAwayScale = 0.25f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, tfCheckLock, dragUI2, tfCheckEat, sit, tfCheckEnd, objKey);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (objKey) objKey->SetActive(false);
    if (!dragUI2 || !tfCheckEat) return;
    eat_ = levelkit::NearWatch::Start(gameObject(), dragUI2->gameObject(), tfCheckEat.get(),
                                      {.distance = kNear, .stopDrag = true, .snap = true},
                                      [this] { Eat(); });
  }

 private:
  void Eat() {
    if (dragUI2) dragUI2->gameObject()->SetActive(false);  // eaten
    // With nothing to move or nowhere to go, the walk is skipped and the key appears at once.
    if (!sit || !tfCheckEnd) return KeyFound();
    eng::Tweens::LocalMove(sit.get(), tfCheckEnd->transform().localPosition(), kAwaySeconds);
    // Both tweens last kAwaySeconds, so the end of this one also marks the end of the move.
    eng::Tweens::Scale(sit.get(), kAwayScale, kAwaySeconds).OnComplete([this] { KeyFound(); });
  }

  void KeyFound() {
    isDone1 = true;
    if (objKey) objKey->SetActive(true);
    if (!dragUI1 || !tfCheckLock) return;
    open_ = levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), tfCheckLock.get(),
                                       {.distance = kNear, .stopDrag = true}, [this] {
                                         isDone2 = true;
                                         RightAnswer();
                                       });
  }

  // Kept apart because KeyFound can run inside the callback of eat_, when Eat skips the walk.
  levelkit::NearWatch eat_, open_;
};
QV_REGISTER_COMPONENT(Level_238);
