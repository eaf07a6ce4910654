// Level 160: mend the broken heart. Push the halves together, then tap the whole heart; tapping
// a half breaks it for good and the level starts again.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/NearTarget.h"

// Joins two halves into one picture and answers when that picture is tapped. Update watches the
// distance between the two buttons and sets isDone once they meet. That flag swaps which taps
// count: before it CheckWrongAnswer can fail the level and RightAnswer does nothing, after it the
// other way round.
class Level_160 : public BaseLevel {
  QV_COMPONENT(Level_160)
 public:
  eng::Ref<eng::Image> btnLeft, btnRight, imgLeft, imgRight;
  eng::Ref<eng::GameObject> objDone;
  eng::Ref<eng::Image> imgDone1, imgDone2, imgCoin;
  std::string spNone;
  bool isDone = false;

  static constexpr float kJoinDistance = 0.5f;  // world units, inclusive

  void Describe(eng::Fields& f) override {
    // RightAnswer is routed from the joined picture; the base declares it.
    BaseLevel::Describe(f);
    QV_FIELDS(f, btnLeft, btnRight, imgLeft, imgRight, objDone, imgDone1, imgDone2, imgCoin,
              spNone);
    f.Method<bool>("CheckWrongAnswer", [this](bool isLeft) { CheckWrongAnswer(isLeft); });
  }

  // The override is a gate: a call before the halves are joined, or after the answer has been
  // given, is dropped without touching the pictures.
  void RightAnswer() override {
    if (!isDone || rightAnswered()) return;
    for (eng::Image* img : {imgDone1.get(), imgDone2.get()})
      if (img) {
        // The sprite goes first, since the native size is taken from the sprite in place.
        img->SetSprite(spNone);
        img->SetNativeSize();
      }
    if (imgCoin) imgCoin->gameObject()->SetActive(true);
    BaseLevel::RightAnswer();
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    // Placed in the override and not in CheckWrongAnswer, so a wrong answer from another caller
    // starts the level again too.
    reset_.After(this, levelkit::kResetDelay);
  }

  void CheckWrongAnswer(bool isLeft) {
    if (isDone) return;
    eng::Image* img = isLeft ? imgLeft.get() : imgRight.get();
    if (img) {
      img->SetSprite(spNone);
      img->SetNativeSize();
    }
    WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (objDone) objDone->SetActive(false);
    if (imgCoin) imgCoin->gameObject()->SetActive(false);
  }

  void Update() override {
    if (isDone || !btnLeft || !btnRight) return;
    // Nearness is measured between the buttons, while the joined picture is placed from the two
    // images.
    if (!levelkit::WithinWorld(btnLeft->gameObject(), btnRight->gameObject(), kJoinDistance))
      return;
    isDone = true;
    if (objDone && imgLeft && imgRight) {
      const eng::Vec3 a = imgLeft->transform().position(), b = imgRight->transform().position();
      // The midpoint of the halves: x of 1.0 and 1.4 puts the whole heart at 1.2.
      objDone->transform().SetPosition((a + b) * 0.5f);
      objDone->SetActive(true);
    }
    // The buttons go along with the pictures, which leaves no half to tap once the heart is whole.
    for (eng::Image* img : {imgLeft.get(), imgRight.get(), btnLeft.get(), btnRight.get()})
      if (img) img->gameObject()->SetActive(false);
  }

 private:
  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_160);
