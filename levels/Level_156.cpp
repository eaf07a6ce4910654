// Level 156: free the cat. Smash the piñata with the hammer for the key, unlock the cage, then
// shake the phone so the cat runs out.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DeviceGestures.h"
#include "toolkit/DragUI.h"

// Runs a chain of three steps in Update, each opened by the flag that the step before it sets: the
// hammer reaches chestImg and the key appears, the key reaches lockObj and the cage opens, then a
// hard shake moves the cat and answers. The three progress flags are never cleared, so no step
// runs twice.
class Level_156 : public BaseLevel {
  QV_COMPONENT(Level_156)
 public:
  eng::Ref<eng::Image> cageImg, chestImg, catImg;
  std::string cageOpen, chestOpen, catRun;
  eng::Ref<DragUI> key, hammer;
  eng::Ref<eng::Image> lockObj;
  bool isChoiceHammer = false;
  bool isEnd = false, isChestOpend = false, isDestroyCage = false;
  eng::Vec3 shakeDir;

  static constexpr float kReach = 0.3f;  // world units
  static constexpr float kCatStep = 50;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, cageImg, cageOpen, chestImg, chestOpen, catImg, catRun, key, hammer, lockObj);
    f.Method<bool>("IsChoiceHammer", [this](bool held) { isChoiceHammer = held; });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (key) key->gameObject()->SetActive(false);
  }

  void Update() override {
    if (isEnd) return;
    // Being near is not enough: the hammer works only while isChoiceHammer is true, which the
    // routed method switches on and off.
    if (!isChestOpend && isChoiceHammer && hammer &&
        levelkit::WithinWorld(hammer->gameObject(), chestImg ? chestImg->gameObject() : nullptr,
                              kReach)) {
      isChestOpend = true;
      chestImg->SetSprite(chestOpen);
      if (key) key->gameObject()->SetActive(true);
    }
    // Here distance alone decides, with no held flag. The chest step has already run in this
    // frame, so a key that appears within reach of the lock opens it at once.
    if (isChestOpend && !isDestroyCage && key && lockObj &&
        levelkit::WithinWorld(key->gameObject(), lockObj->gameObject(), kReach)) {
      isDestroyCage = true;
      if (cageImg) cageImg->SetSprite(cageOpen);
      lockObj->gameObject()->SetActive(false);
      key->gameObject()->SetActive(false);
    }
    // The flag is tested first, so shakes made before the cage is open are not even read.
    if (isDestroyCage && DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard)) {
      isEnd = true;
      if (catImg) {
        catImg->SetSprite(catRun);
        auto& t = catImg->transform();
        t.SetAsLastSibling();  // drawn over the open cage
        auto p = t.localPosition();
        // A step from where the cat is: local x 100 becomes 150.
        t.SetLocalPosition(eng::Vec3{p.x + kCatStep, p.y, p.z});
      }
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_156);
