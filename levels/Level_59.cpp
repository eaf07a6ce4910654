// Level 59: wake the sleeping pig. Taps do nothing for it (they are wrong); a finger kept on it
// for three seconds wakes it, cross.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Hold.h"
#include "levels/kit/SpringBack.h"

// Pointer events start and stop a hold timer, and Update advances it by frame time while the
// finger stays down, copying its progress to the bar. When the timer reports the hold complete,
// Update calls RightAnswer, which swaps the pig's looks before the base class takes over. Taps and
// spring-backs go straight to WrongAnswer and don't touch the timer.
class Level_59 : public BaseLevel {
  QV_COMPONENT(Level_59)
 public:
  eng::Ref<eng::Button> thePig, theRock, theClock, theBanana;
  eng::Ref<eng::Image> imgSleepy, imgAngry;
  eng::Ref<eng::Image> imgTimeLine;  // filled while the pig is held
  std::string Pig_angry, Pig_sleepy;
  bool isEnd = false;
  float timeNeedHold = 3;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, thePig, theRock, theClock, theBanana, imgSleepy, imgAngry, imgTimeLine, Pig_angry,
              Pig_sleepy, timeNeedHold);
    f.Method("OnPointDown", [this] { hold_.Down(); });
    // Releasing starts the count again and empties the bar at once.
    f.Method("OnPointUp", [this] {
      hold_.Up();
      ShowProgress();
    });
  }

  void RightAnswer() override {
    // Set first, so Update stops ticking even if the finger is still down and the answer is given
    // once per hold.
    isEnd = true;
    SetPig(Pig_angry);
    if (imgSleepy) imgSleepy->gameObject()->SetActive(false);
    if (imgAngry) imgAngry->gameObject()->SetActive(true);
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Replaces the timer's initial 3 with the field's value, so the field decides the length; it
    // must come before the first Tick.
    hold_.SetNeeded(timeNeedHold);
    SetPig(Pig_sleepy);
    if (imgSleepy) imgSleepy->gameObject()->SetActive(true);
    if (imgAngry) imgAngry->gameObject()->SetActive(false);
    ShowProgress();
    // The list holds pointers to the Ref members, so no Ref is copied.
    for (auto* b : {&thePig, &theRock, &theClock, &theBanana})
      levelkit::OnClick(b->get(), [this] { WrongAnswer(); });
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
  }

  void Update() override {
    if (isEnd || !hold_.holding()) return;
    if (hold_.Tick(world().time().deltaTime)) {
      // Hidden here rather than in RightAnswer, so only a completed hold removes the bar.
      if (imgTimeLine) imgTimeLine->gameObject()->SetActive(false);
      RightAnswer();
      return;
    }
    ShowProgress();
  }

 private:
  void SetPig(const std::string& sprite) {
    // A missing button or one without an Image leaves the picture unchanged.
    if (eng::Image* img = thePig ? thePig->gameObject()->GetComponent<eng::Image>() : nullptr)
      img->SetSprite(sprite);
  }
  void ShowProgress() {
    if (imgTimeLine) imgTimeLine->SetFillAmount(hold_.progress());
  }
  levelkit::HoldTimer hold_{3};
};
QV_REGISTER_COMPONENT(Level_59);
