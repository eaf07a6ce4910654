// Level 151: make the child smile by dragging the clouds off the sun; the rain then stops.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

class Level_151 : public BaseLevel {
  QV_COMPONENT(Level_151)
 public:
  std::vector<eng::Ref<eng::GameObject>> clouds;
  eng::Ref<eng::GameObject> sun;
  eng::Ref<eng::Image> rain, player;
  std::string spSmilePlayer;
  bool isSun = false;

  // World units; a cloud exactly this far away no longer covers the sun.
  static constexpr float kClearDistance = 1.5f;
  static constexpr float kRainStopSeconds = 1.0f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("clouds", clouds);
    f.Field("sun", sun);
    f.Field("rain", rain);
    f.Field("player", player);
    f.Field("spSmilePlayer", spSmilePlayer);
  }

  bool SunIsClear() const {
    if (!sun) return false;
    for (auto& c : clouds)
      if (c && eng::Vec3::Distance(c->transform().position(), sun->transform().position()) <
                   kClearDistance)
        return false;
    return true;
  }

 protected:
  void Update() override {
    if (isSun || !SunIsClear()) return;
    isSun = true;
    eng::Tweens::Fill(
        gameObject(), [this] { return rain ? rain->fillAmount : 0.0f; },
        [this](float v) {
          if (rain) rain->SetFillAmount(v);
        },
        0, kRainStopSeconds)
        .OnComplete([this] {
          if (player) player->SetSprite(spSmilePlayer);
          RightAnswer();
        });
  }
};
QV_REGISTER_COMPONENT(Level_151);
