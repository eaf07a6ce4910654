// Level 219: the banana is up on a cliff the monkey cannot jump. The question itself is the lift:
// dragged down to the ground it stops there, the monkey steps onto it and it rises to the
// cliff's top. The arrows walk the monkey (a step per frame at 60 fps, scaled by the frame
// time) and the jump is an impulse.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "levels/kit/HoldMove.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_219 : public BaseLevel {
  QV_COMPONENT(Level_219)
 public:
  bool isEnterRightBtn = false, isEnterLeftBtn = false, isEnd = false;
  eng::Ref<eng::Rigidbody2D> monkeyRigi;
  eng::Ref<eng::GameObject> legMonkey, posEnd, posGround, limitLeft, limitRight;
  bool isJump = false;
  eng::Ref<DragUI> TextDrag;  // made on the question at start: the header is shared by all levels
  eng::Ref<eng::GameObject> posEndText, posFinishText;
  bool isMonkeyMoveOnText = false;

  static constexpr float kStepPerFrame = 0.01f;  // world units, written for 60 fps
  static constexpr float kJumpImpulse = 130;
  static constexpr float kNear = 0.2f;  // world units
  static constexpr float kRideSeconds = 0.5f;
  // The question as a plank: narrow enough to lift the monkey beside the cliff, and kept on the
  // card wherever it is dropped (canvas units, from the card's centre).
  static constexpr float kPlankWidth = 400, kPlankHeight = 100, kPlankMaxX = 140;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, monkeyRigi, legMonkey, posEnd, posGround, limitLeft, limitRight, posEndText,
              posFinishText);
    f.Method<bool>("OnEnterLeft", [this](bool on) { isEnterLeftBtn = on; });
    f.Method<bool>("OnEnterRight", [this](bool on) { isEnterRightBtn = on; });
    f.Method("JumpMonkey", [this] { JumpMonkey(); });
  }

  void JumpMonkey() {
    if (isEnd || isMonkeyMoveOnText || !monkeyRigi || !legMonkey || !posGround) return;
    if (std::abs(legMonkey->transform().position().y - posGround->transform().position().y) > kNear)
      return;
    isJump = true;
    monkeyRigi->AddForce({0, kJumpImpulse}, eng::ForceMode2D::Impulse);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    eng::Text* q = txtQuestion.get();
    if (!q) return;
    auto& qt = q->transform();
    qt.SetSizeDelta({kPlankWidth, kPlankHeight});
    q->raycastTarget = true;
    if (eng::Transform* header = qt.parent()) header->SetAsLastSibling();
    eng::GameObject* go = q->gameObject();
    TextDrag = go->GetComponent<DragUI>();
    if (!TextDrag) TextDrag = go->AddComponent<DragUI>();
    plank_ = go->GetComponent<eng::BoxCollider2D>();
    if (!plank_) plank_ = go->AddComponent<eng::BoxCollider2D>();
    plank_->SetEnabled(false);  // solid only once it has carried the monkey
  }

  void Update() override {
    if (isEnd || !monkeyRigi || isMonkeyMoveOnText) return;
    // A plank picked up again lets the monkey fall instead of shoving it about.
    if (plank_ && TextDrag && TextDrag->isDraging) plank_->SetEnabled(false);
    if (isJump && legMonkey && posGround &&
        std::abs(legMonkey->transform().position().y - posGround->transform().position().y) <=
            kNear &&
        std::abs(monkeyRigi->velocity().y) < 0.01f)
      isJump = false;
    const int dir = levelkit::HeldDirection(isEnterLeftBtn, isEnterRightBtn);
    const float x = levelkit::StepAlongX(monkeyRigi->gameObject(), dir, kStepPerFrame,
                                         limitLeft.get(), limitRight.get());
    if (dir < 0) eng::Debug::Log("moveX " + std::to_string(x));
    if (levelkit::WithinWorld(monkeyRigi->gameObject(), posEnd.get(), kNear)) {
      isEnd = true;
      RightAnswer();
      return;
    }
    if (TextDrag && TextDrag->isDraging && posFinishText && posEndText &&
        std::abs(TextDrag->transform().position().y - posFinishText->transform().position().y) <=
            kNear)
      Ride();
  }

 private:
  // The monkey steps onto the plank on the ground, then both rise to the cliff's top.
  void Ride() {
    isMonkeyMoveOnText = true;
    DragUI* drag = TextDrag.get();
    drag->SetActiveDrag(false);
    drag->isDraging = false;  // its end of drag no longer comes
    eng::GameObject* word = drag->gameObject();
    eng::GameObject* monkey = monkeyRigi->gameObject();
    eng::Tweens::KillTweensOf(word);
    const float k = 1.0f / 100;  // canvas units to world units
    eng::Vec3 at = word->transform().position();
    at.x = std::clamp(at.x, -kPlankMaxX * k, kPlankMaxX * k);
    at.y = posFinishText->transform().position().y;
    word->transform().SetPosition(at);
    // Standing on it: the leg on the plank's top.
    const float legDrop =
        legMonkey ? monkey->transform().position().y - legMonkey->transform().position().y : 0;
    const float onTop = at.y + kPlankHeight * k / 2 + legDrop;
    float x = at.x;
    if (limitLeft) x = std::max(x, limitLeft->transform().position().x);
    if (limitRight) x = std::min(x, limitRight->transform().position().x);
    monkeyRigi->SetVelocity({0, 0});
    monkeyRigi->SetKinematic(true);
    eng::Vec3 step = monkey->transform().position();
    step.x = x;
    step.y = onTop;
    eng::Tweens::Move(monkey, step, kRideSeconds).OnComplete([this, word, monkey, onTop, at] {
      const float endY = posEndText->transform().position().y;
      eng::Tweens::MoveY(monkey, onTop + endY - at.y, kRideSeconds);
      eng::Tweens::MoveY(word, endY, kRideSeconds).OnComplete([this] {
        if (plank_) plank_->SetEnabled(true);
        monkeyRigi->SetKinematic(false);
        monkeyRigi->SetVelocity({0, 0});
        monkeyRigi->WakeUp();
        TextDrag->SetActiveDragNew(true);
        isMonkeyMoveOnText = false;
      });
    });
  }

  eng::Ref<eng::BoxCollider2D> plank_;
};
QV_REGISTER_COMPONENT(Level_219);
