// Level 134: clean the window. The sponge lies in the bucket; taken out it comes to hand, and
// three wipes across the dirty glass clean it.
#include "core/BaseLevel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/GraphicTween.h"
#include "toolkit/DragUI.h"

// Runs the cleaning in two stages, split by isDoneClean. Start switches the sponge's collider off,
// and Update compares its distance from box each frame; once it is far enough, tweens carry it to
// posEnd, then the flag is set and the collider comes on. From then on its trigger entries count
// in Wipe, reached through levelCurrent, and the last one needed fades the images and gives the
// right answer.
class Level_134;

// The sponge: each entry into what is tagged "Finish" (the glass) is a wipe.
class Level_134_Clean : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_134_Clean)
 public:
  eng::Ref<Level_134> levelCurrent;
  void Describe(eng::Fields& f) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

class Level_134 : public BaseLevel {
  QV_COMPONENT(Level_134)
 public:
  eng::Ref<eng::Image> cleanObj, glass, shadow;
  eng::Ref<eng::GameObject> box, posEnd;
  bool isDoneClean = false;  // the sponge is in hand
  int amountClean = 0;

  static constexpr float kTakeOutDistance = 0.5f;  // world units from the bucket
  static constexpr float kToHandSeconds = 1;
  static constexpr int kWipes = 3;
  static constexpr float kFadeSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, cleanObj, box, glass, posEnd, shadow);
  }

  void Wipe() {
    // Entries before the sponge is in hand or after the last wipe are dropped, so the fades start
    // once.
    if (!isDoneClean || amountClean >= kWipes) return;
    // The first two entries make the count 1 and 2 and return; the third makes it 3 and goes on.
    if (++amountClean < kWipes) return;
    Touchable(false);
    levelkit::FadeGraphic(glass.get(), 0, kFadeSeconds);
    // The answer waits for the shadow's fade; without a shadow it comes at once, as the glass
    // starts to fade.
    if (!shadow) return RightAnswer();
    levelkit::FadeGraphic(shadow.get(), 0, kFadeSeconds).OnComplete([this] { RightAnswer(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (auto* c = Collider()) c->SetEnabled(false);
  }

  void Update() override {
    if (isDoneClean || moving_ || !cleanObj || !box || !posEnd) return;
    eng::GameObject* cloth = cleanObj->gameObject();
    if (eng::Vec3::Distance(cloth->transform().position(), box->transform().position()) <=
        kTakeOutDistance)
      return;
    // Stays set: isDoneClean is still false while the tweens run, and the next frame would start
    // them again.
    moving_ = true;
    Touchable(false);
    eng::Tweens::Scale(cloth, 1, kToHandSeconds);
    // The target is a local position, so the sponge lands on posEnd when both have parents with
    // the same frame.
    eng::Tweens::LocalMove(cloth, posEnd->transform().localPosition(), kToHandSeconds)
        .OnComplete([this] {
          // Set before the collider comes on, so an entry that follows already counts.
          isDoneClean = true;
          Touchable(true);
          if (auto* c = Collider()) c->SetEnabled(true);
        });
  }

 private:
  eng::BoxCollider2D* Collider() const {
    return cleanObj ? cleanObj->gameObject()->GetComponent<eng::BoxCollider2D>() : nullptr;
  }
  void Touchable(bool on) {
    if (DragUI* d = cleanObj ? cleanObj->gameObject()->GetComponent<DragUI>() : nullptr)
      d->SetActiveDragNew(on);
  }
  bool moving_ = false;
};
QV_REGISTER_COMPONENT(Level_134);

void Level_134_Clean::Describe(eng::Fields& f) { f.Field("levelCurrent", levelCurrent); }
void Level_134_Clean::OnTriggerEnter2D(eng::Collider2D* other) {
  if (levelCurrent && other && other->CompareTag("Finish")) levelCurrent->Wipe();
}
QV_REGISTER_COMPONENT(Level_134_Clean);
