// Level 82: stop the car. It drives round and round; the word on the sign, dragged onto the road
// ahead of it, stops it when it gets there. The word is the player's language's.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerLanguage.h"

class Level_82 : public BaseLevel {
  QV_COMPONENT(Level_82)
 public:
  eng::Ref<eng::GameObject> theCar;
  float speed = 250;                                // canvas units a second
  eng::Ref<eng::GameObject> StopText;               // the current language's word
  std::vector<levelkit::LanguageObject> StopTexts;  // the word in every language
  bool isEnd = true;                                // the car waits a second before it starts

  static constexpr float kStartDelay = 1;
  static constexpr float kWrapMargin = 150;     // canvas units past the play area's sides
  static constexpr float kStopDistance = 0.5f;  // world units
  static constexpr float kRoadTop = -180, kRoadBottom = -300;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theCar, speed);
    f.Records("StopTexts", StopTexts);
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject*) {
      if (!isEnd) Check();
    });
  }

  void RightAnswer() override {
    isEnd = true;
    BaseLevel::RightAnswer();
  }

  void WrongAnswer() override {
    if (!isEnd) BaseLevel::WrongAnswer();
  }

  // The question, the title, and the word of the current language on the sign.
  void UpdateText() override {
    BaseLevel::UpdateText();
    const levelkit::LanguageObject* shown = levelkit::ShowForLanguage(StopTexts);
    StopText = shown ? shown->object : eng::Ref<eng::GameObject>();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(theCar.get(), [this] { WrongAnswer(); });
    eng::Timer::Once(gameObject(), kStartDelay, [this] { isEnd = false; });
  }

  void Update() override {
    if (isEnd || !theCar) return;
    eng::Transform& t = theCar->transform();
    eng::Vec3 p = t.localPosition();
    p.x += speed * world().time().deltaTime;
    if (auto b = levelkit::ReadPlayBounds(); b && p.x >= b->right + kWrapMargin)
      p.x = b->left - kWrapMargin;
    t.SetLocalPosition(p);
    Check();
  }

 private:
  void Check() {
    if (!StopText || !theCar) return;
    const float y = StopText->transform().localPosition().y;
    if (y < kRoadBottom || y > kRoadTop) return;
    if (levelkit::WithinWorld(theCar.get(), StopText.get(), kStopDistance)) RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_82);
