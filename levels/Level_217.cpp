// Level 217: catch the hamster. It pops out of a different hole each time, too quick to tap
// while there are several; dragged onto one another the holes merge, and with one hole left it
// can only come out there.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"
#include "toolkit/Helper.h"

// A hole. The engine has no canvas group: a merged hole hides its own pictures, stops taking
// input and says it is no longer interactable.
class Level_217_Ground : public eng::Component {
  QV_COMPONENT(Level_217_Ground)
 public:
  eng::Ref<eng::GameObject> contentDog;  // where the hamster pops up
  eng::Ref<DragUI> dragUI;
  // Read from the x scale in Start and applied as a uniform scale, so the merge pulse returns to
  // the hole's own size.
  float startScale = 1;
  // Cleared by Merge and not set again here; it decides whether a hole can merge, host the hamster
  // or count as open.
  bool interactable = true;

  void Describe(eng::Fields& f) override { QV_FIELDS(f, contentDog, dragUI); }

  void Merge() {
    interactable = false;
    if (dragUI) dragUI->SetActiveDrag(false);
    for (eng::Image* img : gameObject()->GetComponentsInChildren<eng::Image>()) {
      // PopUp parents the hamster under contentDog, so it may be inside the hole being merged;
      // blanking its image would leave it invisible in later holes too.
      if (contentDog && img->gameObject()->IsChildOf(contentDog.get()))
        continue;  // the hamster inside keeps showing
      img->SetAlpha(0);
      img->raycastTarget = false;
    }
  }

 protected:
  void Start() override { startScale = transform().localScale().x; }
};
QV_REGISTER_COMPONENT(Level_217_Ground);

class Level_217 : public BaseLevel {
  QV_COMPONENT(Level_217)
 public:
  std::vector<eng::Ref<Level_217_Ground>> grounds;
  // The open holes in popping order, rebuilt from grounds by Shuffle; currentIDGround is the next
  // one to use.
  std::vector<Level_217_Ground*> m_grounds;
  int currentIDGround = 0;
  eng::Ref<eng::GameObject> dogBtn;
  bool isCanAppear = true;
  float timer = 0.55f;
  bool isEnd = false;
  eng::Ref<eng::Image> iconDog;
  std::string dogDieSpr;

  static constexpr float kEvery = 0.55f;
  static constexpr float kDownY = -200, kUpY = 0;
  static constexpr float kRiseSeconds = 0.3f;
  static constexpr float kMergeDistance = 0.2f;  // world units, hole to hole
  static constexpr float kPulse = 0.2f, kPulseSeconds = 0.2f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, grounds, dogBtn, iconDog, dogDieSpr);
    f.Method<int>("DraGround", [this](int i) { DraGround(i); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  // Merges the dragged hole into the first open one within kMergeDistance, at most one per call.
  // Skipping the hole itself and merged ones keeps the last open hole from merging away.
  void DraGround(int idGround) {
    if (idGround < 0 || idGround >= static_cast<int>(grounds.size())) return;
    Level_217_Ground* moved = grounds[idGround].get();
    if (!moved || !moved->interactable) return;
    for (auto& g : grounds) {
      Level_217_Ground* onto = g.get();
      if (!onto || onto == moved || !onto->interactable) continue;
      if (!levelkit::WithinWorld(moved->gameObject(), onto->gameObject(), kMergeDistance)) continue;
      moved->transform().SetPosition(onto->transform().position());
      moved->Merge();
      eng::GameObject* go = onto->gameObject();
      // A pulse still running from an earlier merge would fight the new one. With startScale 1 the
      // hole goes to 1.2 and back to 1 in 0.4 s.
      eng::Tweens::KillTweensOf(go);
      go->transform().SetLocalScale(onto->startScale);
      eng::Tweens::Scale(go, onto->startScale + kPulse, kPulseSeconds).OnComplete([go, onto] {
        eng::Tweens::Scale(go, onto->startScale, kPulseSeconds);
      });
      // Has to follow Merge, since it drops holes that are no longer interactable.
      Shuffle();
      return;
    }
  }

  void CheckAnswer() {
    if (isEnd) return;
    int open = 0;
    for (auto& g : grounds)
      if (g && g->interactable) ++open;
    if (open > 1) {
      WrongAnswer();
      return;
    }
    isEnd = true;
    if (dogBtn) {
      // Stops a rise or fall in progress so the caught hamster stays up; isEnd already keeps
      // Update from starting another pop.
      eng::Tweens::KillTweensOf(dogBtn.get());
      dogBtn->transform().SetLocalPosition(eng::Vec2{dogBtn->transform().localPosition().x, kUpY});
    }
    if (iconDog) iconDog->SetSprite(dogDieSpr);
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    Shuffle();
    // Starting full makes the first pop come on the first Update rather than after 0.55 s.
    timer = kEvery;
    isCanAppear = true;
  }

  void Update() override {
    if (isEnd || !isCanAppear) return;
    timer += world().time().deltaTime;
    if (timer >= kEvery) PopUp();
  }

 private:
  void Shuffle() {
    m_grounds.clear();
    for (auto& g : grounds)
      if (g && g->interactable) m_grounds.push_back(g.get());
    Helper::DisruptiveList(m_grounds);
    currentIDGround = 0;
  }

  // Takes the next hole in the list and reorders it once all have had a turn: with three holes,
  // index 3 triggers the reorder.
  void PopUp() {
    if (m_grounds.empty() || !dogBtn) return;
    if (currentIDGround >= static_cast<int>(m_grounds.size())) {
      Helper::DisruptiveList(m_grounds);
      currentIDGround = 0;
    }
    Level_217_Ground* hole = m_grounds[currentIDGround++];
    // isCanAppear and the timer are untouched here, so the next frame tries the following hole.
    if (!hole->contentDog) return;
    isCanAppear = false;
    eng::GameObject* dog = dogBtn.get();
    eng::Tweens::KillTweensOf(dog);
    dog->transform().SetParent(&hole->contentDog->transform(), false);
    dog->transform().SetLocalPosition(eng::Vec2{0, kDownY});
    eng::Tweens::AnchorPosY(dog, kUpY, kRiseSeconds).OnComplete([this, dog] {
      isCanAppear = true;
      // The wait counts from the top of the rise: 0.3 s falling, then about 0.25 s hidden before
      // the next pop.
      timer = 0;
      eng::Tweens::AnchorPosY(dog, kDownY, kRiseSeconds);
    });
  }
};
QV_REGISTER_COMPONENT(Level_217);
