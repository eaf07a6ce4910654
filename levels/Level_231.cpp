// Level 231: catch the runaway letter R. It runs its loop for ever; one tap on it wins.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// The running letter: heads for each checkpoint in turn, looping, until it is caught.
class Level_231_R : public eng::Component {
  QV_COMPONENT(Level_231_R)
 public:
  std::vector<eng::Ref<eng::GameObject>> checkPoints;
  int currentCheckPoint = 0;
  float speed = 3;  // world units per second, so the frame rate cannot change it
  bool isDie = false;
  static constexpr float kReached = 0.2f;

  void Describe(eng::Fields& f) override {
    QV_FIELDS(f, checkPoints, currentCheckPoint, speed, isDie);
  }

 protected:
  void Update() override {
    if (isDie || checkPoints.empty()) return;
    if (currentCheckPoint < 0 || currentCheckPoint >= static_cast<int>(checkPoints.size()))
      currentCheckPoint = 0;
    const auto& target = checkPoints[currentCheckPoint];
    if (!target) return;
    auto& t = gameObject()->transform();
    const eng::Vec2 at = t.position().xy(), goal = target->transform().position().xy();
    const eng::Vec2 to = goal - at;
    const float step = speed * world().time().deltaTime;
    const eng::Vec2 next = to.Length() <= step ? goal : at + to.Normalized() * step;
    t.SetPosition(eng::Vec3{next, 0});
    if (eng::Vec2::Distance(next, goal) <= kReached)
      currentCheckPoint = (currentCheckPoint + 1) % static_cast<int>(checkPoints.size());
  }
};
QV_REGISTER_COMPONENT(Level_231_R);

class Level_231 : public BaseLevel {
  QV_COMPONENT(Level_231)
 public:
  eng::Ref<Level_231_R> rObj;
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, rObj, isEnd);
    f.Method("ClickR", [this] { ClickR(); });
  }

  void ClickR() {
    if (isEnd) return;
    isEnd = true;
    if (rObj) rObj->isDie = true;
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_231);
