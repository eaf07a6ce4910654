// Level 220: the frog cannot jump high enough for the fly. It only slides along the ground, and
// the trampoline sends it up.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"

class Level_220 : public BaseLevel {
  QV_COMPONENT(Level_220)
 public:
  eng::Ref<eng::GameObject> tfPlayer, tfCheckDone;
  eng::Ref<eng::Image> viewPlayer;
  std::string spPlayerDone, spPlayerNormal;
  bool isDone = false;

  static constexpr float kBounceDistance = 0.25f;  // world units, frog to the trampoline
  static constexpr float kJumpY = 400;             // local, up to the fly
  static constexpr float kJumpSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfPlayer, tfCheckDone, viewPlayer, spPlayerDone, spPlayerNormal);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    watch_ = levelkit::NearWatch::Start(
        gameObject(), tfPlayer.get(), tfCheckDone.get(),
        {.distance = kBounceDistance, .onlyWhileDragged = false, .stopDrag = true},
        [this] { Bounce(); });
  }

 private:
  void Bounce() {
    if (isDone || !viewPlayer) return;
    isDone = true;
    viewPlayer->SetSprite(spPlayerDone);
    eng::Tweens::LocalMoveY(viewPlayer->gameObject(), kJumpY, kJumpSeconds).OnComplete([this] {
      viewPlayer->SetSprite(spPlayerNormal);
      RightAnswer();
    });
  }

  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_220);
