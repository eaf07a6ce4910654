#pragma once
// The main scene on a fresh world: its store in a scratch folder, the scripted devices, and
// Scenes/Menu built as the game builds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/HomeScene.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

namespace qvtest {

using eng::GameObject;
using eng::Input;
using eng::Platform;
using eng::PreferenceStore;
using eng::ScriptedRemoteConfig;
using eng::World;

constexpr float kDt = 1 / 60.f;

// A fresh world with the scripted devices; Boot() builds the main scene.
class MainScene : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<PreferenceStore>(dir_.File("preferences.db"));
    world_ = std::make_unique<World>();
    scope_ = std::make_unique<World::Scope>(*world_);
    world_->Singleton<PreferenceStore>() = store_.get();
    Platform::Install(*world_, Platform::Scripted());
  }
  void TearDown() override {
    world_.reset();
    scope_.reset();
  }

  // Builds the main scene and runs its first frame.
  HomeScene& Boot() {
    root_ = BootMainScene(*world_);
    EXPECT_NE(root_, nullptr);
    Frames(1);
    HomeScene* home = HomeScene::Current(*world_);
    EXPECT_NE(home, nullptr);
    return *home;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  void PressBack() {
    world_->Get<Input>().feed().KeyDown("Escape");
    Frames(1);
    world_->Get<Input>().feed().KeyUp("Escape");
    Frames(1);
  }
  // The pooled popup of that class is on the popup stack.
  bool PopupOpen(const std::string& name) {
    for (BackObj* b : BaseScenes::openPopups(*world_))
      if (b->gameObject()->name() == name) return true;
    return false;
  }
  int PopupCount(const std::string& name) {
    int n = 0;
    for (BackObj* b : BaseScenes::openPopups(*world_)) n += b->gameObject()->name() == name;
    return n;
  }
  ScriptedRemoteConfig& Remote() { return *Platform::Get().scriptedRemoteConfig(); }

  ScratchDir dir_;
  LogCapture log_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<World> world_;
  std::unique_ptr<World::Scope> scope_;
  GameObject* root_ = nullptr;
};

}  // namespace qvtest
