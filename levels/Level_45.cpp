// Level 45: empty the glass. Turned upside down, the phone pours the water out (once).
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "toolkit/DeviceGestures.h"

// Waits in Update for the phone to be upside down, then runs one tween that drains waterMain's
// fill to 0, hides the layers as the level falls and answers when it ends. doneLevel is set before
// the tween starts, so later frames can't start a second pour.
class Level_45 : public BaseLevel {
  QV_COMPONENT(Level_45)
 public:
  std::vector<eng::Ref<eng::GameObject>> lsWater;  // bottom to top
  eng::Ref<eng::Image> waterMain;
  eng::Vec3 dir;
  bool doneLevel = false;

  static constexpr float kPourSeconds = 1;
  // Fill amounts below which layers 2, 1 and 0 are gone.
  static constexpr float kLayerGone[3] = {0.329f, 0.646f, 1.0f};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("lsWater", lsWater);
    f.Field("waterMain", waterMain);
  }

 protected:
  void Update() override {
    if (doneLevel || !waterMain || waterMain->fillAmount == 0) return;
    if (!DeviceGestures::IsUpsideDown(DeviceGestures::TiltTest(dir))) return;
    doneLevel = true;
    eng::Ref<eng::Image> water = waterMain;
    eng::Tweens::Fill(
        gameObject(), [water] { return water ? water->fillAmount : 0.0f; },
        [this, water](float v) {
          if (!water) return;
          water->SetFillAmount(v);
          // Thresholds pair with layers by index, the highest index going first: at a fill of 0.5
          // layers 1 and 2 are hidden, and layer 0 follows below 0.329.
          for (size_t i = 0; i < lsWater.size() && i < 3; ++i)
            if (lsWater[i] && v < kLayerGone[i]) lsWater[i]->SetActive(false);
        },
        0, kPourSeconds)
        .OnComplete([this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_45);
