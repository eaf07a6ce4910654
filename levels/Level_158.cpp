// Level 158: how many hairs has the man got? Put the battery in the clipper, shave him, and
// the answer is 0.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/TypedAnswer.h"
#include "toolkit/DragUI.h"

// Holds back the typed answer 0 until the hair is gone. Update first joins pinObj to tongder, then
// waits for tongder to reach hairObj and sets isEnd, which AnswerAllowed reports to the base
// class.
class Level_158 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_158)
 public:
  eng::Ref<DragUI> pinObj, tongder;
  eng::Ref<eng::GameObject> hairObj;
  bool isEnd = false, addedPin = false, isChoicePin = false;

  static constexpr float kPinReach = 0.15f;  // world units, inclusive
  static constexpr float kHairReach = 0.2f;

  Level_158() : TypedNumberLevel(0) {}

  void Describe(eng::Fields& f) override {
    TypedNumberLevel::Describe(f);
    QV_FIELDS(f, pinObj, tongder, hairObj);
    f.Method<bool>("ChoicePin", [this](bool held) { isChoicePin = held; });
  }

 protected:
  bool AnswerAllowed() const override { return isEnd; }

  void Update() override {
    if (isEnd || !pinObj || !tongder) return;
    // The battery goes in only while it is held; one merely lying within reach does not count.
    if (!addedPin && isChoicePin &&
        levelkit::WithinWorld(pinObj->gameObject(), tongder->gameObject(), kPinReach)) {
      addedPin = true;
      pinObj->gameObject()->SetActive(false);
    }
    // Uses the flag just set above, so a clipper already within 0.2 of the hair shaves in the same
    // frame the battery goes in.
    if (addedPin && hairObj &&
        levelkit::WithinWorld(hairObj.get(), tongder->gameObject(), kHairReach)) {
      hairObj->SetActive(false);
      isEnd = true;
    }
  }
};
QV_REGISTER_COMPONENT(Level_158);
