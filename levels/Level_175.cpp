// Level 175: stomp the cockroach. The foot swings from side to side; a press anywhere stamps it
// down, and only a stamp on the cockroach alone counts.
#include "core/BaseLevel.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"

class Level_175;

// On the foot: tells the level what the stamp touched.
class Level_175_Object : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_175_Object)
 public:
  Level_175* levelCurrent = nullptr;
  void Describe(eng::Fields&) override {}
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};
QV_REGISTER_COMPONENT(Level_175_Object);

class Level_175 : public BaseLevel {
  QV_COMPONENT(Level_175)
 public:
  eng::Ref<eng::GameObject> tfFoot, tfLeft, tfRight;
  eng::Ref<eng::Image> imgGian;
  std::string spGian;
  bool isLeft = true, isPause = false, isDone = false, isFaild = false;

  static constexpr float kTurnDistance = 0.05f;  // world units, inclusive
  static constexpr float kSwing = 10;            // share of the way per second
  static constexpr float kStompY = -165;
  static constexpr float kStompHalf = 0.25f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfFoot, tfLeft, tfRight, imgGian, spGian);
  }

  void OnFootHit(eng::Collider2D* other) {
    if (!isPause || !other || rightAnswered()) return;
    if (other->CompareTag("Finish")) {
      isDone = true;
      if (!isFaild && imgGian) imgGian->SetSprite(spGian);
    } else if (other->CompareTag("Objects")) {
      isFaild = true;
      WrongAnswer();  // no reset: the player stamps again
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (tfFoot)
      if (auto* o = tfFoot->GetComponent<Level_175_Object>()) o->levelCurrent = this;
  }

  void Update() override {
    if (isPause || !tfFoot || !tfLeft || !tfRight) return;
    if (PressedThisFrame()) return Stomp();
    eng::GameObject* target = isLeft ? tfLeft.get() : tfRight.get();
    if (levelkit::WithinWorld(tfFoot.get(), target, kTurnDistance)) isLeft = !isLeft;
    auto& t = tfFoot->transform();
    const eng::Vec3 p = t.position(), to = target->transform().position();
    const float k = world().time().deltaTime * kSwing;
    t.SetPosition(eng::Vec3{p.x + (to.x - p.x) * k, p.y + (to.y - p.y) * k, p.z});
  }

 private:
  bool PressedThisFrame() const {
    auto& in = world().Get<eng::Input>();
    for (const eng::Touch& touch : in.touches())
      if (touch.phase == eng::TouchPhase::Began) return true;
    return in.GetMouseButtonDown(0);
  }

  // The stamp is judged when it is over, so a stamp that touches the cockroach and then
  // something else is not a win.
  void Stomp() {
    isPause = true;
    isDone = false;
    isFaild = false;
    eng::GameObject* foot = tfFoot.get();
    const float upY = tfLeft->transform().localPosition().y;
    eng::Tweens::LocalMoveY(foot, kStompY, kStompHalf).OnComplete([this, foot, upY] {
      eng::Tweens::LocalMoveY(foot, upY, kStompHalf).OnComplete([this] {
        if (isDone && !isFaild) {
          RightAnswer();
          return;
        }
        isPause = false;
      });
    });
  }
};
QV_REGISTER_COMPONENT(Level_175);

void Level_175_Object::OnTriggerEnter2D(eng::Collider2D* other) {
  if (levelCurrent) levelCurrent->OnFootHit(other);
}
