/*
 * One run of the game is a preference store and a world, and this code controls how long each
 * lives. The store opens on first use, even before launch; Launch then builds the world around it,
 * installs the devices and starts the scenes. The world holds only a plain pointer to the store,
 * so Quit drops the world first and then saves and closes the store. Calls that touch the world
 * make it current through a Scope and do nothing when there is none.
 */
#include "app/GameApp.h"

#include <stdlib.h>

#include <filesystem>

#include "app/shot/Screenshot.h"
#include "core/GameController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "shell/SceneFlow.h"

namespace app {

ScratchDataFolder::ScratchDataFolder(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in the string itself, so pattern holds the real name afterwards.
  // On failure path_ stays empty and the destructor removes nothing.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDataFolder::~ScratchDataFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

GameApp::GameApp(GameAppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Quit(); }

eng::PreferenceStore& GameApp::store() {
  if (!store_) {
    std::error_code ec;
    // The folder must exist before the database file can be created in it.
    std::filesystem::create_directories(options_.dataDir, ec);
    store_ = std::make_unique<eng::PreferenceStore>(
        (std::filesystem::path(options_.dataDir) / "preferences.db").string(),
        options_.scratchData ? eng::PreferenceStore::Durability::Scratch
                             : eng::PreferenceStore::Durability::Full);
  }
  return *store_;
}

void GameApp::Launch(std::unique_ptr<eng::Platform> platform) {
  // A second launch is ignored while a world is running; after Quit a new one can start.
  if (world_) return;
  world_ = std::make_unique<eng::World>();
  eng::World::Scope scope(*world_);
  world_->Singleton<eng::PreferenceStore>() = &store();
  // Seeding comes before the scenes start, so their first random numbers already follow from the
  // seed.
  world_->Get<eng::Random>().Seed(options_.seed);
  // Devices passed in win over the scripted option, which only chooses the default.
  eng::Platform::Install(*world_,
                         platform ? std::move(platform)
                                  : (options_.scripted ? eng::Platform::Scripted()
                                                       : eng::Platform::Desktop(options_.dataDir)));
  world_->Get<eng::Application>();
  eng::Debug::Log("Resources: " + eng::Resources::Root().string());
  // Game captures (CaptureScreenshot) draw the frame off-screen at the design size, with or
  // without a window.
  world_->Get<eng::ScreenCapture>().SetWriter(
      [](eng::World& w, const std::string& path, std::string* error) {
        return Screenshot(w, path, 720, 1280, error);
      });
  // The splash, then the main scene; headless launches return once it has started.
  if (options_.bootScene && BootApp(*world_, options_.scripted || options_.untilMainScene)) {
    // Three frames of 1/60 s, 0.05 s of game time, run only when BootApp returned true.
    for (int i = 0; i < 3; ++i) world_->Step(1.0f / 60.0f);
  }
}

void GameApp::Quit() {
  // No Scope here: the world is current while it goes, and a Scope would hand the dead world
  // back as current afterwards.
  world_.reset();
  // The store is gone after the first Quit, so the destructor's call after an explicit one does
  // nothing.
  if (store_) {
    store_->Save();
    store_.reset();
  }
}

void GameApp::SetPaused(bool paused) {
  if (!world_) return;
  eng::World::Scope scope(*world_);
  world_->Get<eng::Application>().SetPaused(paused);
}

void GameApp::Frame(float dt) {
  if (!world_) return;
  eng::World::Scope scope(*world_);
  world_->Step(dt);
}

}  // namespace app
