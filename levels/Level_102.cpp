// Level 102: eggs drop from the hen house; move the basket so that none breaks on the floor
// until the countdown runs out. One broken egg and the level starts over.
#include <algorithm>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Pool.h"

class Level_102;

// A falling egg: caught by the basket it rides along; on the floor it breaks.
class Level_102_Egg : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_102_Egg)
 public:
  eng::Ref<Level_102> levelCurrent;
  eng::Ref<eng::Image> iconEgg;
  std::string eggBroken;
  eng::Subscription _completeCountDown;
  eng::Ref<eng::Rigidbody2D> rb;
  bool isFinish = false;  // caught

  static constexpr float kBrokenSeconds = 0.15f;

  void Describe(eng::Fields& f) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 protected:
  void Awake() override { rb = gameObject()->GetComponent<eng::Rigidbody2D>(); }
  // Drops the pending removal set up on breaking, whose callback holds raw pointers to this
  // component and its object.
  void OnDisable() override { _completeCountDown.Dispose(); }
};
QV_REGISTER_COMPONENT(Level_102_Egg);

class Level_102 : public BaseLevel {
  QV_COMPONENT(Level_102)
 public:
  eng::Ref<eng::GameObject> eggTemplate;  // hidden; every egg is a copy
  eng::Ref<eng::GameObject> O_Egg;        // the basket
  // Seconds since the run began, since the last egg and since the last countdown step.
  float timePlay = 0, timeDelay = 0, timeDelta = 0;
  // Display only: the win is decided by timePlay against timeEnd.
  float timeCurrent = 10;  // the countdown shown
  float timeEnd = 10;      // seconds the run must last
  bool isStastFallingEgg = false;
  eng::Ref<eng::GameObject> btnPlay;
  eng::Ref<eng::GameObject> left, right;  // the drop zone's ends
  // Eggs not yet caught, plus broken ones until they are removed.
  std::vector<eng::Ref<eng::GameObject>> lsEgg;
  eng::Ref<eng::Text> txtTimeReset;
  eng::Ref<eng::GameObject> checkFaill;  // the floor sensor

