// Level 113: how many eggs did the hen lay? Three lie in sight and four more under the hen; 7
// counts only once the hen has been lifted off the nest.
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/TypedAnswer.h"
#include "toolkit/DragUI.h"

class Level_113 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_113)
 public:
  eng::Ref<DragUI> player;  // the hen
  bool isComplete = false;  // the hen has been lifted and flies off

  static constexpr float kLiftedY = 70;  // local y the hen must pass (70 itself is not lifted)
  static constexpr float kPerchY = 300;  // where she settles, local y
  static constexpr float kPerchSeconds = 1;

  Level_113() : TypedNumberLevel(7) {}

  void Describe(eng::Fields& f) override {
    TypedNumberLevel::Describe(f);
    f.Field("player", player);
  }

 protected:
  void Start() override {
    TypedNumberLevel::Start();
    levelkit::EachFrame(gameObject(), [this] {
      if (isComplete || !Lifted()) return;
      isComplete = true;
      player->SetActiveDrag(false);
      eng::Tweens::LocalMoveY(player->gameObject(), kPerchY, kPerchSeconds);
    });
  }
  bool AnswerAllowed() const override { return Lifted(); }

 private:
  bool Lifted() const { return player && player->transform().localPosition().y > kLiftedY; }
};
QV_REGISTER_COMPONENT(Level_113);
