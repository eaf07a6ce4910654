// Level 112: the kite lies on the grass; help it fly. Pulled up into the wind at the top left it
// catches it and soars; the string runs from the kid's hand to the kite all the while.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/Line.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

class Level_112 : public BaseLevel {
  QV_COMPONENT(Level_112)
 public:
  eng::Ref<eng::GameObject> tfStart, tfsEnd;  // the kid's hand and the kite's end of the string
  eng::Ref<DragUI> player;                    // the kite
  eng::Ref<eng::Image> line;                  // the string
  bool isComplete = false;

  // Local to the kite's parent: past y 250 and left of x -30 (both ends excluded) is the wind.
  static constexpr float kWindY = 250, kWindX = -30;
  static constexpr eng::Vec3 kSoar{-125, 350, 0};
  static constexpr float kSoarSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfStart, tfsEnd, player, line);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (!player || !line || !tfStart || !tfsEnd) return;
    levelkit::FollowLine(gameObject(), line->gameObject(), tfStart.get(), tfsEnd.get());
    levelkit::EachFrame(gameObject(), [this] { CheckWind(); });
  }

 private:
  void CheckWind() {
    const eng::Vec3 p = player->transform().localPosition();
    if (isComplete || !(p.y > kWindY && p.x < kWindX)) return;
    isComplete = true;
    player->SetActiveDrag(false);
    eng::Tweens::LocalMove(player->gameObject(), kSoar, kSoarSeconds).OnComplete([this] {
      RightAnswer();
    });
  }
};
QV_REGISTER_COMPONENT(Level_112);
