// Level 130: open the chest. Its key is hidden under the potted plant: moving the plant uncovers
// it (and brings it to the front), and the key dragged to the lock opens the chest.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"

class Level_130 : public BaseLevel {
  QV_COMPONENT(Level_130)
 public:
  eng::Ref<eng::GameObject> key, checkOpenChest;
  bool isFoundKey = false, isComplete = false;
  eng::Ref<eng::Image> chestImg;
  std::string openChestSprt;

  static constexpr float kOpenDistance = 0.2f;  // world units, key to keyhole

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, key, checkOpenChest, chestImg, openChestSprt);
    f.Method("OnFoundKey", [this] { OnFoundKey(); });
    f.Method("DragKey", [this] { DragKey(); });
  }

  void OnFoundKey() {
    isFoundKey = true;
    if (key) key->transform().SetAsLastSibling();
  }

  void DragKey() {
    if (!isFoundKey || isComplete || !key || !checkOpenChest) return;
    if (levelkit::WorldDistance2D(key.get(), checkOpenChest.get()) >= kOpenDistance) return;
    if (chestImg) chestImg->SetSprite(openChestSprt);
    isComplete = true;
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_130);
