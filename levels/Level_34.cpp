// Level 34: lead the mouse to the cheese. The arrows walk it while held; walls stop it, and
// reaching the cheese answers.
#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/LevelKit.h"

// Arrow presses become a velocity, and touching the goal becomes the answer. The level hands a
// unit direction to the player, which scales it by speed and sets it on the rigid body. The
// trigger callback runs the other way, from player to level, after which isEnd blocks further
// moves and a second answer.
class Level_34_Player;

class Level_34 : public BaseLevel {
  QV_COMPONENT(Level_34)
 public:
  eng::Ref<Level_34_Player> player;
  bool isEnd = false;

  void Describe(eng::Fields& f) override;

  void OnMoveUp() { Move({0, 1}); }
  void OnMoveDown() { Move({0, -1}); }
  void OnMoveLeft() { Move({-1, 0}); }
  void OnMoveRight() { Move({1, 0}); }

  void CheckAnswer() {
    // The flag is set before RightAnswer, so another trigger contact or a call through the
    // registered method cannot answer twice.
    if (isEnd) return;
    isEnd = true;
    RightAnswer();
  }

 private:
  // Defined after the player class, because calling Walk needs the complete type.
  void Move(eng::Vec2 direction);
};

// The walker: a body without gravity whose velocity the arrows set.
class Level_34_Player : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_34_Player)
 public:
  eng::Ref<Level_34> level34;
  eng::Ref<eng::Rigidbody2D> rb2D;
  float speed = 2;  // world units per second

  void Describe(eng::Fields& f) override {
    f.Field("level34", level34);
    f.Field("rb2D", rb2D);
    f.Field("speed", speed);
    f.Method("StopMove", [this] { StopMove(); });
  }

  void Walk(eng::Vec2 direction) {
    // The velocity is replaced, not added to: at speed 2, up gives (0, 2) and a following right
    // gives (2, 0), never a diagonal.
    if (rb2D) rb2D->SetVelocity(direction * speed);
  }
  void StopMove() {
    if (rb2D) rb2D->SetVelocity({0, 0});
  }

  void OnTriggerEnter2D(eng::Collider2D* other) override {
    if (other && other->gameObject()->name() == "Win" && level34) {
      // CheckAnswer only blocks new moves; the velocity already set would remain, so the body is
      // stopped first.
      StopMove();
      level34->CheckAnswer();
    }
  }
};

void Level_34::Describe(eng::Fields& f) {
  BaseLevel::Describe(f);
  f.Field("player", player);
  f.Method("OnMoveUp", [this] { OnMoveUp(); });
  f.Method("OnMoveDown", [this] { OnMoveDown(); });
  f.Method("OnMoveLeft", [this] { OnMoveLeft(); });
  f.Method("OnMoveRight", [this] { OnMoveRight(); });
  f.Method("CheckAnswer", [this] { CheckAnswer(); });
}

void Level_34::Move(eng::Vec2 direction) {
  if (isEnd || !player) return;
  player->Walk(direction);
}

QV_REGISTER_COMPONENT(Level_34);
QV_REGISTER_COMPONENT(Level_34_Player);
