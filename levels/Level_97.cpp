// Level 97: fill the equation ABC + D + 90 = EFG with the seven number tiles. A tile dropped on
// a free frame sits in it; anywhere else it goes home. With every frame filled the sum is judged.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/Records.h"

// Seats dragged tiles in frames and judges the equation as soon as every frame holds one. Start
// records each tile's home; OnEndDragObject then moves a tile between that home and a frame,
// keeping the tile's remberIndexParent in step with the frame's value and isHasNumberOn. Check
// reads the frames by list position, so their order in the list decides which digit each one is.
class Level_97 : public BaseLevel {
  QV_COMPONENT(Level_97)
 public:
  std::vector<NumberScene> numbers;
  std::vector<FarmeScene> farmes;  // A, B, C, D, E, F, G in order
  eng::Ref<eng::GameObject> parentNumberFirst;

  static constexpr float kSnapDistance = 0.25f;  // world units
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr int kFrames = 7;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Records("numbers", numbers);
    f.Records("farmes", farmes);
    QV_FIELDS(f, parentNumberFirst);
    f.Method<int>("OnEndDragObject", [this](int i) { OnEndDragObject(i); });
  }

  void OnEndDragObject(int indexNumber) {
    if (indexNumber < 0 || indexNumber >= static_cast<int>(numbers.size())) return;
    NumberScene& tile = numbers[indexNumber];
    eng::GameObject* go = tile.objectNumber.get();
    if (!go) return;
    // The first free frame in list order wins, not the nearest. The tile's own frame still counts
    // as taken here, so dropping it there again sends it home.
    int chosen = -1;
    for (size_t i = 0; i < farmes.size(); ++i) {
      eng::GameObject* frame = farmes[i].objectFarme.get();
      if (frame && !farmes[i].isHasNumberOn && levelkit::WithinWorld(go, frame, kSnapDistance)) {
        chosen = static_cast<int>(i);
        break;
      }
    }
    // An earlier move may still be running and would pull the tile to its old target.
    eng::Tweens::KillTweensOf(go);
    if (chosen < 0) {
      eng::Tweens::Move(go, tile.remberPos, kMoveSeconds);
      go->SetParent(parentNumberFirst.get());
      Free(tile.remberIndexParent);
      tile.remberIndexParent = -1;
      return;
    }
    Free(tile.remberIndexParent);
    FarmeScene& frame = farmes[chosen];
    go->SetParent(frame.objectFarme.get());
    eng::Tweens::Move(go, frame.objectFarme->transform().position(), kMoveSeconds);
    frame.value = tile.value;
    frame.isHasNumberOn = true;
    tile.remberIndexParent = chosen;
    // Check looks at children and values, not positions, so it can run while the tile is still
    // gliding; parent and value must be set before it.
    Check();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (NumberScene& n : numbers)
      if (n.objectNumber) n.remberPos = n.objectNumber->transform().position();
  }

 private:
  void Free(int index) {
    if (index < 0 || index >= static_cast<int>(farmes.size())) return;
    farmes[index].isHasNumberOn = false;
    farmes[index].value = -1;
  }

  void Check() {
    if (static_cast<int>(farmes.size()) < kFrames) return;
    for (const FarmeScene& f : farmes)
      if (!f.objectFarme || f.objectFarme->transform().childCount() < 1) return;
    auto v = [this](int i) { return farmes[i].value; };
    // Values 1, 5, 3, 6, 2, 4, 9 in frame order give 153 + 6 + 90 = 249, which is right.
    if (100 * v(0) + 10 * v(1) + v(2) + v(3) + 90 == 100 * v(4) + 10 * v(5) + v(6))
      RightAnswer();
    else
      WrongAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_97);