  static constexpr float kTick = 1, kDropEvery = 0.5f, kDropHeight = 200;
  static constexpr eng::Vec3 kBasketHome{-21, -362, 0};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, eggTemplate, O_Egg, timeEnd, btnPlay, left, right, txtTimeReset, checkFaill);
    f.Method("StartFallingEgg", [this] { StartFallingEgg(); });
    f.Method("FailQuest", [this] { FailQuest(); });
  }

  void StartLevel() override {
    BaseLevel::StartLevel();
    // The floor is the bottom edge of the screen, wherever that falls.
    if (checkFaill)
      if (eng::Camera* cam = eng::Camera::main()) {
        eng::Vec3 p = checkFaill->transform().position();
        p.y = cam->ViewportToWorldPoint({0, 0, 0}).y;
        checkFaill->transform().SetPosition(p);
      }
  }

  void StartFallingEgg() {
    // Without this check a second press in mid-run would set the clocks back to zero.
    if (isStastFallingEgg || rightAnswered()) return;
    timePlay = timeDelay = timeDelta = 0;
    timeCurrent = 10;
    ShowCount();
    isStastFallingEgg = true;
    if (btnPlay) btnPlay->SetActive(false);
  }

  void FailQuest() { WrongAnswer(); }

  void Forget(eng::GameObject* egg) {
    // An egg that isn't in the list leaves it unchanged.
    lsEgg.erase(std::remove(lsEgg.begin(), lsEgg.end(), eng::Ref<eng::GameObject>(egg)),
                lsEgg.end());
  }

  void WrongAnswer() override {
    // Eggs still falling after the win, or a second egg of the same fall, change nothing.
    if (rightAnswered() || failed_) return;
    // Set before the rest runs and not cleared in this class, so only the first broken egg gets
    // past the check above.
    failed_ = true;
    BaseLevel::WrongAnswer();
    // Stops Tick from dropping more eggs or reaching the win; eggs already in the air go on
    // falling.
    isStastFallingEgg = false;
    if (O_Egg) O_Egg->transform().SetLocalPosition(kBasketHome);
    if (btnPlay) btnPlay->SetActive(true);
    // Written directly because timeCurrent keeps its old value until StartFallingEgg sets it to 10
    // again.
    if (txtTimeReset) txtTimeReset->SetText("10");
    ResetAfterWrong();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (eggTemplate) {
      eggs_ = levelkit::Pool(eggTemplate.get(), gameObject());
      eggTemplate->SetActive(false);
    }
    levelkit::EachFrame(gameObject(), [this] { Tick(); });
  }

 private:
  levelkit::Pool eggs_;
  bool failed_ = false;

  void ShowCount() {
    if (txtTimeReset) txtTimeReset->SetText(std::to_string(static_cast<int>(timeCurrent)));
  }

  // Runs every frame but does nothing outside a run. All three clocks advance by the same frame
  // time, and two of them restart whenever their step is due.
  void Tick() {
    if (!isStastFallingEgg) return;
    const float dt = world().time().deltaTime;
    timePlay += dt;
    timeDelay += dt;
    timeDelta += dt;
    if (timeDelta >= kTick) {
      timeCurrent -= 1;
      ShowCount();
      timeDelta = 0;
    }
    // The first egg falls half a second into the run, not at once; a 10 s run drops about 20.
    if (timeDelay >= kDropEvery) {
      DropEgg();
      timeDelay = 0;
    }
    if (timePlay > timeEnd) {
      // Cleared first so that the next frame's Tick returns early and the win is reported once.
      isStastFallingEgg = false;
      RightAnswer();
    }
  }

  void DropEgg() {
    if (!left || !right) return;
    eng::GameObject* egg = eggs_.Get();
    if (!egg) return;
    if (auto* e = egg->GetComponent<Level_102_Egg>()) e->levelCurrent = this;
    const eng::Vec3 l = left->transform().localPosition(), r = right->transform().localPosition();
    // Height comes from the left marker alone; the right one only closes the x range. With left at
    // (-300, 100) and right at x 300, an egg starts at y 300 with x between -300 and 300.
    egg->transform().SetLocalPosition({eng::Random::Range(l.x, r.x), l.y + kDropHeight, 0});
    lsEgg.emplace_back(egg);
    // Activated last, so the egg already has its level, start position and list entry when it
    // begins to fall.
    egg->SetActive(true);
  }
};
QV_REGISTER_COMPONENT(Level_102);

void Level_102_Egg::Describe(eng::Fields& f) { QV_FIELDS(f, levelCurrent, iconEgg, eggBroken); }

// The tag of the touched trigger decides the outcome: "Respawn" breaks the egg, "Finish" catches
// it. A caught egg ignores every later contact.
void Level_102_Egg::OnTriggerEnter2D(eng::Collider2D* other) {
  if (isFinish || !other) return;
  Level_102* level = levelCurrent.get();
  eng::Rigidbody2D* body = rb.get();
  if (other->CompareTag("Respawn")) {
    // Takes the egg out of the physics, so it stays where it broke while the broken sprite shows.
    if (body) body->SetSimulated(false);
    if (iconEgg) iconEgg->SetSprite(eggBroken);
    eng::GameObject* egg = gameObject();
    if (level) level->WrongAnswer();
    // The level fails at once, but the egg stays visible for 0.15 s. It leaves the level's list
    // before being destroyed, so the list keeps no entry for it.
    _completeCountDown = eng::Timer::Once(egg, kBrokenSeconds, [this, egg] {
      if (Level_102* l = levelCurrent.get()) l->Forget(egg);
      egg->world().Destroy(egg);
    });
  } else if (other->CompareTag("Finish")) {
    if (level) level->Forget(gameObject());
    if (body) {
      body->SetVelocity({0, 0});
      body->SetGravityScale(0);
      // Its pose now follows the basket rather than the physics.
      body->SetSimulated(false);
    }
    isFinish = true;
    transform().SetParent(&other->transform());
  }
}
