// Level 135: collect five gifts. The runner stays put while the world scrolls under it; cacti
// kill it (wrong, then a restart). Four gifts lie along the way; the fifth floats out of reach
// and comes down when it is tapped three times, once the other four are in.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

class Level_135;

// The runner's body: jumps, lands on "Ground", dies on "Objects", picks up "Finish" gifts.
class Level_135_Player : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_135_Player)
 public:
  eng::Ref<Level_135> controller;
  float speedJump = 6.5f;  // world units per second, given at once
  eng::Ref<eng::Rigidbody2D> rb;
  bool isJumping = false, isDie = false;

  void Describe(eng::Fields& f) override;
  void Jump();
  void GetCoin();
  void RestartLevel();
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 private:
  void Die();
};

class Level_135 : public BaseLevel {
  QV_COMPONENT(Level_135)
 public:
  bool isPlayerDie = false;
  int numObjectPass = 0;
  eng::Ref<Level_135_Player> player;
  eng::Ref<eng::GameObject> restatPanel;
  eng::Ref<eng::GameObject> mapObj;
  bool isMoveLeft = false, isMoveRight = false;
  eng::Ref<eng::GameObject> imgPlayer;
  eng::Ref<eng::Animator> anim;
  std::vector<eng::Ref<eng::Image>> lsGifts;
  std::string spGift;
  eng::Ref<eng::GameObject> giftPlayer;
  int countOnclick = 0;

  static constexpr float kScrollSpeed = 200;  // canvas units per second (2 world units)
  // How far the world scrolls each way (local x of the map): the start and the last gift.
  float mapMinX = -2100, mapMaxX = 0;
  static constexpr int kGifts = 5;
  static constexpr int kTapsForGift = 3;
  static constexpr float kGiftDownX = -125;
  static constexpr float kGiftDownSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, player, restatPanel, mapObj, imgPlayer, anim, lsGifts, spGift, giftPlayer);
    QV_FIELDS(f, mapMinX, mapMaxX);
    f.Method("BtnLeft", [this] { BtnLeft(); });
    f.Method("BtnNotMoveLeft", [this] { BtnNotMoveLeft(); });
    f.Method("BtnRight", [this] { BtnRight(); });
    f.Method("BtnNotMoveRight", [this] { BtnNotMoveRight(); });
  }

  void BtnLeft() {
    if (isMoveRight || isPlayerDie) return;
    isMoveLeft = true;
    Face(true);
    Run(true);
  }
  void BtnNotMoveLeft() {
    isMoveLeft = false;
    Run(false);
  }
  void BtnRight() {
    if (isMoveLeft || isPlayerDie) return;
    isMoveRight = true;
    Face(false);
    Run(true);
  }
  void BtnNotMoveRight() {
    isMoveRight = false;
    Run(false);
  }

  // A gift picked up: its slot fills (the slot index is clamped, so extra gifts cannot run past
  // the counter), the fifth one wins.
  void CollectGift() {
    if (!lsGifts.empty()) {
      const int slot = std::clamp(numObjectPass, 0, static_cast<int>(lsGifts.size()) - 1);
      if (lsGifts[slot]) lsGifts[slot]->SetSprite(spGift);
    }
    ++numObjectPass;
    if (numObjectPass > kGifts - 1) RightAnswer();
  }

  void GetCoin() {
    if (numObjectPass < kGifts - 1 || coinComing_ || isPlayerDie) return;
    ++countOnclick;
    eng::Debug::Log("countOnclick " + std::to_string(countOnclick));
    if (countOnclick != kTapsForGift) return;
    coinComing_ = true;
    if (anim) anim->SetBool("isCoin", true);
    if (!giftPlayer) return CollectGift();
    eng::Tweens::LocalMoveX(giftPlayer.get(), kGiftDownX, kGiftDownSeconds).OnComplete([this] {
      if (giftPlayer) giftPlayer->SetActive(false);
      CollectGift();
    });
  }

  void PlayerDied() {
    WrongAnswer();
    isPlayerDie = true;
    isMoveLeft = isMoveRight = false;
    Run(false);
    if (restatPanel) restatPanel->SetActive(true);
  }

  void RestartLevel() {
    countOnclick = 0;
    ResetAfterWrong();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (player) player->controller = eng::Ref<Level_135>(this);
    if (restatPanel) restatPanel->SetActive(false);
  }

  void Update() override {
    const eng::Input& in = world().Get<eng::Input>();
    if (in.GetKeyDown("Left")) BtnLeft();
    if (in.GetKeyUp("Left")) BtnNotMoveLeft();
    if (in.GetKeyDown("Right")) BtnRight();
    if (in.GetKeyUp("Right")) BtnNotMoveRight();
    if (in.GetKeyDown("Space") && player) player->Jump();
    if (!mapObj || isPlayerDie || (!isMoveLeft && !isMoveRight)) return;
    eng::Transform& t = mapObj->transform();
    eng::Vec3 p = t.localPosition();
    const float step = kScrollSpeed * world().time().deltaTime;
    p.x = std::clamp(p.x + (isMoveLeft ? step : -step), mapMinX, mapMaxX);
    t.SetLocalPosition(p);
  }

 private:
  // Turned about y the picture would face the other way; the canvas draws only z turns, so the
  // mirror is a negative x scale.
  void Face(bool left) {
    if (!imgPlayer) return;
    eng::Vec3 s = imgPlayer->transform().localScale();
    s.x = left ? -std::abs(s.x) : std::abs(s.x);
    imgPlayer->transform().SetLocalScale(s);
  }
  void Run(bool on) {
    if (anim) anim->SetBool("isRun", on);
  }
  bool coinComing_ = false;
};
QV_REGISTER_COMPONENT(Level_135);

void Level_135_Player::Describe(eng::Fields& f) {
  QV_FIELDS(f, speedJump, rb);
  f.Method("Jump", [this] { Jump(); });
  f.Method("GetCoin", [this] { GetCoin(); });
  f.Method("RestartLevel", [this] { RestartLevel(); });
}
void Level_135_Player::Jump() {
  if (isJumping || isDie || !rb) return;
  rb->AddForce({0, speedJump * rb->mass()}, eng::ForceMode2D::Impulse);
  isJumping = true;
}
void Level_135_Player::GetCoin() {
  if (controller) controller->GetCoin();
}
void Level_135_Player::RestartLevel() {
  if (controller) controller->RestartLevel();
}
void Level_135_Player::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collision.CompareTag("Ground")) isJumping = false;
}
void Level_135_Player::OnTriggerEnter2D(eng::Collider2D* other) {
  if (isDie || !other || !controller) return;
  if (other->CompareTag("Objects")) return Die();
  if (other->CompareTag("Finish")) {
    other->gameObject()->SetActive(false);
    controller->CollectGift();
  }
}
void Level_135_Player::Die() {
  isDie = true;
  controller->PlayerDied();
  if (!rb) return;
  rb->SetGravityScale(0);
  rb->SetKinematic(true);
  rb->SetVelocity({0, 0});
}
QV_REGISTER_COMPONENT(Level_135_Player);
