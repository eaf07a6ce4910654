// Level 133: roll the ball through the maze by tilting the phone. Held upright the ball rolls
// down; leaning left or right steers it, laid back it rolls up. In the goal it drops into the
// hole.
#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "toolkit/DeviceGestures.h"

class Level_133;

// The ball: reaching what is tagged "Finish" ends the maze, once.
class Level_133_Player : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_133_Player)
 public:
  eng::Ref<Level_133> levelCurrent;
  bool isEnd = false;

  void Describe(eng::Fields& f) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

class Level_133 : public BaseLevel {
  QV_COMPONENT(Level_133)
 public:
  eng::Vec3 dir;
  eng::Ref<eng::GameObject> ball, posStart, posEnd;
  bool isEnd = false;
  eng::Ref<eng::Rigidbody2D> rbBall;
  eng::Vec2 dirCurrent;

  // A fixed speed in world units per second: the rolling must not depend on the frame rate.
  static constexpr float kSpeed = 2.5f;
  static constexpr float kSide = 0.2f;  // |tilt x| that steers
  static constexpr float kUp = -0.4f,
                         kDown = -0.7f;  // tilt y: at or above rolls up, at or below down
  static constexpr float kDropSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, ball, posStart, posEnd, rbBall);
  }

  void ReachGoal() {
    if (isEnd) return;
    isEnd = true;
    if (rbBall) {
      rbBall->SetVelocity({0, 0});
      rbBall->SetSimulated(false);
    }
    if (!ball || !posStart || !posEnd) return RightAnswer();
    ball->transform().SetPosition(posStart->transform().position());
    eng::Tweens::Move(ball.get(), posEnd->transform().position(), kDropSeconds).OnComplete([this] {
      RightAnswer();
    });
  }

 protected:
  void Update() override {
    if (isEnd || !rbBall) return;
    dir = DeviceGestures::ReadAcceleration();
    dirCurrent = {static_cast<float>(DeviceGestures::Step(dir.x, kSide, -kSide)),
                  static_cast<float>(DeviceGestures::Step(dir.y, kUp, kDown))};
    rbBall->SetVelocity(dirCurrent * kSpeed);
  }
};
QV_REGISTER_COMPONENT(Level_133);

void Level_133_Player::Describe(eng::Fields& f) { QV_FIELDS(f, levelCurrent, isEnd); }
void Level_133_Player::OnTriggerEnter2D(eng::Collider2D* other) {
  if (isEnd || !levelCurrent || !other || !other->CompareTag("Finish")) return;
  isEnd = true;
  levelCurrent->ReachGoal();
}
QV_REGISTER_COMPONENT(Level_133_Player);
