// Level 163: the boat sails straight for the rocks. Tap the sail to turn it away in time.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

// Sets two moves of the boat against each other. Start sends it towards obs for five seconds, and
// arriving there is the wrong answer; a tap through OnclickDone replaces that with a three-second
// turn whose end is the right one.
class Level_163 : public BaseLevel {
  QV_COMPONENT(Level_163)
 public:
  eng::Ref<eng::GameObject> obs, boat, goObj, buomObj;
  eng::Vec3 posStart;
  bool isStart = false;

  static constexpr float kVoyageSeconds = 5;
  static constexpr float kTurnSeconds = 3;
  static constexpr float kTurnX = 150;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, obs, boat, goObj, buomObj);
    f.Method("OnclickDone", [this] { OnclickDone(); });
  }

  void OnclickDone() {
    // Once turned, further taps must not restart the turn.
    if (!isStart || turned_ || !boat) return;
    turned_ = true;
    // The voyage must stop first, or both moves would pull at x and the old one could still end in
    // WrongAnswer.
    eng::Tweens::KillTweensOf(boat.get());
    if (buomObj) buomObj->transform().SetLocalScale(eng::Vec3{-1, 1, 1});
    // Counted from the starting place, not from where the tap caught the boat: a start at -200
    // always ends at -50.
    eng::Tweens::LocalMoveX(boat.get(), posStart.x + kTurnX, kTurnSeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([this] { RightAnswer(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Must come before OnclickStart, which sets the boat moving.
    if (boat) posStart = boat->transform().localPosition();
    OnclickStart();
  }

 private:
  void OnclickStart() {
    if (goObj) goObj->SetActive(false);
    isStart = true;
    if (!boat || !obs) return;
    eng::Tweens::MoveX(boat.get(), obs->transform().position().x, kVoyageSeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([this] { WrongAnswer(); });
  }

  bool turned_ = false;
};
QV_REGISTER_COMPONENT(Level_163);
