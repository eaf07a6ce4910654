// Level 37: open the lock. The key is shut in the box; turned upside down, the phone lets it fall
// out, and dragged onto the lock it opens it. The tools are decoys: tapped or dragged away they
// are wrong (a drag springs back).
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/DropZone.h"
#include "levels/kit/SpringBack.h"
#include "toolkit/DeviceGestures.h"

class Level_37 : public BaseLevel {
  QV_COMPONENT(Level_37)
 public:
  eng::Ref<eng::Button> theLock, theSaw, theHammer, theScissors, theBox;
  eng::Ref<eng::GameObject> TransformKey, TransformLock, EndKeyMove;
  eng::Vec3 dir;
  bool isEnd = false;
  float maxX = 0, minX = 0, minY = 0, maxY = 0;

  static constexpr float kFallSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theLock", theLock);
    f.Field("theSaw", theSaw);
    f.Field("theHammer", theHammer);
    f.Field("theScissors", theScissors);
    f.Field("theBox", theBox);
    f.Field("TransformKey", TransformKey);
    f.Field("TransformLock", TransformLock);
    f.Field("EndKeyMove", EndKeyMove);
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
  }

  void EndDrag(eng::GameObject* tran) {
    if (!isEnd || !lockZone_.Holds(tran)) return;
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* b : {&theLock, &theSaw, &theHammer, &theScissors, &theBox})
      levelkit::OnClick(b->get(), [this] { WrongAnswer(); });
    lockZone_ = levelkit::DropZone::Of(TransformLock.get());
    minX = lockZone_.minX, maxX = lockZone_.maxX, minY = lockZone_.minY, maxY = lockZone_.maxY;
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    SetKeyGrabbable(false);  // shut in the box until it falls out
  }

  void Update() override {
    if (isEnd || !TransformKey || !EndKeyMove) return;
    if (!DeviceGestures::IsUpsideDown(DeviceGestures::TiltTest(dir))) return;
    isEnd = true;
    SetKeyGrabbable(true);
    TransformKey->transform().SetAsLastSibling();  // out of the box, in front of everything
    eng::Tweens::LocalMove(TransformKey.get(), EndKeyMove->transform().localPosition(),
                           kFallSeconds)
        .SetEase(eng::Ease::Linear);
  }

 private:
  void SetKeyGrabbable(bool on) {
    if (!TransformKey) return;
    if (auto* img = TransformKey->GetComponent<eng::Image>()) img->raycastTarget = on;
  }
  levelkit::DropZone lockZone_;
};
QV_REGISTER_COMPONENT(Level_37);
