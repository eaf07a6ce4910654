#include "shell/SceneFlow.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"

namespace {
constexpr const char* kMenuScene = "Scenes/Menu";
}

eng::GameObject* BootMainScene(eng::World& world) {
  eng::World::Scope scope(world);
  eng::Camera* camera = eng::Camera::main(world);
  if (!camera) camera = eng::Camera::CreateMain(world);
  camera->backgroundColor = eng::Color{1.0f, 0.957f, 0.878f, 1};  // the screen's cream
  // The starting language follows the device when the player has not chosen one.
  world.Get<eng::Localization>().SetDeviceLanguage(eng::Platform::Get().device->SystemLanguage());

  eng::GameObject* root = eng::Templates::Instantiate(world, kMenuScene);
  if (!root) {
    eng::Debug::LogError(std::string("BootMainScene: the main scene ") + kMenuScene +
                         " could not be built");
    return nullptr;
  }
  if (auto* canvas = root->GetComponent<eng::Canvas>()) canvas->SetWorldCamera(camera);
  return root;
}
