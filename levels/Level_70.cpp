// Level 70: the boy must beat the monster. Taps are wrong; the three weapons dragged onto him
// arm him, and armed he wins. A weapon is known by its object's name: its index in theWeapons.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/TypedAnswer.h"

class Level_70 : public BaseLevel {
  QV_COMPONENT(Level_70)
 public:
  eng::Ref<eng::Button> theMonster;
  std::vector<eng::Ref<eng::Button>> theWrongs;       // element 0 is the boy who takes the weapons
  std::vector<eng::Ref<eng::GameObject>> theWeapons;  // shown on him, by number
  eng::Ref<eng::Image> imgMonster, imgLight;
  std::string monster_Normal, monster_Die;
  eng::Ref<eng::TweenAnimation> animKill;
  int countWeapon = 0;
  bool isEnd = false;
  eng::Vec3 localPositionWrong;  // where the weapon being dragged started

  static constexpr float kTakeDistance = 0.6f;
  static constexpr int kWeaponsNeeded = 3;
  static constexpr float kKillDelay = 0.75f;
  static constexpr float kBackSeconds = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theMonster, theWrongs, theWeapons, imgMonster, imgLight, monster_Normal,
              monster_Die, animKill);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* t) { BeginDrag(t); });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void BeginDrag(eng::GameObject* tran) {
    if (tran) localPositionWrong = tran->transform().localPosition();
  }

  void EndDrag(eng::GameObject* tran) {
    if (isEnd || !tran) return;
    // Only objects named by a weapon's number count; any other name, or a number with no
    // weapon, is no weapon at all.
    const auto k = levelkit::ParseWholeNumber(tran->name());
    if (!k || *k < 0 || *k >= static_cast<int>(theWeapons.size())) return;
    eng::GameObject* boy =
        theWrongs.empty() || !theWrongs[0] ? nullptr : theWrongs[0]->gameObject();
    if (levelkit::WithinWorld(tran, boy, kTakeDistance)) {
      tran->SetActive(false);
      if (theWeapons[*k]) theWeapons[*k]->SetActive(true);
      ++countWeapon;
    } else {
      WrongAnswer();
      eng::Tweens::LocalMove(tran, localPositionWrong, kBackSeconds);
    }
    CheckAnswer();
  }

  void CheckAnswer() {
    if (countWeapon >= kWeaponsNeeded) RightAnswer();
  }

  // The light and the blow first; the base's answer follows once the monster is down.
  void RightAnswer() override {
    if (isEnd) return;
    isEnd = true;
    if (imgLight) imgLight->gameObject()->SetActive(true);
    if (animKill) animKill->Restart();
    eng::Timer::Once(gameObject(), kKillDelay, [this] {
      if (imgMonster) imgMonster->SetSprite(monster_Die);
      BaseLevel::RightAnswer();
    });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(theMonster.get(), [this] { WrongAnswer(); });
    for (auto& b : theWrongs) levelkit::OnClick(b.get(), [this] { WrongAnswer(); });
    if (imgMonster) imgMonster->SetSprite(monster_Normal);
    if (imgLight) imgLight->gameObject()->SetActive(false);
    for (auto& w : theWeapons)
      if (w) w->SetActive(false);
  }
};
QV_REGISTER_COMPONENT(Level_70);
