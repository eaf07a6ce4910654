// Level 128: light the candle. The matchbox is tiny; pinched big enough it opens and gives a
// match. Struck on the box's strip, the match burns, and its flame lights the candle's wick. The
// other things on the table light nothing: moving one is wrong and they all go back.
#include <string>

#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/DragUI.h"
#include "toolkit/ZoomObject.h"

class Level_128;

// The match: its head and collider are off in the template until the box opens; then it is
// struck on the strip tagged "shield".
class Level_128_Matches : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_128_Matches)
 public:
  eng::Ref<Level_128> levelCurrent;
  eng::Ref<eng::Image> imageMacth;
  eng::Ref<eng::Collider2D> collider;

  void Describe(eng::Fields& f) override;
  void SetActiveMatches() {
    if (imageMacth) imageMacth->SetEnabled(true);
    if (collider) collider->SetEnabled(true);
  }
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

// The match's flame: lights what is tagged "Finish" (the wick).
class Level_128_Fire : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_128_Fire)
 public:
  eng::Ref<Level_128> levelCurrent;
  void Describe(eng::Fields& f) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

class Level_128 : public BaseLevel {
  QV_COMPONENT(Level_128)
 public:
  eng::Ref<eng::GameObject> matchesScale;
  float maxMatchesScale = 0.45f;
  eng::Ref<ZoomObject> zoomObject;
  eng::Ref<eng::GameObject> tf1, tf2, tf3;
  eng::Vec3 v1, v2, v3;
  eng::Ref<DragUI> matches;
  eng::Ref<eng::Image> imgMatches;
  std::string spMatchesDone;
  eng::Ref<eng::GameObject> matchObj, fireCandle, fireMatch;
  eng::Ref<eng::Collider2D> boxMatches;
  eng::Ref<Level_128_Matches> Matches;

  static constexpr float kUnlockScale = 0.45f;
  static constexpr float kOpenScale = 1.5f;
  static constexpr float kOpenSeconds = 1.0f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, matchesScale, zoomObject, tf1, tf2, tf3, matches, imgMatches, spMatchesDone);
    QV_FIELDS(f, matchObj, fireCandle, fireMatch, boxMatches, Matches);
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    if (rightAnswered()) return;
    if (tf1) tf1->transform().SetPosition(v1);
    if (tf2) tf2->transform().SetPosition(v2);
    if (tf3) tf3->transform().SetPosition(v3);
  }

  void StrikeMatch() {
    if (struck_) return;
    struck_ = true;
    if (fireMatch) fireMatch->SetActive(true);
    if (boxMatches) boxMatches->SetEnabled(false);
  }

  void LightCandle() {
    if (rightAnswered()) return;
    if (fireCandle) fireCandle->SetActive(true);
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (tf1) v1 = tf1->transform().position();
    if (tf2) v2 = tf2->transform().position();
    if (tf3) v3 = tf3->transform().position();
    maxMatchesScale = kUnlockScale;
    if (fireCandle) fireCandle->SetActive(false);
    if (fireMatch) fireMatch->SetActive(false);
    if (matchObj) matchObj->SetActive(false);
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtLeast,
                          maxMatchesScale, [this] { OpenBox(); });
  }

 private:
  void OpenBox() {
    if (Matches) Matches->SetActiveMatches();
    if (matches) matches->SetActiveDrag(false);
    if (!imgMatches) return;
    imgMatches->SetSprite(spMatchesDone);
    eng::Tweens::Scale(imgMatches->gameObject(), kOpenScale, kOpenSeconds).OnComplete([this] {
      if (matchObj) matchObj->SetActive(true);
    });
  }

  bool struck_ = false;
};
QV_REGISTER_COMPONENT(Level_128);

void Level_128_Matches::Describe(eng::Fields& f) {
  QV_FIELDS(f, levelCurrent, imageMacth, collider);
}
void Level_128_Matches::OnTriggerEnter2D(eng::Collider2D* other) {
  if (levelCurrent && other && other->CompareTag("shield")) levelCurrent->StrikeMatch();
}
QV_REGISTER_COMPONENT(Level_128_Matches);

void Level_128_Fire::Describe(eng::Fields& f) { f.Field("levelCurrent", levelCurrent); }
void Level_128_Fire::OnTriggerEnter2D(eng::Collider2D* other) {
  if (levelCurrent && other && other->CompareTag("Finish")) levelCurrent->LightCandle();
}
QV_REGISTER_COMPONENT(Level_128_Fire);
