// Level 167: one of them is a plain-clothes police officer. Set the police dog on the thief and
// see who gives chase.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"

// Makes one button's meaning depend on whether the chase has happened. Update waits for the held
// dog to come near keTrom, then sets isEnd, hides the dog and changes both runners' pictures. From
// then on a tap on man is right, where before it was wrong.
class Level_167 : public BaseLevel {
  QV_COMPONENT(Level_167)
 public:
  eng::Ref<eng::Button> man, keTrom, ongGia, baGia, duaTre;
  eng::Ref<eng::GameObject> dogObj;
  std::string keTromRun, manRun;
  eng::Ref<eng::GameObject> posManRun;
  bool isEnd = false, isChoiceDog = false;

  static constexpr float kSniffDistance = 0.2f;  // world units, inclusive
  static constexpr float kChaseSeconds = 0.2f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, man, keTrom, ongGia, baGia, duaTre, dogObj, keTromRun, manRun, posManRun);
    f.Method<bool>("ChoiceDog", [this](bool held) { isChoiceDog = held; });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // isEnd is read at each tap, not when the handler is set, so this one handler serves both
    // before and after the chase.
    levelkit::OnClick(man.get(), [this] { isEnd ? RightAnswer() : WrongAnswer(); });
    // These four stay wrong even after the chase, the thief included.
    for (eng::Button* b : {keTrom.get(), ongGia.get(), baGia.get(), duaTre.get()})
      levelkit::OnClick(b, [this] { WrongAnswer(); });
  }

  void Update() override {
    if (isEnd || !isChoiceDog || !keTrom ||
        !levelkit::WithinWorld(dogObj.get(), keTrom->gameObject(), kSniffDistance))
      return;
    // Marks the chase as run, not the level as answered: the player still has to tap man. It also
    // keeps the chase from starting again.
    isEnd = true;
    dogObj->SetActive(false);
    SetRunning(keTrom.get(), keTromRun);
    SetRunning(man.get(), manRun);
    if (man && posManRun)
      eng::Tweens::Move(man->gameObject(), posManRun->transform().position(), kChaseSeconds)
          .SetUpdate(true);
  }

 private:
  // Takes a null button or one without an Image and leaves it alone. The size is set after the
  // sprite so that it fits the new picture.
  static void SetRunning(eng::Button* who, const std::string& sprite) {
    if (!who) return;
    if (auto* img = who->gameObject()->GetComponent<eng::Image>()) {
      img->SetSprite(sprite);
      img->SetNativeSize();
    }
  }
};
QV_REGISTER_COMPONENT(Level_167);
