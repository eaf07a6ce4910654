// Level 108: ten coins make a triangle pointing up; turn it upside down by moving three coins.
// The two bottom corners go up beside the second row (places 9 and 12) and the top coin goes
// under the bottom row (place 20). Every third drop is judged; a wrong set puts all back.
#include <algorithm>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/Reveal.h"

class Level_108;

// A coin or an empty place on the board; coins are dragged, places only tell where they are.
class Level_108_Player : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_108_Player)
 public:
  int ID = 0;  // index in the level's lsPlayer
  eng::Ref<Level_108> level_Current;
  bool isObjectCheckDone = false;  // this coin counts for the answer
  bool isCheckDone = false;        // on a target place
  int ID_Trigger = -1;             // the place under the coin, -1 for none
  eng::Vec3 posStart;              // local, taken at start
  std::vector<int> arrIDDone{9, 12, 20};
  std::vector<int> arrIDSwap{4, 8, 9, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22};

  void Describe(eng::Fields& f) override;
  // The first overlapping step counts as well as the later ones: a coin let go on the step it
  // arrived is on its place.
  void OnTriggerEnter2D(eng::Collider2D* other) override { OnTriggerStay2D(other); }
  void OnTriggerStay2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override {
    if (other && other->CompareTag("Player")) ID_Trigger = -1;
  }
  void EndDrag();
  void SetTouchable(bool on) {
    if (auto* image = gameObject()->GetComponent<eng::Image>()) image->raycastTarget = on;
  }
  void ResetPiece() {
    eng::Tweens::KillTweensOf(gameObject());
    transform().SetLocalPosition(posStart);
    ID_Trigger = -1;
    isCheckDone = false;
  }

 protected:
  void Start() override { posStart = transform().localPosition(); }
};
QV_REGISTER_COMPONENT(Level_108_Player);

class Level_108 : public BaseLevel {
  QV_COMPONENT(Level_108)
 public:
  int amountSwap = 0;                                    // drops since the last reset
  std::vector<eng::Ref<Level_108_Player>> lsPlayerMain;  // the three coins that must move
  std::vector<eng::Ref<Level_108_Player>> lsPlayer;      // every coin and place, by ID

  static constexpr int kMoves = 3;
  static constexpr float kHintMoveSeconds = 1, kHintHoldSeconds = 1.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsPlayerMain, lsPlayer);
  }

  Level_108_Player* At(int id) const {
    return id >= 0 && id < static_cast<int>(lsPlayer.size()) ? lsPlayer[id].get() : nullptr;
  }

  void Check() {
    if (amountSwap < kMoves) return;
    const bool allOn = std::all_of(lsPlayerMain.begin(), lsPlayerMain.end(),
                                   [](auto& p) { return p && p->isCheckDone; });
    if (allOn) {
      SetAllTouchable(false);
      RightAnswer();
    } else {
      SetAllTouchable(true);
      WrongAnswer();
    }
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    amountSwap = 0;
    for (auto& p : lsPlayer)
      if (p) p->ResetPiece();
  }

  // No panel: the three coins glide to their places, stay a moment and go back.
  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    if (hinting_ || rightAnswered()) return;
    hinting_ = true;
    SetAllTouchable(false);
    const int targets[] = {9, 12, 20};
    for (size_t i = 0; i < lsPlayerMain.size() && i < 3; ++i) {
      Level_108_Player* coin = lsPlayerMain[i].get();
      Level_108_Player* place = At(targets[i]);
      if (!coin || !place) continue;
      auto move = eng::Tweens::LocalMove(coin->gameObject(), place->transform().localPosition(),
                                         kHintMoveSeconds);
      if (i == 2)
        move.OnComplete([this] {
          eng::Timer::Once(gameObject(), kHintHoldSeconds, [this] {
            hinting_ = false;
            amountSwap = 0;
            for (auto& p : lsPlayer)
              if (p) p->ResetPiece();
            SetAllTouchable(true);
          });
        });
    }
  }

 private:
  bool hinting_ = false;

  void SetAllTouchable(bool on) {
    for (auto& p : lsPlayer)
      if (p) p->SetTouchable(on);
  }
};
QV_REGISTER_COMPONENT(Level_108);

void Level_108_Player::Describe(eng::Fields& f) {
  QV_FIELDS(f, ID, level_Current, isObjectCheckDone);
  f.Method("EndDrag", [this] { EndDrag(); });
}

void Level_108_Player::OnTriggerStay2D(eng::Collider2D* other) {
  if (!other || !other->CompareTag("Player")) return;
  auto* p = other->gameObject()->GetComponent<Level_108_Player>();
  if (p && std::find(arrIDSwap.begin(), arrIDSwap.end(), p->ID) != arrIDSwap.end())
    ID_Trigger = p->ID;
}

void Level_108_Player::EndDrag() {
  Level_108* level = level_Current.get();
  if (!level) return;
  Level_108_Player* place = level->At(ID_Trigger);
  if (!place) {
    transform().SetLocalPosition(posStart);
    return;
  }
  SetTouchable(false);
  transform().SetLocalPosition(place->transform().localPosition());
  if (isObjectCheckDone &&
      std::find(arrIDDone.begin(), arrIDDone.end(), ID_Trigger) != arrIDDone.end())
    isCheckDone = true;
  ++level->amountSwap;
  level->Check();
}
