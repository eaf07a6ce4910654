// Level 71: crack all the eggs but one, then tap the last. Nothing in the scene is hard enough:
// an egg cracks when it is dragged onto the game's own skip icon.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"

class Level_71 : public BaseLevel {
  QV_COMPONENT(Level_71)
 public:
  std::vector<eng::Ref<eng::Button>> btBall;
  std::vector<std::string> imgBreakBall;  // each ball's broken picture
  eng::Ref<eng::GameObject> tfSkipLevel;  // the top bar's skip icon, found by its tag
  int countBalls = 0;
  int tempIndex = -1;
  bool isDeactive = false;  // a ball is breaking

  static constexpr const char* kSkipTag = "ImageKeySkipTop";
  static constexpr float kBreakWhileDragged = 0.35f;
  static constexpr float kBreakAtCheck = 0.25f;
  static constexpr float kBreakSeconds = 0.5f;
  static constexpr float kOnIcon = 0.7f;
  static constexpr float kBackSeconds = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btBall, imgBreakBall);
    f.Method<int>("OnBeginDrag", [this](int i) { OnBeginDrag(i); });
    f.Method<eng::GameObject*>("OnDrag", [this](eng::GameObject* tf) { OnDrag(tf); });
    f.Method("EndDrag", [this] { EndDrag(); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void OnBeginDrag(int index) {
    tempIndex = index;
    if (eng::GameObject* ball = Ball(index)) dragStart_ = ball->transform().localPosition();
  }

  // A ball left whole on the skip icon would lie under the top bar, out of reach: it goes back.
  void EndDrag() {
    eng::GameObject* ball = Ball(tempIndex);
    if (!ball || breaking_[tempIndex] || !levelkit::WithinWorld(ball, tfSkipLevel.get(), kOnIcon))
      return;
    eng::Tweens::LocalMove(ball, dragStart_, kBackSeconds);
  }

  void OnDrag(eng::GameObject* tf) {
    if (!tf || isDeactive || countBalls <= 1) return;
    if (!levelkit::WithinWorld(tf, tfSkipLevel.get(), kBreakWhileDragged)) return;
    Break(tempIndex);
  }

  // Breaks the balls lying on the skip icon, but never the last one: it is the one to tap.
  void CheckAnswer() {
    for (size_t i = 0; i < btBall.size() && countBalls - Breaking() > 1; ++i) {
      eng::GameObject* ball = btBall[i] ? btBall[i]->gameObject() : nullptr;
      if (ball && ball->activeSelf() && !breaking_[i] &&
          levelkit::WithinWorld(ball, tfSkipLevel.get(), kBreakAtCheck))
        Break(static_cast<int>(i));
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countBalls = static_cast<int>(btBall.size());
    breaking_.assign(btBall.size(), false);
    auto tagged = world().FindWithTag(kSkipTag);
    tfSkipLevel = tagged.empty() ? nullptr : tagged.front();
    for (auto& b : btBall)
      levelkit::OnClick(b.get(), [this] { countBalls == 1 ? RightAnswer() : WrongAnswer(); });
  }

 private:
  eng::GameObject* Ball(int i) const {
    return i >= 0 && i < static_cast<int>(btBall.size()) && btBall[i] ? btBall[i]->gameObject()
                                                                      : nullptr;
  }

  int Breaking() const {
    int n = 0;
    for (bool b : breaking_) n += b;
    return n;
  }

  void Break(int i) {
    if (i < 0 || i >= static_cast<int>(btBall.size()) || !btBall[i] || breaking_[i]) return;
    isDeactive = true;
    breaking_[i] = true;
    if (auto* img = btBall[i]->gameObject()->GetComponent<eng::Image>();
        img && i < static_cast<int>(imgBreakBall.size()))
      img->SetSprite(imgBreakBall[i]);
    eng::Timer::Once(gameObject(), kBreakSeconds, [this, i] {
      if (btBall[i]) btBall[i]->gameObject()->SetActive(false);
      breaking_[i] = false;
      isDeactive = Breaking() > 0;
      --countBalls;
    });
  }

  std::vector<bool> breaking_;
  eng::Vec3 dragStart_;
};
QV_REGISTER_COMPONENT(Level_71);
