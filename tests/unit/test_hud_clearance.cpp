// The HUD's in-level gift token comes over every level: neither it nor its caption may cover the
// question or anything else a level draws near the header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelStart.h"
#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/RewardLuckyGame.h"
#include "tests/unit/MainSceneFixture.h"

namespace qvtest {
namespace {

using eng::Rect;

// What the player sees of an object: a label with text, or a picture that is not transparent.
bool Draws(eng::GameObject* g) {
  if (!g->activeInHierarchy()) return false;
  for (eng::Graphic* gr : g->GetComponents<eng::Graphic>()) {
    if (!gr->enabled() || gr->color.a * gr->tint.a < 0.05f) continue;
    if (auto* t = dynamic_cast<eng::Text*>(gr); t && t->text.empty()) continue;
    return true;
  }
  return false;
}

void Collect(eng::GameObject* g, std::vector<eng::GameObject*>& out) {
  if (!g->activeInHierarchy()) return;
  if (Draws(g)) out.push_back(g);
  for (eng::GameObject* c : g->children()) Collect(c, out);
}

std::string Describe(const Rect& r) {
  auto canvas = [](float v) { return std::to_string(static_cast<int>(v * 100)); };
  return "[" + canvas(r.x) + ", " + canvas(r.y) + " .. " + canvas(r.x + r.w) + ", " +
         canvas(r.y + r.h) + "]";
}

class HudClearance : public MainScene {};

TEST_F(HudClearance, TheGiftTokenAndItsCaptionCoverNothingALevelDraws) {
  Boot();
  GameController* gc = GameController::Instance();
  RewardLuckyGame* token = gc->rewardLuckyGame.get();
  ASSERT_NE(token, nullptr);
  eng::GameObject* caption = root_->Find("HUD/RewardLuckyGame/rewardBtn/openLabel");
  eng::GameObject* face = root_->Find("HUD/RewardLuckyGame/rewardBtn/face");
  ASSERT_TRUE(caption && face);
  std::vector<int> levels = app::CatalogueLevels(*world_);
  ASSERT_FALSE(levels.empty());
  for (int level : levels) {
    ASSERT_TRUE(app::StartLevelFromSelect(*world_, level));
    Frames(2);
    token->ShowReward();
    Seconds(0.7f);  // slid in
    const Rect areas[] = {face->transform().WorldBounds(), caption->transform().WorldBounds()};
    std::vector<eng::GameObject*> drawn;
    Collect(gc->currentLevel->gameObject(), drawn);
    for (eng::GameObject* g : drawn) {
      const Rect r = g->transform().WorldBounds();
      for (const Rect& a : areas)
        if (r.Overlaps(a))
          ADD_FAILURE() << "level " << level << ": " << g->Path() << " " << Describe(r);
    }
  }
}

// Every level's title sits in the bar between the HUD's buttons and its hint counter, where the
// bar puts them in each reading direction (a title left out of the mirrored header stays behind
// while the bar turns round).
class LevelTitles : public MainScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelTitles, KeepClearOfTheBar) {
  const std::string language = GetParam();
  store_->SetString("Language", language);
  Boot();
  ASSERT_EQ(world_->Get<eng::Localization>().language(), language);
  std::vector<eng::GameObject*> bar;
  for (const char* name : {"OnClickHome", "OnClickBackToChooseLevel", "HintPill", "OnClickHint"})
    if (eng::GameObject* g = root_->Find(std::string("HUD/") + name)) bar.push_back(g);
  ASSERT_EQ(bar.size(), 4u);
  GameController* gc = GameController::Instance();
  for (int level : app::CatalogueLevels(*world_)) {
    ASSERT_TRUE(app::StartLevelFromSelect(*world_, level));
    Frames(1);
    eng::Text* title = gc->currentLevel->txtName.get();
    if (!title || !title->gameObject()->activeInHierarchy()) continue;
    const Rect r = title->transform().WorldBounds();
    for (eng::GameObject* g : bar)
      if (r.Overlaps(g->transform().WorldBounds()))
        ADD_FAILURE() << "level " << level << ": the title " << Describe(r) << " runs into "
                      << g->name();
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, LevelTitles, ::testing::Values("English", "Arabic"));

}  // namespace
}  // namespace qvtest
