// Level 235: three numbers from 1, 3, 5, 7, 9, 11, 13, 15 that make 30. Three odd numbers never
// do; turned upside down, the 9 is a 6, and 6 + 11 + 13 = 30.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Timers.h"
#include "engine/ui/Text.h"
#include "levels/kit/Angles.h"
#include "levels/kit/PointTurn.h"

class Level_235 : public BaseLevel {
  QV_COMPONENT(Level_235)
 public:
  // The three answer slots, and what each number button shows there (for 1, 3, 5, ... 15).
  std::vector<eng::Ref<eng::Text>> viewNumber;
  std::vector<std::string> spNumber = {"1", "3", "5", "7", "9", "11", "13", "15"};
  int countAdd = 0, sum = 0;
  bool isSwap = false;
  int rememberIndex9 = -1;
  eng::Ref<eng::GameObject> number9;
  static constexpr int kTarget = 30;
  static constexpr float kWrongDelay = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, viewNumber, spNumber, number9);
    f.Method<int>("SetInt", [this](int n) { OnNumberButton(n); });
    f.Method("TouchKimDai", [this] {
      turn_.Touch();
      turnedThisPress_ = false;
    });
  }

  bool isTouchkimdai() const { return turn_.touching(); }

  void SetInt(int n) {
    if (countAdd >= static_cast<int>(viewNumber.size()) || countAdd >= 3) return;
    eng::Text* slot = viewNumber[countAdd].get();
    if (n == 9) {
      sum += isSwap ? 6 : 9;
      if (isSwap) rememberIndex9 = countAdd;
      if (slot) {
        slot->SetText(spNumber.size() > 4 ? spNumber[4] : "9");
        // the 9 turned upside down reads as a 6
        slot->gameObject()->transform().SetLocalScale(isSwap ? eng::Vec3{-1, -1, 1}
                                                             : eng::Vec3{1, 1, 1});
      }
    } else {
      sum += n;
      const int at = PictureIndex(n);
      if (slot && at >= 0 && at < static_cast<int>(spNumber.size())) slot->SetText(spNumber[at]);
    }
    if (++countAdd < 3) return;
    if (sum == kTarget) {
      RightAnswer();
    } else {
      eng::Timer::Once(gameObject(), kWrongDelay, [this] { WrongAnswer(); });
    }
  }

 protected:
  void Update() override {
    if (!number9 || isSwap) return;
    if (!turn_.Update(world(), number9->transform())) return;
    eng::Debug::Log("Rotate " + std::to_string(levelkit::AngleZ(number9->transform())));
    isSwap = true;
    turnedThisPress_ = true;
    SetInt(9);
  }

 private:
  // The 9's button also gets the lift that ended the turn: that click is not a second 9.
  void OnNumberButton(int n) {
    if (n == 9 && turnedThisPress_) {
      turnedThisPress_ = false;
      return;
    }
    SetInt(n);
  }
  static int PictureIndex(int n) { return (n % 2 == 1 && n >= 1 && n <= 15) ? (n - 1) / 2 : -1; }

  levelkit::PointTurn turn_{180, 200};
  bool turnedThisPress_ = false;
};
QV_REGISTER_COMPONENT(Level_235);
