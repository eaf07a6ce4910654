// Level 178: climb the tree by jumping to the side of the next branch. At the top a snake waits
// on the right and nothing is on the left: the monkey must be carried to the bananas by hand.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

// Marks a branch of the tree; the level reads where it is.
class Level_178_Point : public eng::Component {
  QV_COMPONENT(Level_178_Point)
 public:
  void Describe(eng::Fields&) override {}
};
QV_REGISTER_COMPONENT(Level_178_Point);

// A tap goes through Tab, which either loses or moves currentPoint up one branch and lets Scroll
// bring that branch down to the monkey. The next tap counts only after the scroll has ended. The
// win comes from the near watch, not from a tap.
class Level_178 : public BaseLevel {
  QV_COMPONENT(Level_178)
 public:
  eng::Ref<eng::Button> leftBtn, rightBtn;
  eng::Ref<DragUI> monkeyObj;
  eng::Ref<eng::Rigidbody2D> monkeyRigi;
  std::vector<eng::Ref<Level_178_Point>> points;  // bottom to top
  std::vector<int> pointsIndexRerence;            // per branch: 0 left, 1 right
  // -1 means no branch yet, so the first tap is judged against entry 0.
  int currentPoint = -1;
  eng::Ref<eng::GameObject> finishObj, Map, posMonkeyLeft, posMonkeyRight, snakeTrans;
  bool isEnd = false, isCanMoveMap = false;

  static constexpr float kJumpSeconds = 0.1f, kRiseSeconds = 0.5f;
  static constexpr float kRise = 0.5f;        // world units, before the fall
  static constexpr float kScrollSpeed = 500;  // canvas units per second (5 world units)
  static constexpr float kFinishDistance = 0.2f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, leftBtn, rightBtn, monkeyObj, monkeyRigi, points, pointsIndexRerence, finishObj,
              Map, posMonkeyLeft, posMonkeyRight, snakeTrans);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (monkeyObj) {
      monkeyObj->SetActiveDragNew(false);  // SetActiveDrag(false) would end its drags for good
      if (monkeyObj->transform().childCount() > 0)
        iconMonkey_.Reset(monkeyObj->transform().GetChild(0)->gameObject());
    }
    // Without gravity the monkey stays where the tweens put it; Fall turns it back on.
    if (monkeyRigi) monkeyRigi->SetGravityScale(0);
    for (eng::Button* b : {leftBtn.get(), rightBtn.get()})
      if (b) b->onClick.RemoveAllListeners();
    levelkit::OnClick(leftBtn.get(), [this] { Tab(kLeft); });
    levelkit::OnClick(rightBtn.get(), [this] { Tab(kRight); });
    if (monkeyObj)
      levelkit::NearWatch::Start(gameObject(), monkeyObj->gameObject(), finishObj.get(),
                                 {.distance = kFinishDistance, .onlyWhileDragged = false}, [this] {
                                   // A lost try also sets isEnd, so a monkey passing the bananas
                                   // while it falls cannot win.
                                   if (isEnd) return;
                                   isEnd = true;
                                   if (monkeyObj) monkeyObj->SetActiveDrag(false);
                                   RightAnswer();
                                 });
    levelkit::EachFrame(gameObject(), [this] { Scroll(); });
  }

 private:
  static constexpr int kLeft = 0, kRight = 1;

  int count() const { return static_cast<int>(points.size()); }
  // With 5 branches this holds from currentPoint 4. With an empty list it holds at once, since -1
  // >= -1.
  bool onTop() const { return currentPoint >= count() - 1; }

  void Tab(int side) {
    if (isEnd || isCanMoveMap || !monkeyObj) return;
    eng::GameObject* monkey = monkeyObj->gameObject();
    // Tested before the branch lookup, because on top there is no next branch and a right tap
    // would otherwise count as a plain fall. A left tap there does fall.
    if (side == kRight && onTop() && snakeTrans) {
      isEnd = true;
      eng::Tweens::Move(monkey, snakeTrans->transform().position(), kJumpSeconds);
      return LoseLater();
    }
    const int next = currentPoint + 1;
    // Both lists are checked for length, so a branch without a side entry counts as a miss instead
    // of reading past the end.
    const bool fits = next < count() && next < static_cast<int>(pointsIndexRerence.size()) &&
                      pointsIndexRerence[next] == side;
    if (!fits) return Fall();
    eng::GameObject* to = side == kLeft ? posMonkeyLeft.get() : posMonkeyRight.get();
    if (to)
      eng::Tweens::Move(monkey, to->transform().position(), kJumpSeconds).OnComplete([this, side] {
        // Only the picture is mirrored, and only once the jump is over; the monkey object keeps
        // its own scale.
        if (iconMonkey_)
          iconMonkey_->transform().SetLocalScale(eng::Vec3{side == kLeft ? 1.f : -1.f, 1, 1});
      });
    currentPoint = next;
    // From the last branch every further tap loses, so dragging opens here as the one way left to
    // reach the bananas.
    if (onTop()) monkeyObj->SetActiveDragNew(true);
    isCanMoveMap = true;
  }

  void Fall() {
    // Set before the rise starts, so taps and scrolling stop at once.
    isEnd = true;
    eng::GameObject* monkey = monkeyObj->gameObject();
    const eng::Vec3 p = monkey->transform().position();
    eng::Tweens::MoveY(monkey, p.y + kRise, kRiseSeconds).OnComplete([this] {
      if (monkeyRigi) monkeyRigi->SetGravityScale(1);
    });
    // Runs as long as the rise, so the wait in LoseLater begins about when gravity takes over.
    eng::Timer::Once(gameObject(), kRiseSeconds, [this] { LoseLater(); });
  }

  void LoseLater() {
    eng::Timer::Once(gameObject(), levelkit::kShortResetDelay, [this] {
      WrongAnswer();
      ResetAfterWrong();
    });
  }

  void Scroll() {
    if (isEnd || !isCanMoveMap || !Map || !monkeyObj) return;
    // With no branch to wait for, the scroll would never end and taps would stay blocked, so it is
    // called off.
    if (currentPoint < 0 || currentPoint >= count() || !points[currentPoint]) {
      isCanMoveMap = false;
      return;
    }
    eng::Transform& map = Map->transform();
    eng::Vec3 m = map.localPosition();
    m.y -= kScrollSpeed * world().time().deltaTime;
    map.SetLocalPosition(m);
    eng::Transform& monkey = monkeyObj->transform();
    // Read after the map has moved, so the test sees this frame's height.
    const float branchY = points[currentPoint]->transform().position().y;
    // A frame can carry the branch past the monkey, so the monkey takes the branch's height. At 5
    // world units per second a 0.02 s frame moves 0.1: a branch at 1.05 over a monkey at 1.0 lands
    // at 0.95, and the monkey is set to 0.95.
    if (branchY <= monkey.position().y) {
      eng::Vec3 p = monkey.position();
      p.y = branchY;
      monkey.SetPosition(p);
      isCanMoveMap = false;
    }
  }

  eng::Ref<eng::GameObject> iconMonkey_;  // the picture, the first child
};
QV_REGISTER_COMPONENT(Level_178);
