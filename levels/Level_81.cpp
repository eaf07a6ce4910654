// Level 81: the 9 wishes it were a 6. Tapping the decoys (a 6 card among them) is wrong; pressing
// the 9 and dragging upwards turns it upside down, and upside down it is a 6.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/Angles.h"
#include "levels/kit/LanguagePictures.h"
#include "levels/kit/PointerTrack.h"
#include "levels/kit/SpringBack.h"
#include "toolkit/Helper.h"

class Level_81 : public BaseLevel {
  QV_COMPONENT(Level_81)
 public:
  static constexpr const char* kNumberName = "Level_81_Number_9";

  eng::Ref<eng::GameObject> number9;  // found by its name
  // The 9's wish, written in each language: fields English, Vietnamese, ... Turkish.
  levelkit::LanguagePictures pictures;
  std::vector<eng::Ref<eng::Button>> btWrongs;
  eng::Vec2 pointA, pointB;
  bool touchStart = false, isTouchkimdai = false, isEnd = false;

  static constexpr float kLookSpeed = 500;
  static constexpr float kFrom = 160, kTo = 200, kUpsideDown = 180;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    pictures.Describe(f);
    QV_FIELDS(f, btWrongs);
    f.Method("TouchKimDai", [this] { isTouchkimdai = true; });
    f.Method<eng::GameObject*>("BeginDragWrong", [this](eng::GameObject* g) {
      if (auto* s = Spring()) s->BeginDrag(g);
    });
    f.Method<eng::GameObject*>("EndDragWrong", [this](eng::GameObject* g) {
      if (auto* s = Spring()) s->EndDrag(g);
    });
  }

  void RightAnswer() override {
    isEnd = true;
    BaseLevel::RightAnswer();
  }

  // The wish of the current language; the language list's names pick the field of that name.
  void UpdateText() override {
    BaseLevel::UpdateText();
    pictures.Show();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& b : btWrongs) levelkit::OnClick(b.get(), [this] { WrongAnswer(); });
    if (auto* s = Spring()) s->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    number9 = world().Find(kNumberName);
  }

  void Update() override {
    pointer_.Update(world());
    touchStart = pointer_.held();
    pointA = pointer_.down();
    pointB = pointer_.now();
    if (pointer_.releasedThisFrame()) isTouchkimdai = false;
    eng::Vec2 d;
    if (isEnd || !isTouchkimdai || !touchStart || !number9 || !pointer_.Direction(d)) return;
    eng::Transform& t = number9->transform();
    Helper::LookAtToDirection({d.x, d.y, 0}, t, kLookSpeed);
    if (!levelkit::InWindow(levelkit::AngleZ(t), kFrom, kTo)) return;
    t.SetLocalRotationZ(kUpsideDown);
    RightAnswer();
  }

 private:
  levelkit::SpringBack* Spring() { return gameObject()->GetComponent<levelkit::SpringBack>(); }
  levelkit::PointerTrack pointer_;
};
QV_REGISTER_COMPONENT(Level_81);
