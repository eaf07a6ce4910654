// Level 155: open the door. The key is up in the tree: tap the tree until it falls out, then
// carry it to the door.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_155 : public BaseLevel {
  QV_COMPONENT(Level_155)
 public:
  eng::Ref<eng::GameObject> DoorObj;
  eng::Ref<DragUI> keyObj;
  eng::Ref<eng::GameObject> treeObj;
  bool isEnd = false;
  int numShakeTree = 0;

  static constexpr int kTapsToDrop = 3;
  static constexpr float kKeyGroundY = -1.3f;  // world units
  static constexpr float kDoorDistance = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, DoorObj, keyObj, treeObj);
    f.Method("ShakeTree", [this] { ShakeTree(); });
  }

  void ShakeTree() {
    if (!treeObj) return;
    eng::Tweens::KillTweensOf(treeObj.get());
    treeObj->transform().SetLocalRotationZ(0);
    eng::Tweens::PunchRotation(treeObj.get(), 20, 0.3f, 10, 1);
    if (++numShakeTree < kTapsToDrop || !keyObj) return;
    // Every tap from the third drops the key again from wherever it is.
    keyObj->gameObject()->SetActive(true);
    eng::Tweens::MoveY(keyObj->gameObject(), kKeyGroundY, 0.5f).OnComplete([this] {
      if (keyObj) keyObj->SetActiveDragNew(true);
    });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (keyObj) {
      keyObj->SetActiveDragNew(false);
      keyObj->gameObject()->SetActive(false);
    }
  }
  void Update() override {
    if (isEnd || !keyObj || !keyObj->gameObject()->activeSelf()) return;
    if (levelkit::WithinWorld(keyObj->gameObject(), DoorObj.get(), kDoorDistance)) {
      isEnd = true;
      keyObj->SetActiveDrag(false);
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_155);
