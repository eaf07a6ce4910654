// Level 258: a thief creeps up to the house. Tap the sleepy dog and it trots to the gate; open
// the gate, then throw the bone at the thief and the dog goes for him.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

class Level_258 : public BaseLevel {
  QV_COMPONENT(Level_258)
 public:
  eng::Ref<eng::GameObject> posEnd, posEnd1, posDog;      // the shut gate; the thief; by the gate
  eng::Ref<DragUI> dragUI1, dragUI2;                      // the gate; the bone
  bool isDone = false, isDone2 = false, isDone3 = false;  // dog moved; gate open; solved
  eng::Ref<eng::Image> imgDog;
  std::string spDog;
  eng::Ref<eng::GameObject> objDog1, objDog2, objAttack;
  static constexpr float kOpen = 0.5f, kNear = 0.25f, kTrotSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, posEnd, posEnd1, posDog, dragUI1, dragUI2, imgDog, spDog, objDog1, objDog2,
              objAttack);
    f.Method("OnDog", [this] { OnDog(); });
  }

  // A second tap while the dog trots does nothing.
  void OnDog() {
    if (trotting_ || isDone || !imgDog || !dragUI1) return;
    trotting_ = true;
    imgDog->SetSprite(spDog);
    auto ready = [this] {
      isDone = true;
      dragUI1->SetActiveDragNew(true);
      gate_ = levelkit::EachFrame(gameObject(), [this] { WatchGate(); });
    };
    if (!posDog) return ready();
    eng::Tweens::Move(imgDog->gameObject(), posDog->transform().position(), kTrotSeconds)
        .OnComplete(ready);
  }

 protected:
  void Start() override {
    if (dragUI1) dragUI1->SetActiveDragNew(false);
    if (dragUI2) dragUI2->SetActiveDragNew(false);
    BaseLevel::Start();
  }

 private:
  void WatchGate() {
    if (isDone2 || !dragUI1->isCanActive) return;
    if (levelkit::WorldDistance2D(dragUI1->gameObject(), posEnd.get()) < kOpen) return;
    isDone2 = true;
    gate_.Dispose();
    dragUI1->SetActiveDrag(false);
    if (!dragUI2) return;
    dragUI2->SetActiveDragNew(true);
    bone_ = levelkit::NearWatch::Start(gameObject(), dragUI2->gameObject(), posEnd1.get(),
                                       {.distance = kNear, .stopDrag = true, .snap = true}, [this] {
                                         isDone3 = true;
                                         if (objDog1) objDog1->SetActive(false);
                                         if (objDog2) objDog2->SetActive(false);
                                         if (objAttack) objAttack->SetActive(true);
                                         RightAnswer();
                                       });
  }

  bool trotting_ = false;
  eng::Subscription gate_;
  levelkit::NearWatch bone_;
};
QV_REGISTER_COMPONENT(Level_258);
