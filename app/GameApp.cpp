#include "app/GameApp.h"

#include <filesystem>

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"

namespace app {

GameApp::GameApp(GameAppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Quit(); }

eng::PreferenceStore& GameApp::store() {
  if (!store_) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    store_ = std::make_unique<eng::PreferenceStore>(
        (std::filesystem::path(options_.dataDir) / "preferences.db").string());
  }
  return *store_;
}

void GameApp::Launch() {
  if (world_) return;
  world_ = std::make_unique<eng::World>();
  eng::World::Scope scope(*world_);
  world_->Singleton<eng::PreferenceStore>() = &store();
}

void GameApp::Quit() {
  if (world_) {
    eng::World::Scope scope(*world_);
    world_.reset();
  }
  if (store_) {
    store_->Save();
    store_.reset();
  }
}

void GameApp::Frame(float dt) {
  if (!world_) return;
  eng::World::Scope scope(*world_);
  world_->Step(dt);
}

}  // namespace app
