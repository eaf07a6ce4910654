// Level 129: the hungry cat only smiles when its fish lands in its bowl, and the bowl is hidden
// under the box. A cover moved well away uncovers what lies beneath (its collider comes on);
// the fish dropped anywhere else, or any other piece dropped, is wrong and the pieces go back.
#include <string>

#include "core/BaseLevel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

class Level_129;

// A piece that counts when it enters something tagged "Finish" (the uncovered bowl).
class Level_129_Box : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_129_Box)
 public:
  eng::Ref<Level_129> levelCurrent;
  bool isDone = false;

  void Describe(eng::Fields& f) override;
  void EndDrag();
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

class Level_129 : public BaseLevel {
  QV_COMPONENT(Level_129)
 public:
  eng::Ref<eng::GameObject> tf1, tf2, tf4, tf5, tf6, tf7;
  eng::Vec3 v1, v2, v4, v5, v6, v7;
  eng::Ref<eng::BoxCollider2D> box1, box2;
  eng::Ref<eng::Image> imgPlayer;
  std::string spPlayerSmile;

  static constexpr float kUncoverDistance = 1;  // world units from the cover's start
  static constexpr float kTurnSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tf1, tf2, tf4, tf5, tf6, tf7, box1, box2, imgPlayer, spPlayerSmile);
    f.Method("CheckDis", [this] { CheckDis(); });
  }

  void CheckDis() {
    Uncover(tf1.get(), v1, box1.get());
    Uncover(tf2.get(), v2, box2.get());
  }

  void PieceDone() {
    if (smiled_) return;
    smiled_ = true;
    for (eng::GameObject* g : {tf1.get(), tf2.get(), tf4.get(), tf5.get(), tf6.get(), tf7.get()})
      if (auto* img = g ? g->GetComponent<eng::Image>() : nullptr) img->raycastTarget = false;
    if (!imgPlayer) return RightAnswer();
    imgPlayer->SetSprite(spPlayerSmile);
    eng::Tweens::LocalRotate(imgPlayer->gameObject(), 90, kTurnSeconds).OnComplete([this] {
      RightAnswer();
    });
  }

  void WrongAnswer() override {
    if (smiled_) return;
    BaseLevel::WrongAnswer();
    const std::pair<eng::GameObject*, eng::Vec3> pieces[] = {
        {tf4.get(), v4}, {tf5.get(), v5}, {tf6.get(), v6}, {tf7.get(), v7}};
    for (auto [g, v] : pieces)
      if (g) g->transform().SetPosition(v);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    const std::pair<eng::GameObject*, eng::Vec3*> all[] = {{tf1.get(), &v1}, {tf2.get(), &v2},
                                                           {tf4.get(), &v4}, {tf5.get(), &v5},
                                                           {tf6.get(), &v6}, {tf7.get(), &v7}};
    for (auto [g, v] : all)
      if (g) *v = g->transform().position();
    if (box1) box1->SetEnabled(false);
    if (box2) box2->SetEnabled(false);
  }

 private:
  void Uncover(eng::GameObject* cover, eng::Vec3 start, eng::BoxCollider2D* box) {
    if (!cover || eng::Vec3::Distance(cover->transform().position(), start) <= kUncoverDistance)
      return;
    if (box) box->SetEnabled(true);
    if (auto* img = cover->GetComponent<eng::Image>()) img->raycastTarget = false;
    cover->SetParent(gameObject());
  }

  bool smiled_ = false;
};
QV_REGISTER_COMPONENT(Level_129);

void Level_129_Box::Describe(eng::Fields& f) {
  QV_FIELDS(f, levelCurrent, isDone);
  f.Method("EndDrag", [this] { EndDrag(); });
}
void Level_129_Box::EndDrag() {
  if (!isDone && levelCurrent) levelCurrent->WrongAnswer();
}
void Level_129_Box::OnTriggerEnter2D(eng::Collider2D* other) {
  if (isDone || !levelCurrent || !other || !other->CompareTag("Finish")) return;
  isDone = true;
  levelCurrent->PieceDone();
}
QV_REGISTER_COMPONENT(Level_129_Box);
