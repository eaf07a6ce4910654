// Level 150: lead the mouse to the cheese through a small maze, one neighbouring cell at a time.
#include <algorithm>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/Reveal.h"

// Runs a maze walked by tapping cells. Each cell gets its index in the level's list as its ID and
// sends its taps to ActiveCell, which compares the cell's own connection list with currentIDCell,
// the walker's position. A legal step moves that position and tests for the end; an illegal one is
// a wrong answer. Hints share the cells' colours and block taps until their walk is over.
class Level_150;

// One cell of the maze; `idConnect` lists the cells it may be entered from.
class Level_150_Cell : public eng::Component {
  QV_COMPONENT(Level_150_Cell)
 public:
  std::vector<int> idConnect;
  int ID = 0;
  eng::Image* iconCell = nullptr;
  eng::Button* btnCell = nullptr;
  Level_150* controller = nullptr;
  bool isChosse = false;
  eng::Text* textNumHint = nullptr;

  void Describe(eng::Fields& f) override { f.Field("idConnect", idConnect); }

  void Init(Level_150* level, int id);
  // The list belongs to the cell being entered, so links are one-way: going from 3 to 4 needs 3 in
  // cell 4's list, and going back needs 4 in cell 3's.
  bool Connects(int from) const {
    return std::find(idConnect.begin(), idConnect.end(), from) != idConnect.end();
  }
  void Choose() {
    isChosse = true;
    if (iconCell) iconCell->color = kChosen;
  }
  // Leaves isChosse alone, so a hinted cell can still be tapped afterwards.
  void ShowHintStep(int step) {
    if (iconCell) iconCell->color = kHinted;
    if (!textNumHint) return;
    textNumHint->SetText(std::to_string(step));
    textNumHint->gameObject()->SetActive(true);
  }

  static constexpr eng::Color kChosen{1, 0.8784314f, 0};
  static constexpr eng::Color kHinted{0.50980395f, 1, 0.3529412f};
};
QV_REGISTER_COMPONENT(Level_150_Cell);

class Level_150 : public BaseLevel {
  QV_COMPONENT(Level_150)
 public:
  std::vector<eng::Ref<Level_150_Cell>> cells;
  std::vector<int> idAnswers;
  int currentIDCell = 0;
  bool isHinting = false;
  eng::Ref<eng::GameObject> tabTut;

  static constexpr float kHintStep = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("cells", cells);
    f.Field("idAnswers", idAnswers);
    f.Field("tabTut", tabTut);
  }

  void ActiveCell(Level_150_Cell* cell, bool isStart) {
    if (!cell || cell->isChosse || isHinting || rightAnswered()) return;
    if (tabTut) tabTut->SetActive(false);
    // Cell 0 is only coloured; currentIDCell already starts at 0, so a neighbour may be tapped
    // first.
    if (isStart) {
      cell->Choose();
      return;
    }
    if (cell->Connects(currentIDCell)) {
      cell->Choose();
      currentIDCell = cell->ID;
      CheckAnswer();
      return;
    }
    WrongAnswer();
    ResetAfterWrong();
  }

  // The scene shows the way instead of the hint panel: the cells of the path turn green in turn.
  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    if (isHinting) return;
    // Set before the routine starts, because a walk with nothing to show clears it without
    // waiting.
    isHinting = true;
    eng::StartRoutine(gameObject(), HintWalk());
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Empty slots are skipped but still counted, which keeps each ID equal to its index.
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]) cells[i]->Init(this, static_cast<int>(i));
    currentIDCell = 0;
  }

 private:
  void CheckAnswer() {
    // The goal is the last cell: with 9 cells, ID 8.
    if (currentIDCell == static_cast<int>(cells.size()) - 1) RightAnswer();
  }

  eng::Routine HintWalk() {
    int step = 0;
    for (int id : idAnswers) {
      // Chosen cells use no number: for path 0, 1, 2 with 0 chosen, cell 1 shows 1 and cell 2
      // shows 2.
      if (id < 0 || id >= static_cast<int>(cells.size()) || !cells[id] || cells[id]->isChosse)
        continue;
      cells[id]->ShowHintStep(++step);
      co_await eng::WaitForSeconds{kHintStep};
    }
    isHinting = false;
  }
};
QV_REGISTER_COMPONENT(Level_150);

// Defined down here because the tap handler needs the complete Level_150.
void Level_150_Cell::Init(Level_150* level, int id) {
  controller = level;
  ID = id;
  iconCell = gameObject()->GetComponent<eng::Image>();
  btnCell = gameObject()->GetComponent<eng::Button>();
  auto& kids = gameObject()->children();
  textNumHint = kids.empty() ? nullptr : kids.front()->GetComponent<eng::Text>();
  if (textNumHint) textNumHint->gameObject()->SetActive(false);
  const bool isStart = id == 0;
  levelkit::OnClick(btnCell, [this, isStart] { controller->ActiveCell(this, isStart); });
}
