#pragma once
// A running game without a home scene: a real world stepped in 1/60 s frames, the scripted
// platform, a preference store in a scratch folder and the five fixture levels as resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/DataLevels.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "tests/unit/TestSupport.h"

namespace qvtest {

struct GameCoreTest : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60.0f;

  ScratchDir dir;
  eng::PreferenceStore store{dir.File("prefs.db")};
  LogCapture log;
  std::filesystem::path oldRoot = eng::Resources::Root();
  eng::World world;
  eng::World::Scope scope{world};
  eng::Platform& platform = eng::Platform::Install(world, eng::Platform::Scripted());
  eng::ScriptedAnalytics& analytics = *platform.scriptedAnalytics();
  GameController* gc = nullptr;
  int completions = 0;

  void SetUp() override {
    eng::Resources::SetRoot(std::string(QV_FIXTURES_DIR) + "/levels");
    world.Singleton<eng::PreferenceStore>() = &store;
    world.Get<eng::Localization>().Load(std::string(QV_FIXTURES_DIR) + "/levels");
    EventDispatcher::Instance()->RegisterListener(EventID::COMPLETE_LEVEL,
                                                  EventCallback([this] { ++completions; }));
  }
  void TearDown() override {
    world.Singleton<eng::PreferenceStore>() = nullptr;
    eng::Resources::SetRoot(oldRoot);
  }

  // The controller object as the main scene has it, started by one frame and settled by a few
  // more (the analytics service answers on the next frame).
  GameController* Launch(bool spawnLevel = true) {
    eng::GameObject* go = world.CreateObject("GameController");
    go->AddComponent<DataContains>();
    go->AddComponent<AnalyticsController>();
    go->AddComponent<AdsController>();
    gc = go->AddComponent<GameController>();
    gc->IsSpawnLevel = spawnLevel;
    Frames(3);
    return gc;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Lets `seconds` of time pass, frame by frame.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  eng::DateTime Now() { return platform.secureClock->Now(); }
  BaseLevel* level() const { return gc ? gc->currentLevel.get() : nullptr; }

  // Stand-in calls that start with `prefix`, and forgetting them.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : gamelinks::NotedCalls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  int CountCalls(const std::string& prefix) const { return static_cast<int>(Calls(prefix).size()); }
  void ClearCalls() { gamelinks::NotedCalls().clear(); }
};

}  // namespace qvtest
