#pragma once
// One cell of the level-select grid, and the panel that opens the grid on the block of the
// highest unlocked level.
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelButton : public eng::Component {
  QV_COMPONENT(LevelButton)
 public:
  int ID = 0;  // 0: the coming-soon cell
  eng::Ref<eng::Text> txtName;
  eng::Ref<eng::Image> imgState;
  std::vector<std::string> sprState;  // 1: unlocked, 2: passed (0 unused)
  eng::Ref<eng::Button> clickOnLevelBtn;
  eng::Ref<eng::GameObject> activeObj;
  eng::Ref<eng::GameObject> commingObj;
  eng::Ref<eng::GameObject> lockObj;  // optional: shown while the level is locked

  void UpdateText();
  void CheckState();
  void OnClick();
  void CommingSoonLevel();
  bool isCommingSoon() const { return commingSoon_; }

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  bool commingSoon_ = false;
};

// On the level-select panel: each time it shows, the grid scrolls to the block of 12 cells
// (915 units of content) that holds the highest unlocked level.
class ChooseLevelScene : public eng::Component {
  QV_COMPONENT(ChooseLevelScene)
 public:
  static constexpr int kCellsPerBlock = 12;
  static constexpr float kBlockHeight = 915;

  eng::Ref<eng::GameObject> contentScroll;

  // The content offset for a highest unlocked level.
  static float OffsetFor(int highestUnlocked);
  void Describe(eng::Fields& f) override { f.Field("contentScroll", contentScroll); }

 protected:
  void OnEnable() override;
};
