// Level 261: steal the two bananas past the tigers. Shaking the tree brings the basket down; the
// tigers turn every 2 s, and a banana moved while they look this way is caught. Only while they
// look away do the bananas go into the basket.
#include <string>

#include "core/BaseLevel.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DeviceGestures.h"
#include "toolkit/DragUI.h"

class Level_261 : public BaseLevel {
  QV_COMPONENT(Level_261)
 public:
  eng::Ref<DragUI> dragUI1, dragUI2;  // the bananas
  eng::Ref<eng::Image> imgTiger_1, imgTiger_2;
  std::string spTiger_1_L, spTiger_1_R, spTiger_2_L, spTiger_2_R;
  eng::Ref<eng::GameObject> tfNgon;  // the basket
  bool isShake = false, isEnd = false, isDone = false, isLeft = false;
  float time = 0;
  eng::Vec3 shakeDir;
  static constexpr float kTurnSeconds = 2, kDropSeconds = 1, kBasketY = -146, kNear = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, dragUI2, imgTiger_1, imgTiger_2, spTiger_1_L, spTiger_1_R, spTiger_2_L,
              spTiger_2_R, tfNgon);
    f.Method("Rung", [this] { Shaken(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (DragUI* d : {dragUI1.get(), dragUI2.get()})
      if (d) d->SetActiveDragNew(false);
    ShowTigers();
  }

  void Update() override {
    if (isEnd) return;
    // Once only: the shake ends its own test.
    if (!isShake && DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard)) {
      eng::Debug::Log(StringHelper::StringColor("Shakeeeeeeeeee", ColorString::red));
      Shaken();
    }
    time += world().time().deltaTime;
    while (time >= kTurnSeconds) {
      time -= kTurnSeconds;
      isLeft = !isLeft;
      ShowTigers();
    }
    if (!isLeft)
      for (DragUI* d : {dragUI1.get(), dragUI2.get()})
        if (d && d->isDraging) return WrongAnswer();
  }

 private:
  void Shaken() {
    if (isShake) return;
    isShake = true;
    if (!tfNgon) return;
    eng::Tweens::LocalMoveY(tfNgon.get(), kBasketY, kDropSeconds).OnComplete([this] {
      for (int i = 0; i < 2; ++i) {
        DragUI* d = (i == 0 ? dragUI1 : dragUI2).get();
        if (!d) continue;
        d->SetActiveDragNew(true);
        in_[i] = levelkit::NearWatch::Start(gameObject(), d->gameObject(), tfNgon.get(),
                                            {.distance = kNear, .stopDrag = true},
                                            [this, d] { Stolen(d); });
      }
    });
  }

  void Stolen(DragUI* d) {
    d->gameObject()->SetActive(false);
    if (++stolen_ < 2) return;
    isDone = isEnd = true;
    RightAnswer();
  }

  // Noto's tiger faces left; looking right it is mirrored.
  void ShowTigers() {
    auto show = [this](eng::Image* img, const std::string& left, const std::string& right) {
      if (!img) return;
      img->SetSprite(isLeft ? left : right);
      eng::Vec3 s = img->transform().localScale();
      s.x = isLeft ? 1 : -1;
      img->transform().SetLocalScale(s);
    };
    show(imgTiger_1.get(), spTiger_1_L, spTiger_1_R);
    show(imgTiger_2.get(), spTiger_2_L, spTiger_2_R);
  }

  levelkit::NearWatch in_[2];
  int stolen_ = 0;
};
QV_REGISTER_COMPONENT(Level_261);
