// Level 3: which car is the slowest? Four cars drive to and fro; the parked one is the answer.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

class Level_3 : public BaseLevel {
  QV_COMPONENT(Level_3)
 public:
  eng::Ref<eng::GameObject> car1, car2, car3, car4;  // driving, each with a (wrong) button
  // Per car, element 0 on the start side and element 1 on the far side.
  std::vector<eng::Ref<eng::GameObject>> moveCar1, moveCar2, moveCar3, moveCar4;
  eng::Ref<eng::Button> car0;  // right: it does not drive

  // Seconds per crossing of car1 .. car4.
  static constexpr float kDurations[4] = {2, 3, 3, 4};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("car1", car1);
    f.Field("car2", car2);
    f.Field("car3", car3);
    f.Field("car4", car4);
    f.Field("moveCar1", moveCar1);
    f.Field("moveCar2", moveCar2);
    f.Field("moveCar3", moveCar3);
    f.Field("moveCar4", moveCar4);
    f.Field("car0", car0);
  }

  void StartLevel() override {
    BaseLevel::StartLevel();
    const eng::Ref<eng::GameObject>* cars[4] = {&car1, &car2, &car3, &car4};
    const std::vector<eng::Ref<eng::GameObject>>* ways[4] = {&moveCar1, &moveCar2, &moveCar3,
                                                             &moveCar4};
    for (int i = 0; i < 4; ++i) Drive(cars[i]->get(), *ways[i], kDurations[i], 1);
    levelkit::StartTutorialHand(gameObject(), car0.get());
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* car : {&car1, &car2, &car3, &car4})
      levelkit::OnClick(car->get(), [this] { WrongAnswer(); });
    levelkit::OnClick(car0.get(), [this] { RightAnswer(); });
  }

 private:
  // One leg of a car's endless loop: to way point `to`, then mirror and head for the other one.
  void Drive(eng::GameObject* car, const std::vector<eng::Ref<eng::GameObject>>& way,
             float duration, int to) {
    if (!car || way.size() < 2 || !way[to]) return;
    eng::Ref<eng::GameObject> carRef(car);
    eng::Tweens::LocalMove(car, way[to]->transform().localPosition(), duration)
        .OnComplete([this, carRef, &way, duration, to] {
          eng::GameObject* c = carRef.get();
          if (!c) return;
          eng::Vec3 s = c->transform().localScale();
          c->transform().SetLocalScale(eng::Vec3{-s.x, s.y, s.z});
          Drive(c, way, duration, 1 - to);
        });
  }
};
QV_REGISTER_COMPONENT(Level_3);
