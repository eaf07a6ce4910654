// Level 46: part the cat and the dog. One finger takes each and pulls them apart sideways; far
// enough apart, with both still held, they stop fighting. With every finger up they come back.
// Only the touch scan moves them (a pointer path beside it used to answer on its own).
#include <vector>

#include "core/BaseLevel.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"

// Lets two fingers drag two animals sideways and ends the level once both are held and far enough
// apart. Each frame Update first lets free touches claim an animal by finger id, then moves each
// held animal to its finger's x, then measures the gap, so one frame can claim, move and win.
// Lifting one of two fingers only frees its animal where it stands; both go home when no touch
// remains.
class Level_46 : public BaseLevel {
  QV_COMPONENT(Level_46)
 public:
  eng::Ref<eng::GameObject> theCat, theDog;
  std::vector<eng::Ref<eng::Button>> theWrong;
  eng::Vec3 posStartCat, posStartDog;
  bool isEnd = false;
  bool isTouchCat = false, isTouchDog = false;
  int idTouch_Cat = -1, idTouch_Dog = -1;
  int indexTouch = 0;

  static constexpr float kGrabPixels = 80;
  static constexpr float kApart = 1.7f;       // world units, both held
  static constexpr float kApartCheck = 1.6f;  // CheckAnswer's own limit

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theCat", theCat);
    f.Field("theDog", theDog);
    f.Field("theWrong", theWrong);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  // Looks at the distance alone, whether or not a finger holds either animal: a gap of 1.65 passes
  // here, while Update wants more than 1.7 and both holds.
  void CheckAnswer() {
    if (levelkit::WorldDistance2D(theCat.get(), theDog.get()) >= kApartCheck) RightAnswer();
  }

  void RightAnswer() override {
    // Set first, so that Update stops and the pair stays parted when the fingers lift.
    isEnd = true;
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& b : theWrong) levelkit::OnClick(b.get(), [this] { WrongAnswer(); });
    if (theCat) posStartCat = theCat->transform().position();
    if (theDog) posStartDog = theDog->transform().position();
  }

  void Update() override {
    if (isEnd || !theCat || !theDog) return;
    const eng::Input& in = world().Get<eng::Input>();
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam) return;
    auto live = [](const eng::Touch* t) {
      return t && t->phase != eng::TouchPhase::Ended && t->phase != eng::TouchPhase::Canceled;
    };
    if (in.touchCount() == 0) {
      isTouchCat = isTouchDog = false;
      idTouch_Cat = idTouch_Dog = -1;
      indexTouch = 0;
      theCat->transform().SetPosition(posStartCat);
      theDog->transform().SetPosition(posStartDog);
      return;
    }
    auto near = [cam](const eng::Touch& t, eng::GameObject* g) {
      eng::Vec3 s = cam->WorldToScreenPoint(g->transform().position());
      return eng::Vec2::Distance(t.position, s.xy()) < kGrabPixels;
    };
    for (const eng::Touch& t : in.touches()) {
      // A finger that already holds one animal is skipped, so it can't pick up the other when
      // dragged near it; holding both takes two different ids.
      if (!live(&t) || t.fingerId == idTouch_Cat || t.fingerId == idTouch_Dog) continue;
      if (!isTouchCat && near(t, theCat.get())) {
        isTouchCat = true, idTouch_Cat = t.fingerId, ++indexTouch;
      } else if (!isTouchDog && near(t, theDog.get())) {
        isTouchDog = true, idTouch_Dog = t.fingerId, ++indexTouch;
      }
    }
    auto follow = [&](bool& held, int& id, eng::GameObject* g) {
      if (!held) return;
      const eng::Touch* t = in.FindTouch(id);
      if (!live(t)) {
        // Clearing the hold and the id lets another finger claim the animal from where it was
        // left.
        held = false, id = -1;
        return;
      }
      eng::Vec3 p = g->transform().position();
      // Only x comes from the finger; y and z are kept, so the animal slides along its own line.
      p.x = cam->ScreenToWorldPoint(eng::Vec3{t->position, 0}).x;
      g->transform().SetPosition(p);
    };
    follow(isTouchCat, idTouch_Cat, theCat.get());
    follow(isTouchDog, idTouch_Dog, theDog.get());
    if (isTouchCat && isTouchDog && levelkit::WorldDistance2D(theCat.get(), theDog.get()) > kApart)
      RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_46);
