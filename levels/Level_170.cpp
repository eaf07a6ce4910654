// Level 170: wake the rooster. A brick holds the sun down: move it, then raise the sun.
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// Keeps the sun locked until the brick has been moved, then answers when the sun is raised to
// checkSun. GachOutHanlde, called by its routed name, does the unlocking, and Update watches the
// height.
class Level_170 : public BaseLevel {
  QV_COMPONENT(Level_170)
 public:
  eng::Ref<DragUI> sun, gach;
  eng::Ref<eng::GameObject> checkGachOut, checkSun, chickenIdle, chickenWakeUp;
  bool isEnd = false, isGachOut = false;

  static constexpr float kBrickMoved = 0.15f;  // world units, beyond this

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, sun, gach, checkGachOut, checkSun, chickenIdle, chickenWakeUp);
    f.Method("GachOutHanlde", [this] { GachOutHanlde(); });
  }

  void GachOutHanlde() {
    if (!gach || !checkGachOut) return;
    const float d = levelkit::WorldDistance2D(gach->gameObject(), checkGachOut.get());
    eng::Debug::Log("DIS " + std::to_string(d));
    // checkGachOut is a place to get away from: at 0.15 the sun stays locked, at 0.16 it is freed.
    // The flag is never cleared, so putting the brick back does not lock the sun again.
    if (d > kBrickMoved && !isGachOut) {
      isGachOut = true;
      if (sun) sun->SetActiveDragNew(true);
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (sun) sun->SetActiveDragNew(false);
  }

  void Update() override {
    if (isEnd || !sun || !checkSun) return;
    // Only height counts, and level with the mark is enough.
    if (sun->transform().position().y < checkSun->transform().position().y) return;
    isEnd = true;
    RightAnswer();
    if (chickenIdle) chickenIdle->SetActive(false);
    if (chickenWakeUp) chickenWakeUp->SetActive(true);
  }
};
QV_REGISTER_COMPONENT(Level_170);
