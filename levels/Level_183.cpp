// Level 183: the dog cannot cross the busy road until the red light is put up: then the cars
// stop at their lines and the dog walks straight across.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

// Runs the road puzzle. In its Start the level hands itself and a lane's start, end and stop marks
// to the cars, and itself to the lights. From then on a car drives itself, reading isRedLight off
// the level every frame: while false it loops from the end mark to the start mark, once true it
// stops at its line. The lights pass their drags back to the level, which sets isRedLight on a
// drop near posRedLight; a per-frame watch then looks for the dog at endPoint.
class Level_183;

// Moves along x on its own. It holds still until the level's Start has run AssignLane, since the
// level and the three marks are null before that.
class Level_183_Car : public eng::Component {
  QV_COMPONENT(Level_183_Car)
 public:
  int idLane = 1;
  eng::Ref<eng::GameObject> posStartCar, posEndCar, posStopCar;  // taken from the level
  Level_183* level = nullptr;
  float speedMove = 200;  // canvas units per second

  void Describe(eng::Fields& f) override { QV_FIELDS(f, idLane, speedMove); }

 protected:
  void Update() override;
};
QV_REGISTER_COMPONENT(Level_183_Car);

class Level_183_RedLight : public eng::Component {
  QV_COMPONENT(Level_183_RedLight)
 public:
  eng::Ref<DragUI> dragUI;  // its own, taken at start
  Level_183* level = nullptr;

  void Describe(eng::Fields& f) override;
  void OnBeginDrag();
  void OnEndDrag();
};
QV_REGISTER_COMPONENT(Level_183_RedLight);

class Level_183 : public BaseLevel {
  QV_COMPONENT(Level_183)
 public:
  std::vector<eng::Ref<Level_183_RedLight>> redLight;
  eng::Ref<eng::GameObject> posRedLight, Map;
  std::vector<eng::Ref<Level_183_Car>> cars;
  // isRedLight is set once and read by the cars; isEnd keeps the watch from calling RightAnswer
  // twice.
  bool isEnd = false, isRedLight = false;
  eng::Ref<eng::GameObject> posStartCar_L1, posStartCar_L2, posStartCar_L3;
  eng::Ref<eng::GameObject> posEndCar_L1, posEndCar_L2, posEndCar_L3;
  eng::Ref<eng::GameObject> posStopCar_L1, posStopCar_L2, posStopCar_L3;
  eng::Ref<DragUI> dog;
  eng::Ref<eng::GameObject> endPoint;

  static constexpr float kSnapDistance = 0.2f, kArriveDistance = 0.2f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, redLight, posRedLight, Map, cars, posStartCar_L1, posStartCar_L2, posStartCar_L3,
              posEndCar_L1, posEndCar_L2, posEndCar_L3, posStopCar_L1, posStopCar_L2, posStopCar_L3,
              dog, endPoint);
    f.Method("OnEndDragDog", [] {});
  }

  void PickUp(Level_183_RedLight* light) {
    if (Map) light->transform().SetParent(&Map->transform(), true);
  }

  void Drop(Level_183_RedLight* light) {
    // Once one light is up, further ones are left where they fall and change nothing.
    if (isRedLight || !levelkit::WithinWorld(light->gameObject(), posRedLight.get(), kSnapDistance))
      return;  // dropped elsewhere: it stays where it fell
    light->transform().SetPosition(posRedLight->transform().position());
    isRedLight = true;
    // The placed light is locked to its spot, because isRedLight is not lowered again.
    if (light->dragUI) light->dragUI->SetActiveDrag(false);
    if (DragUI* d = dog.get()) {
      d->typeDrag = TypeDrag::Y_axis;
      // Straight up from the crossing: a dog moved aside before could not reach the far side.
      if (endPoint) {
        eng::Vec3 p = d->transform().position();
        p.x = endPoint->transform().position().x;
        d->transform().SetPosition(p);
      }
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& r : redLight)
      if (Level_183_RedLight* light = r.get()) {
        light->level = this;
        light->dragUI.Reset(light->gameObject()->GetComponent<DragUI>());
      }
    for (auto& c : cars)
      if (Level_183_Car* car = c.get()) AssignLane(*car);
    // Polled rather than checked on drop, so the dog can win while still being dragged. Before the
    // light is up, reaching endPoint counts for nothing.
    levelkit::EachFrame(gameObject(), [this] {
      if (isEnd || !isRedLight || !dog) return;
      if (levelkit::WithinWorld(dog->gameObject(), endPoint.get(), kArriveDistance)) {
        isEnd = true;
        RightAnswer();
      }
    });
  }

 private:
  void AssignLane(Level_183_Car& car) {
    car.level = this;
    eng::GameObject* const starts[] = {posStartCar_L1.get(), posStartCar_L2.get(),
                                       posStartCar_L3.get()};
    eng::GameObject* const ends[] = {posEndCar_L1.get(), posEndCar_L2.get(), posEndCar_L3.get()};
    eng::GameObject* const stops[] = {posStopCar_L1.get(), posStopCar_L2.get(),
                                      posStopCar_L3.get()};
    // The car's level is already set here, but its marks stay null, and that keeps its Update from
    // moving it.
    if (car.idLane < 1 || car.idLane > 3) {
      eng::Debug::LogError("Level_183: car \"" + car.gameObject()->name() + "\" has lane " +
                           std::to_string(car.idLane) + "; expected 1, 2 or 3 (it stays parked)");
      return;
    }
    // Lanes count from 1, the arrays from 0: lane 3 takes index 2, the _L3 marks.
    const int i = car.idLane - 1;
    car.posStartCar.Reset(starts[i]);
    car.posEndCar.Reset(ends[i]);
    car.posStopCar.Reset(stops[i]);
  }
};
QV_REGISTER_COMPONENT(Level_183);

// Defined down here because reading isRedLight needs the whole Level_183 class. Marks are compared
// in world space, while the step is added in local space.
void Level_183_Car::Update() {
  // A car without its lane's marks (a bad lane number) stays where it is.
  if (!level || !posStartCar || !posEndCar || !posStopCar) return;
  eng::Transform& t = transform();
  eng::Vec3 p = t.position();
  if (level->isRedLight) {
    const float stopX = posStopCar->transform().position().x;
    // Also catches a car already past its line when the light goes up: it is put back on the line.
    if (p.x >= stopX) {
      p.x = stopX;
      t.SetPosition(p);
      return;
    }
  } else if (p.x >= posEndCar->transform().position().x) {
    p.x = posStartCar->transform().position().x;
    t.SetPosition(p);
  }
  // Read after a possible wrap, so the step begins at the start mark. At speedMove 200 a 0.02 s
  // frame adds 4 local units.
  eng::Vec3 local = t.localPosition();
  local.x += speedMove * world().time().deltaTime;
  t.SetLocalPosition(local);
  // Under the red light a car that reaches its line this frame waits on it.
  if (level->isRedLight) {
    const float stopX = posStopCar->transform().position().x;
    if (t.position().x > stopX) {
      eng::Vec3 q = t.position();
      q.x = stopX;
      t.SetPosition(q);
    }
  }
}

void Level_183_RedLight::Describe(eng::Fields& f) {
  f.Method("OnBeginDrag", [this] { OnBeginDrag(); });
  f.Method("OnEndDrag", [this] { OnEndDrag(); });
}

void Level_183_RedLight::OnBeginDrag() {
  if (level) level->PickUp(this);
}

void Level_183_RedLight::OnEndDrag() {
  if (level) level->Drop(this);
}
