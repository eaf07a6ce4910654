#pragma once
// Building the main scene.
namespace eng {
class World;
class GameObject;
}  // namespace eng

// The main scene "Menu": the main camera, then the scene template (home scene and HUD, game
// controller, audio). The game controller starts with the world's next frame. Returns the
// scene root (null when the template cannot be built).
eng::GameObject* BootMainScene(eng::World& world);
