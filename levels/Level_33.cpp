// Level 33: help the dinosaur reach the flag. The tree is too tall to jump: a swipe across it
// cuts it down. Running into it freezes the game until the player starts again.
#include <string>

#include "core/BaseLevel.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"

class Level_33 : public BaseLevel {
  QV_COMPONENT(Level_33)
 public:
  eng::Ref<eng::Button> btStart;
  eng::Ref<eng::GameObject> panelStart;
  eng::Ref<eng::GameObject> Tree;
  eng::Ref<eng::GameObject> dinos;
  eng::Ref<eng::GameObject> btnJump;
  std::string sprStart, sprRestart;
  eng::Vec3 posStart;
  bool isEnd = false;
  eng::Vec3 posDownMouse;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btStart", btStart);
    f.Field("panelStart", panelStart);
    f.Field("Tree", Tree);
    f.Field("dinos", dinos);
    f.Field("btnJump", btnJump);
    f.Field("sprStart", sprStart);
    f.Field("sprRestart", sprRestart);
    f.Method("CheckWrongAnswer", [this] { CheckWrongAnswer(); });
    f.Method("CheckRightAnswer", [this] { CheckRightAnswer(); });
  }

  void CheckWrongAnswer() {
    if (solved_) return;
    world().SetTimeScale(0);
    WrongAnswer();
  }
  void CheckRightAnswer() {
    if (solved_) return;
    solved_ = true;
    world().SetTimeScale(1);
    RightAnswer();
  }

  void StartLevel() override {
    BaseLevel::StartLevel();
    SetStartPicture(sprStart);
    if (panelStart) panelStart->SetActive(true);
    if (btnJump) btnJump->SetActive(false);
    // The controller starts every level at time scale 1; the runner waits for Start.
    world().SetTimeScale(0);
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    if (panelStart) panelStart->SetActive(true);
    SetStartPicture(sprRestart);
    if (btnJump) btnJump->SetActive(false);
  }

 protected:
  void Start() override {
    if (dinos) posStart = dinos->transform().position();
    BaseLevel::Start();
    levelkit::OnClick(btStart.get(), [this] { OnClickStart(); });
  }

  // The swipe: a ray from where the finger went down towards where it lifted, as long as the
  // swipe; the first thing it meets is cut only if that is the tree.
  void Update() override {
    BaseLevel::Update();
    const eng::Input& in = world().Get<eng::Input>();
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam) return;
    if (in.GetMouseButtonDown(0)) {
      posDownMouse = cam->ScreenToWorldPoint(in.mousePosition());
      posDownMouse.z = 0;
    }
    if (!in.GetMouseButtonUp(0)) return;
    const eng::Vec2 from = posDownMouse.xy();
    const eng::Vec2 to = cam->ScreenToWorldPoint(in.mousePosition()).xy();
    const float length = eng::Vec2::Distance(from, to);
    if (length <= 0) return;
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(from, to - from, length);
    if (hit && hit.collider->gameObject()->name() == "Tree" && Tree) Tree->SetActive(false);
  }

 private:
  void OnClickStart() {
    if (solved_) return;
    world().SetTimeScale(1);
    if (panelStart) panelStart->SetActive(false);
    if (dinos) {
      dinos->transform().SetPosition(posStart);
      if (auto* rb = dinos->GetComponent<eng::Rigidbody2D>()) rb->SetVelocity({0, 0});
    }
    if (btnJump) btnJump->SetActive(true);
  }

  void SetStartPicture(const std::string& sprite) {
    if (!btStart) return;
    if (auto* image = btStart->gameObject()->GetComponent<eng::Image>()) image->SetSprite(sprite);
  }

  bool solved_ = false;
};

// The runner: it runs right at `runSpeed` while the game's time runs, jumps from the ground, and
// tells the level what it ran into.
class Level_33_Dinosaurs : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_33_Dinosaurs)
 public:
  eng::Ref<eng::BoxCollider2D> boxDinosaurs;
  eng::Ref<Level_33> level;
  eng::Ref<eng::GameObject> rectTransform;
  eng::Ref<eng::Rigidbody2D> rb2D;
  eng::Ref<eng::GameObject> checkGround;  // at its feet
  bool isJump = false;
  float runSpeed = 1.2f;  // world units per second

  static constexpr float kJumpForce = 200;
  static constexpr float kGroundRadius = 0.05f;
  static constexpr int kGroundMask = 1 << 8;

  void Describe(eng::Fields& f) override {
    f.Field("boxDinosaurs", boxDinosaurs);
    f.Field("level", level);
    f.Field("rb2D", rb2D);
    f.Field("checkGround", checkGround);
    f.Field("runSpeed", runSpeed);
    f.Method("Jump", [this] { Jump(); });
  }

  void Jump() {
    if (isJump || !rb2D) return;
    isJump = true;
    rb2D->AddForce(eng::Vec2{1, 1}.Normalized() * kJumpForce);
  }

  void OnCollisionEnter2D(const eng::Collision2D& c) override { Touch(c.gameObject); }
  void OnTriggerEnter2D(eng::Collider2D* other) override {
    Touch(other ? other->gameObject() : nullptr);
  }

 protected:
  void Awake() override { rectTransform.Reset(gameObject()); }

  void FixedUpdate() override {
    if (!rb2D) return;
    rb2D->SetVelocity({runSpeed, rb2D->velocity().y});
  }

  void Update() override {
    if (checkGround && eng::Physics2D::OverlapCircle(checkGround->transform().position().xy(),
                                                     kGroundRadius, kGroundMask))
      isJump = false;
  }

 private:
  void Touch(eng::GameObject* other);
};

void Level_33_Dinosaurs::Touch(eng::GameObject* other) {
  if (!other || !level) return;
  if (other->name() == "Tree") level->CheckWrongAnswer();
  if (other->name() == "ObjWin") level->CheckRightAnswer();
}

QV_REGISTER_COMPONENT(Level_33_Dinosaurs);
QV_REGISTER_COMPONENT(Level_33);
