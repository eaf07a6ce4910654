// Level 162: how many coins are in the safe? Turn the phone upside down: the key falls into the
// lock, the safe opens and the twelve coins show.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/TypedAnswer.h"
#include "toolkit/DeviceGestures.h"

class Level_162 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_162)
 public:
  eng::Ref<eng::Image> chestImg;
  std::string iconChestOpen;
  bool isEnd = false;
  eng::Vec3 dir;
  eng::Ref<eng::GameObject> EndKeyMove, TransformKey;

  Level_162() : TypedNumberLevel(12) {}

  void Describe(eng::Fields& f) override {
    TypedNumberLevel::Describe(f);
    QV_FIELDS(f, chestImg, iconChestOpen, EndKeyMove, TransformKey);
  }

 protected:
  bool AnswerAllowed() const override { return isEnd; }

  void Start() override {
    TypedNumberLevel::Start();
    if (TransformKey) TransformKey->SetActive(false);
  }

  void Update() override {
    if (isEnd || !DeviceGestures::IsUpsideDown(DeviceGestures::TiltTest(dir))) return;
    isEnd = true;
    if (chestImg) chestImg->SetSprite(iconChestOpen);
    if (TransformKey && EndKeyMove) {
      TransformKey->SetActive(true);
      eng::Tweens::LocalMove(TransformKey.get(), EndKeyMove->transform().localPosition(), 0.5f)
          .SetEase(eng::Ease::Linear);
    }
  }
};
QV_REGISTER_COMPONENT(Level_162);
