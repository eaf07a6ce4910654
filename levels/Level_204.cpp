// Level 204: throw ten knives into the turning log. A touch anywhere throws the waiting knife;
// one that meets a knife already in the log is wrong and the level starts over.
#include <cmath>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Timers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Pool.h"

class Level_204;

// A knife: waits at the start, flies up along its own axis once thrown, and reports what it meets.
class Level_204_Knife : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_204_Knife)
 public:
  float speed = 12;  // world units per second
  static constexpr float kDegToRad = 3.14159265f / 180;
  bool isMoveKinfe = false;
  eng::Ref<Level_204> controller;

  void Describe(eng::Fields& f) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 protected:
  void Update() override {
    if (!isMoveKinfe) return;
    eng::Transform& t = transform();
    const float a = t.worldRotationZ() * kDegToRad;
    const eng::Vec3 up{-std::sin(a), std::cos(a), 0};
    t.SetPosition(t.position() + up * (speed * world().time().deltaTime));
  }
};
QV_REGISTER_COMPONENT(Level_204_Knife);

class Level_204 : public BaseLevel {
  QV_COMPONENT(Level_204)
 public:
  eng::Ref<Level_204_Knife> knifeTemplate;
  std::vector<eng::Ref<Level_204_Knife>> lstKnifePool;
  int currentScore = 0, maxScore = 10;
  eng::Ref<eng::Text> scoreTxt;
  bool isEnd = false;
  eng::Ref<eng::GameObject> posStartKnife, wood;
  eng::Ref<Level_204_Knife> knifeObj;  // the knife ready to throw, or none

  static constexpr float kReloadSeconds = 0.5f;
  static constexpr float kTurnPerFrame = 1;  // degrees, written for 60 frames a second

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, knifeTemplate, scoreTxt, posStartKnife, wood);
  }

  // The knife's trigger met `other` while flying.
  void OnKnifeHit(Level_204_Knife* knife, eng::GameObject* other) {
    if (isEnd || !knife) return;
    knife->isMoveKinfe = false;
    if (!other->CompareTag("Wood")) {
      // Another knife: the throw failed.
      WrongAnswer();
      ResetAfterWrong();
      return;
    }
    knife->transform().SetParent(&wood->transform());
    knife->transform().SetSiblingIndex(0);
    ++currentScore;
    ShowScore();
    if (currentScore < maxScore) return;
    isEnd = true;
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    currentScore = 0;
    maxScore = 10;
    ShowScore();
    if (knifeTemplate) {
      pool_ = levelkit::Pool(knifeTemplate->gameObject(), posStartKnife.get());
      pool_.onCreate = [this](eng::GameObject* copy) {
        if (auto* k = copy->GetComponent<Level_204_Knife>()) lstKnifePool.emplace_back(k);
      };
    }
    MakeKnifeReady();
    levelkit::EachFrame(gameObject(), [this] {
      if (!wood) return;
      eng::Transform& t = wood->transform();
      t.SetLocalRotationZ(t.localEulerAngles().z + levelkit::PerFrame(kTurnPerFrame));
    });
  }

  void Update() override {
    if (isEnd || !TouchWentDown()) return;
    if (eng::EventSystem* es = eng::EventSystem::current())
      if (es->currentSelectedGameObject()) return;
    // Between a throw and the next knife there is none to throw: the touch is let go.
    if (!knifeObj) return;
    knifeObj->isMoveKinfe = true;
    knifeObj.Reset();
    reload_ = eng::Timer::Once(gameObject(), kReloadSeconds, [this] { MakeKnifeReady(); });
  }

 private:
  bool TouchWentDown() const {
    const eng::Input& in = world().Get<eng::Input>();
    if (in.GetMouseButtonDown(0)) return true;
    for (const eng::Touch& t : in.touches())
      if (t.phase == eng::TouchPhase::Began) return true;
    return false;
  }

  void MakeKnifeReady() {
    eng::GameObject* go = pool_.Get();
    auto* knife = go ? go->GetComponent<Level_204_Knife>() : nullptr;
    if (!knife) return;
    knife->isMoveKinfe = false;
    knife->controller.Reset(this);
    if (posStartKnife) go->transform().SetPosition(posStartKnife->transform().position());
    knifeObj.Reset(knife);
  }

  void ShowScore() {
    if (scoreTxt) scoreTxt->SetText(std::to_string(currentScore) + "/" + std::to_string(maxScore));
  }

  levelkit::Pool pool_;
  eng::Subscription reload_;
};
QV_REGISTER_COMPONENT(Level_204);

void Level_204_Knife::Describe(eng::Fields& f) {
  QV_FIELDS(f, speed, controller);
  f.Optional("controller");  // given at run time, when the knife is made ready
}

void Level_204_Knife::OnTriggerEnter2D(eng::Collider2D* other) {
  if (isMoveKinfe && other && controller) controller->OnKnifeHit(this, other->gameObject());
}
