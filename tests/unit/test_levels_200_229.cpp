// Levels 200 to 229 on the main scene: the exact edges their play scripts cannot reach (a scale
// right on the end of a range).
#include <gtest/gtest.h>

#include <memory>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;

class Levels200To229 : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<PreferenceStore>(dir_.File("preferences.db"));
    world_ = std::make_unique<World>();
    scope_ = std::make_unique<World::Scope>(*world_);
    world_->Singleton<PreferenceStore>() = store_.get();
    Platform::Install(*world_, Platform::Scripted());
    ASSERT_NE(BootMainScene(*world_), nullptr);
    Frames(1);
  }
  void TearDown() override {
    world_.reset();
    scope_.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kDt);
  }
  BaseLevel& Start(int n) {
    GameController* gc = GameController::Instance();
    EXPECT_NE(gc, nullptr);
    if (!DataManager::GetLevelUnlocked(n)) DataManager::SetLevelUnlocked(n);
    gc->StartLevel(n);
    Frames(1);
    BaseLevel* level = gc->currentLevel.get();
    EXPECT_NE(level, nullptr);
    return *level;
  }
  static GameObject* Obj(BaseLevel& level, const char* name) {
    GameObject* go = level.gameObject()->FindDeep(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }

  qvtest::ScratchDir dir_;
  qvtest::LogCapture log_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<World> world_;
  std::unique_ptr<World::Scope> scope_;
};

// The car parks only at a scale from 0.6 to 0.67, both ends included.
TEST_F(Levels200To229, Level208CarFitsTheGarageOnlyWithinItsScaleRangeEndsIncluded) {
  const struct {
    float scale;
    bool parks;
  } cases[] = {{0.59f, false}, {0.6f, true}, {0.67f, true}, {0.68f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    BaseLevel& level = Start(208);
    GameObject* car = Obj(level, "objScale");
    GameObject* garage = Obj(level, "center");
    car->transform().SetLocalScale(c.scale);
    Frames(2);
    car->transform().SetPosition(garage->transform().position());
    Frames(90);  // the 1 s glide into the garage
    EXPECT_EQ(level.rightAnswered(), c.parks);
  }
}

}  // namespace
