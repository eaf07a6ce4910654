// Level 88: win this game of noughts and crosses in one move. No free cell wins alone, but the
// O of "O, your turn" above the board is a piece too: dragged onto the board it is a second O,
// and then any free cell tapped completes a line.
#include <algorithm>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "levels/LevelKit.h"
#include "levels/kit/LanguagePictures.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_88 : public BaseLevel {
  QV_COMPONENT(Level_88)
 public:
  static constexpr const char* kOName = "theOtext";

  std::vector<eng::Ref<eng::Button>> btNodes;  // the nine cells
  std::vector<eng::Ref<eng::GameObject>> imgONodes, imgXNodes;
  // Cells already played when the level starts (printed marks): they take no O. Laid out so
  // that every two of the free cells complete a line with the printed Os.
  std::vector<int> lockedNodes;
  eng::Ref<eng::GameObject> theOtext;   // found by its name
  levelkit::LanguagePictures pictures;  // English ... Turkish
  eng::Vec3 posStartOText;
  int indexOtext = -1;
  bool isCanDrag = true, playerTurn = true;

  static constexpr float kCellDistance = 0.35f;  // world units
  static constexpr float kResetDelay = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btNodes, imgONodes, imgXNodes, lockedNodes);
    pictures.Describe(f);
    f.Method<int>("SetNode", [this](int i) { SetNode(i); });
    f.Method("EndDrag", [this] { EndDrag(); });
  }

  void UpdateText() override {
    BaseLevel::UpdateText();
    pictures.Show();
  }

  void SetNode(int index) {
    if (!Free(index) || index == indexOtext || !playerTurn) return;
    Mark(imgONodes, index, true);
    playerTurn = false;
    // The O was not brought from the question: one O alone cannot win here.
    if (isCanDrag)
      WrongAnswer();
    else
      RightAnswer();
  }

  void EndDrag() {
    if (!isCanDrag || !theOtext) return;
    int best = -1;
    float bestDistance = kCellDistance;
    for (int i = 0; i < static_cast<int>(btNodes.size()); ++i) {
      if (!Free(i) || !btNodes[i]) continue;
      const float d = levelkit::WorldDistance2D(theOtext.get(), btNodes[i]->gameObject());
      if (d < bestDistance) bestDistance = d, best = i;
    }
    if (best < 0) {
      theOtext->transform().SetLocalPosition(posStartOText);
      return;
    }
    theOtext->transform().SetPosition(btNodes[best]->gameObject()->transform().position());
    isCanDrag = false;
    indexOtext = best;
    SetODraggable(false);
  }

  // The computer answers with an X on the first free cell, then the board starts over.
  void WrongAnswer() override {
    int x = 0;
    for (int i = 0; i < static_cast<int>(btNodes.size()); ++i)
      if (Free(i) && !Marked(imgONodes, i)) {
        x = i;
        break;
      }
    Mark(imgXNodes, x, true);
    BaseLevel::WrongAnswer();
    eng::Timer::Once(gameObject(), kResetDelay, [this] { ResetBoard(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    theOtext = world().Find(kOName);
    if (theOtext) posStartOText = theOtext->transform().localPosition();
    for (int i = 0; i < static_cast<int>(btNodes.size()); ++i)
      levelkit::OnClick(btNodes[i].get(), [this, i] { SetNode(i); });
  }

 private:
  bool Free(int i) const {
    return i >= 0 && i < static_cast<int>(btNodes.size()) &&
           std::find(lockedNodes.begin(), lockedNodes.end(), i) == lockedNodes.end();
  }
  static bool Marked(const std::vector<eng::Ref<eng::GameObject>>& marks, int i) {
    return i >= 0 && i < static_cast<int>(marks.size()) && marks[i] && marks[i]->activeSelf();
  }
  static void Mark(std::vector<eng::Ref<eng::GameObject>>& marks, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(marks.size()) && marks[i]) marks[i]->SetActive(on);
  }
  void SetODraggable(bool on) {
    if (!theOtext) return;
    if (auto* t = theOtext->GetComponent<eng::EventTrigger>()) t->SetEnabled(on);
    if (auto* d = theOtext->GetComponent<DragUI>()) d->SetActiveDragNew(on);
  }
  void ResetBoard() {
    if (rightAnswered()) return;
    if (theOtext) theOtext->transform().SetLocalPosition(posStartOText);
    isCanDrag = playerTurn = true;
    indexOtext = -1;
    for (size_t i = 0; i < btNodes.size(); ++i) {
      Mark(imgONodes, static_cast<int>(i), false);
      Mark(imgXNodes, static_cast<int>(i), false);
    }
    SetODraggable(true);
  }
};
QV_REGISTER_COMPONENT(Level_88);
