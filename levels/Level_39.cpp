// Level 39: find the wood. The ice lolly's stick is hidden in the ice under its cream: wiping the
// cream melts the ice away step by step, and then the stick can be tapped. The food around is
// wrong, tapped or dragged (a drag springs back and pauses the wiping).
#include "core/BaseLevel.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/SpringBack.h"
#include "levels/kit/Wipe.h"

class Level_39 : public BaseLevel {
  QV_COMPONENT(Level_39)
 public:
  eng::Ref<eng::Button> theChocolate, theApple, theBread, theIce, woodIce;
  eng::Ref<eng::Image> imgIce;      // taken from theIce at start
  eng::Ref<eng::GameObject> Creem;  // the cream on the ice, gone with it
  int currentClear = 0;
  bool isChoiceObj = false;
  bool isIceOver = false, isDone = false;
  eng::Vec3 touch_0, touch_1;

  static constexpr int kClearSteps = 4;
  static constexpr float kAlphaStep = 0.25f;
  static constexpr float kFillSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theChocolate", theChocolate);
    f.Field("theApple", theApple);
    f.Field("theBread", theBread);
    f.Field("theIce", theIce);
    f.Field("woodIce", woodIce);
    f.Field("Creem", Creem);
    f.Method("OnPointDown", [this] { OnPointDown(); });
    f.Method("OnPointUp", [this] { OnPointUp(); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
    f.Method<eng::GameObject*>("BeginDragWrong", [this](eng::GameObject* t) { BeginDragWrong(t); });
    f.Method<eng::GameObject*>("EndDragWrong", [this](eng::GameObject* t) { EndDragWrong(t); });
  }

  // The stick: right once the ice is gone, nothing before.
  void CheckAnswer() {
    if (isIceOver) RightAnswer();
  }

  void OnPointDown() { touch_0 = FirstTouch(); }
  // The stick let go of: once the ice is gone, the lolly fills in again and that is the answer.
  // Before that a release means nothing (it used to answer right whatever the ice).
  void OnPointUp() {
    touch_1 = FirstTouch();
    if (!isIceOver || !imgIce || filling_) return;
    filling_ = true;
    eng::GameObject* go = imgIce->gameObject();
    eng::Tweens::KillTweensOf(go);
    imgIce->SetFillAmount(0);
    eng::Ref<eng::Image> img = imgIce;
    eng::Tweens::Fill(
        gameObject(), [img] { return img ? img->fillAmount : 1.0f; },
        [img](float v) {
          if (img) img->SetFillAmount(v);
        },
        1, kFillSeconds)
        .OnComplete([this] { RightAnswer(); });
  }

  void BeginDragWrong(eng::GameObject* tran) {
    isChoiceObj = true;
    if (spring_) spring_->BeginDrag(tran);
  }
  void EndDragWrong(eng::GameObject* tran) {
    isChoiceObj = false;
    if (spring_) spring_->EndDrag(tran);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* b : {&theChocolate, &theApple, &theBread, &theIce})
      levelkit::OnClick(b->get(), [this] { WrongAnswer(); });
    levelkit::OnClick(woodIce.get(), [this] { CheckAnswer(); });
    imgIce.Reset(theIce ? theIce->gameObject()->GetComponent<eng::Image>() : nullptr);
    spring_.Reset(gameObject()->GetComponent<levelkit::SpringBack>());
    if (spring_) {
      spring_->seconds = 0;
      spring_->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    }
    wipe_ = levelkit::Wipe::Start(
        gameObject(), {.name = "Creem", .steps = kClearSteps},
        [this](int n) {
          currentClear = n;
          if (n < kClearSteps && imgIce)
            imgIce->color = eng::Color{1, 1, 1, 1.0f - kAlphaStep * static_cast<float>(n)};
        },
        [this] {
          currentClear = kClearSteps;
          isIceOver = isDone = true;
          if (theIce) theIce->gameObject()->SetActive(false);
          if (Creem) Creem->SetActive(false);
        });
    wipe_.SetPaused([this] { return isChoiceObj; });
  }

 private:
  // The first touch's screen point, or the pointer's when no finger is down.
  eng::Vec3 FirstTouch() const {
    const eng::Input& in = world().Get<eng::Input>();
    if (in.touchCount() > 0) return eng::Vec3{in.touches().front().position, 0};
    return in.mousePosition();
  }

  eng::Ref<levelkit::SpringBack> spring_;
  levelkit::Wipe wipe_;
  bool filling_ = false;
};
QV_REGISTER_COMPONENT(Level_39);
