#pragma once
// The app's two scenes: the splash, then the main scene "Menu" for the rest of the run.
namespace eng {
class World;
class GameObject;
}  // namespace eng

// The main scene: the main camera, the device language, then the scene template (home scene
// and HUD, game controller, audio). Under `holdBack` (an inactive object) nothing of it wakes
// until ActivateMainScene; without it, it wakes now and the game controller starts with the
// world's next frame. Returns the scene root (null when the template cannot be built).
eng::GameObject* BuildMainScene(eng::World& world, const char* sceneName,
                                eng::GameObject* holdBack);
// A held-back main scene moves to the scene root and wakes; its holder goes.
void ActivateMainScene(eng::World& world, eng::GameObject* root);
// The main scene at once, without a splash (tests of the home scene).
eng::GameObject* BootMainScene(eng::World& world);

// Seconds a headless launch takes before the main scene starts: the splash's full timed path
// without an ad; with an ad that closes at once, about 1.5 s.
constexpr float kSplashSecondsWithoutAd = 4.2f;
// A launch that has not reached the main scene after this long (an ad left open) gives up.
constexpr float kLaunchGiveUpSeconds = 120;

// Starts the app: the ad bootstrap, kept for the whole run, and the splash, which brings the
// main scene by its own rules. With `untilMainScene` (headless runs), steps 1/60 s frames until
// the main scene has started. False when the splash cannot be built.
bool BootApp(eng::World& world, bool untilMainScene);
// The main scene is active and has had a frame, so its game controller has started.
bool MainSceneStarted(eng::World& world);
