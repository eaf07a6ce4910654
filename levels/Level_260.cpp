// Level 260: the sun is too weak to light the cold morning. A stick from the log catches
// fire at the sun, lights the campfire, and the campfire's big flame carried up makes the sun
// shine again.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/GraphicTween.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_260 : public BaseLevel {
  QV_COMPONENT(Level_260)
 public:
  eng::Ref<DragUI> dragUI1, dragUI2;  // the stick; the campfire's flame
  // Stick out; stick lit; campfire lit; solved.
  bool isDone = false, isDone1 = false, isDone2 = false, isDone3 = false;
  eng::Ref<eng::Image> imgPlayer_1, imgPlayer_2;
  std::string spPlayer_1, spPlayer_2;
  eng::Ref<eng::GameObject> tfSun, tfFires;  // the sun; the log by the campfire
  eng::Ref<eng::GameObject> fireLong;        // the flame on the stick
  eng::Ref<eng::GameObject> fireDongLua;     // the campfire's blaze
  eng::Ref<eng::Image> imgDark;              // the night over the scene
  static constexpr float kNear = 0.25f, kGrowSeconds = 1, kDawnSeconds = 1, kDawnAlpha = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, dragUI2, imgPlayer_1, imgPlayer_2, spPlayer_1, spPlayer_2, tfSun, tfFires,
              fireLong, fireDongLua, imgDark);
    f.Method("OnFire", [this] { OnFire(); });
  }

  // The log gives one stick; later taps do nothing.
  void OnFire() {
    if (isDone || !dragUI1) return;
    isDone = true;
    dragUI1->gameObject()->SetActive(true);
    dragUI1->SetActiveDragNew(true);
    light_ = levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), tfSun.get(),
                                        {.distance = kNear}, [this] { LightStick(); });
  }

 protected:
  void Start() override {
    if (dragUI1) dragUI1->SetActiveDragNew(false);
    if (dragUI2) dragUI2->SetActiveDragNew(false);
    BaseLevel::Start();
  }

 private:
  void LightStick() {
    isDone1 = true;
    if (fireLong) fireLong->SetActive(true);
    campfire_ = levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), tfFires.get(),
                                           {.distance = kNear, .stopDrag = true},
                                           [this] { LightCampfire(); });
  }

  void LightCampfire() {
    isDone2 = true;
    dragUI1->gameObject()->SetActive(false);  // burnt up in the campfire
    if (fireDongLua) eng::Tweens::Scale(fireDongLua.get(), 1.0f, kGrowSeconds);
    if (!dragUI2) return;
    // The flame is only taken once it has grown; the tween lives on it, so it ends with it.
    eng::Tweens::Scale(dragUI2->gameObject(), 1.0f, kGrowSeconds).OnComplete([this] {
      dragUI2->SetActiveDragNew(true);
      sun_ = levelkit::NearWatch::Start(gameObject(), dragUI2->gameObject(), tfSun.get(),
                                        {.distance = kNear, .stopDrag = true, .snap = true},
                                        [this] { Dawn(); });
    });
  }

  void Dawn() {
    isDone3 = true;
    if (imgDark) levelkit::FadeGraphic(imgDark.get(), kDawnAlpha, kDawnSeconds);
    if (tfSun)
      if (auto* sun = tfSun->GetComponent<eng::Image>())
        levelkit::TintGraphic(sun, {1, 1, 1, 1}, kDawnSeconds);  // the pale sun shines
    if (imgPlayer_1) imgPlayer_1->SetSprite(spPlayer_1);
    if (imgPlayer_2) imgPlayer_2->SetSprite(spPlayer_2);
    RightAnswer();
  }

  levelkit::NearWatch light_, campfire_, sun_;
};
QV_REGISTER_COMPONENT(Level_260);
