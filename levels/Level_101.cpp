// Level 101: a runner on the ground and obstacles scrolling in from the right; jump over them
// (the jump button or Space). Touching one is a fall: the obstacles stop and a restart panel
// shows.
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

class Level_101;

// An obstacle: released by the level, it slides left until it is well past the screen.
class Level_101_Object : public eng::Component {
  QV_COMPONENT(Level_101_Object)
 public:
  eng::Ref<Level_101> controller;
  float speedMove = 3;     // world units a second, leftwards
  eng::Vec3 posCheckDone;  // world bottom-left corner of the screen, taken at release

  static constexpr float kPastEdge = 3;  // world units beyond the left edge

  void Describe(eng::Fields& f) override;
  void Init();

 protected:
  void Update() override;
};
QV_REGISTER_COMPONENT(Level_101_Object);

// The runner.
class Level_101_Player : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_101_Player)
 public:
  eng::Ref<Level_101> controller;  // set by the level at its start
  float speedJump = 8;             // upward impulse
  eng::Ref<eng::Rigidbody2D> rb;
  bool isJumping = false;
  bool isDie = false;
  eng::Ref<eng::ClipPlayer> animPlayer;

  void Describe(eng::Fields& f) override {
    QV_FIELDS(f, speedJump, animPlayer);
    f.Method("Jump", [this] { Jump(); });
  }

  void Jump() {
    if (isJumping || isDie || !rb) return;
    if (animPlayer) animPlayer->SetAnimation(0, "animation", false);
    rb->AddForce({0, speedJump}, eng::ForceMode2D::Impulse);
    isJumping = true;
  }

  void OnCollisionEnter2D(const eng::Collision2D& c) override {
    if (c.CompareTag("Ground")) isJumping = false;
  }
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 protected:
  void Awake() override { rb = gameObject()->GetComponent<eng::Rigidbody2D>(); }
  void Update() override {
    if (world().Get<eng::Input>().GetKeyDown("Space")) Jump();
  }
};
QV_REGISTER_COMPONENT(Level_101_Player);

class Level_101 : public BaseLevel {
  QV_COMPONENT(Level_101)
 public:
  bool isPlayerDie = false;
  int numObjectPass = 0;
  int numObjectSpawn = 0;
  std::vector<eng::Ref<Level_101_Object>> obstacleTemplates;  // in release order
  eng::Ref<Level_101_Player> player;
  eng::Ref<eng::GameObject> restatPanel;
  float timer = 0;
  float randomTimeSpawn = 0.7f;
  bool isDone = false;

  static constexpr float kFirstWait = 0.7f, kNextWait = 1.1f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, obstacleTemplates, player, restatPanel);
    f.Method("RestartLevel", [this] { RestartLevel(); });
  }

  void RestartLevel() {
    if (GameController* gc = GameController::Instance()) gc->ResetLevel();
  }

  void OnPass() {
    ++numObjectPass;
    // One short of the full list, as the level has always counted.
    if (!isDone && numObjectPass >= static_cast<int>(obstacleTemplates.size()) - 1) {
      isDone = true;
      RightAnswer();
    }
  }

  void OnPlayerDie() {
    BaseLevel::WrongAnswer();
    isPlayerDie = true;
    if (restatPanel) restatPanel->SetActive(true);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    randomTimeSpawn = kFirstWait;
    if (player) player->controller = this;
    if (restatPanel) restatPanel->SetActive(false);
    for (auto& o : obstacleTemplates)
      if (o) o->gameObject()->SetActive(false);
  }

  void Update() override {
    BaseLevel::Update();
    if (isDone || numObjectSpawn >= static_cast<int>(obstacleTemplates.size())) return;
    timer += world().time().deltaTime;
    if (timer < randomTimeSpawn) return;
    if (Level_101_Object* o = obstacleTemplates[numObjectSpawn].get()) {
      o->controller = this;
      o->gameObject()->SetActive(true);
      o->Init();
    }
    ++numObjectSpawn;
    timer = 0;
    randomTimeSpawn = kNextWait;
  }
};
QV_REGISTER_COMPONENT(Level_101);

void Level_101_Object::Describe(eng::Fields& f) { f.Field("speedMove", speedMove); }

void Level_101_Object::Init() {
  if (eng::Camera* cam = eng::Camera::main()) posCheckDone = cam->ViewportToWorldPoint({0, 0, 0});
}

void Level_101_Object::Update() {
  Level_101* level = controller.get();
  if (!level || level->isPlayerDie) return;
  eng::Vec3 p = transform().position();
  p.x -= speedMove * world().time().deltaTime;
  transform().SetPosition(p);
  if (p.x < posCheckDone.x - kPastEdge) {
    level->OnPass();
    gameObject()->SetActive(false);
  }
}

void Level_101_Player::OnTriggerEnter2D(eng::Collider2D* other) {
  Level_101* level = controller.get();
  // Once the level is won, a late bump is no fall.
  if (isDie || !other || !other->CompareTag("Objects") || !level || level->rightAnswered()) return;
  isDie = true;
  level->OnPlayerDie();
  if (eng::Rigidbody2D* body = rb.get()) {
    body->SetGravityScale(0);
    body->SetKinematic(true);
    body->SetVelocity({0, 0});
  }
}
