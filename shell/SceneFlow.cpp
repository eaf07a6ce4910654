/*
 * Builds the splash and the main scene from their templates and keeps, in one SceneFlowState per
 * world, which main scene runs and since which frame. BootApp sets up the camera, the language and
 * the ads and puts up the splash, which later calls BuildMainScene and ActivateMainScene.
 * MarkActive writes the state and MainSceneStarted reads it, which is how BootApp's stepping loop
 * knows when to stop.
 */
#include "shell/SceneFlow.h"

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "services/AdsBootstrap.h"

namespace {

constexpr const char* kSceneFolder = "Scenes/";
constexpr const char* kMainScene = "Menu";
constexpr const char* kSplashScene = "Splash";
constexpr float kFrame = 1.0f / 60.0f;

// Which main scene is running, and since which frame.
struct SceneFlowState {
  SceneFlowState() = default;
  explicit SceneFlowState(eng::World&) {}
  eng::Ref<eng::GameObject> mainScene;
  uint64_t activeSince = 0;
  bool active = false;
};

void MarkActive(eng::World& world, eng::GameObject* root) {
  auto& s = world.Get<SceneFlowState>();
  s.mainScene = root;
  s.active = true;
  s.activeSince = world.time().frameCount;
}

// Creates the camera only when the world has none, so BootApp and BuildMainScene can both ask for
// it, in either order.
eng::Camera* MainCamera(eng::World& world) {
  eng::Camera* camera = eng::Camera::main(world);
  if (!camera) camera = eng::Camera::CreateMain(world);
  camera->backgroundColor = eng::Color{1.0f, 0.957f, 0.878f, 1};  // the screen's cream
  return camera;
}

}  // namespace

eng::GameObject* BuildMainScene(eng::World& world, const char* sceneName,
                                eng::GameObject* holdBack) {
  eng::World::Scope scope(world);
  eng::Camera* camera = MainCamera(world);
  // The starting language follows the device when the player has not chosen one.
  world.Get<eng::Localization>().SetDeviceLanguage(eng::Platform::Get().device->SystemLanguage());

  const std::string path = std::string(kSceneFolder) + sceneName;
  eng::GameObject* root = eng::Templates::Instantiate(world, path, holdBack);
  if (!root) {
    eng::Debug::LogError("BootMainScene: the main scene " + path + " could not be built");
    return nullptr;
  }
  if (auto* canvas = root->GetComponent<eng::Canvas>()) canvas->SetWorldCamera(camera);
  return root;
}

void ActivateMainScene(eng::World& world, eng::GameObject* root) {
  if (!root) return;
  eng::World::Scope scope(world);
  eng::GameObject* holder = root->parent();
  // The root must leave the holder before the holder is destroyed, or it would go with it. Leaving
  // the inactive parent is also what wakes the scene. A root built without a holder is awake
  // already and is just marked.
  root->SetParent(nullptr, false);
  if (holder) world.Destroy(holder);
  MarkActive(world, root);
}

eng::GameObject* BootMainScene(eng::World& world) {
  eng::GameObject* root = BuildMainScene(world, kMainScene, nullptr);
  if (root) MarkActive(world, root);
  return root;
}

// The comparison is strict: a scene marked in frame 10 counts as started from frame 11 on. A null
// or inactive root gives false even then.
bool MainSceneStarted(eng::World& world) {
  const auto& s = world.Get<SceneFlowState>();
  eng::GameObject* root = s.mainScene.get();
  return s.active && root && root->activeInHierarchy() && world.time().frameCount > s.activeSince;
}

bool BootApp(eng::World& world, bool untilMainScene) {
  eng::World::Scope scope(world);
  MainCamera(world);
  world.Get<eng::Localization>().SetDeviceLanguage(eng::Platform::Get().device->SystemLanguage());
  // Services that outlive the splash sit on their own root.
  world.CreateObject("AdsBootstrap")->AddComponent<AdsBootstrap>();
  eng::GameObject* splash =
      eng::Templates::Instantiate(world, std::string(kSceneFolder) + kSplashScene);
  if (!splash) {
    eng::Debug::LogError(std::string("BootApp: the splash ") + kSceneFolder + kSplashScene +
                         " could not be built; the main scene comes at once");
    // Without a splash nothing else would bring the main scene, so it is booted here, and the
    // launch fails if that cannot be built either.
    if (!BootMainScene(world)) return false;
  } else if (auto* canvas = splash->GetComponent<eng::Canvas>()) {
    canvas->SetWorldCamera(eng::Camera::main(world));
  }
  if (!untilMainScene) return true;
  // 120 s in frames of 1/60 s is about 7200 steps. The limit counts stepped frames, not clock
  // time.
  const int limit = static_cast<int>(kLaunchGiveUpSeconds / kFrame);
  for (int n = 0; n < limit && !MainSceneStarted(world); ++n) world.Step(kFrame);
  if (!MainSceneStarted(world)) {
    eng::Debug::LogError("BootApp: the main scene did not start within " +
                         std::to_string(static_cast<int>(kLaunchGiveUpSeconds)) + " s");
    return false;
  }
  return true;
}
