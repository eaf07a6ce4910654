#pragma once
// Pictures of the game without a display: a template (or a running world) drawn off-screen with
// the software renderer and saved as a PNG. `quorvel shot` and the play runner's `screenshot`
// both come through here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Pixels.h"

namespace eng {
struct DrawList;
class World;
class GameObject;
struct TemplateReport;
}  // namespace eng

namespace app {

// Draws the world's canvases at w x h pixels; null, with the reason in `error`, when the size is
// not 1..8192 a side or drawing fails.
// `over`, when given, adds items on top (the desktop's help card).
eng::SurfacePtr DrawWorld(eng::World& world, int w, int h, std::string* error,
                          const std::function<void(eng::DrawList&)>& over = {});
// Draws the world's canvases at w x h pixels into a PNG. False, with the reason in `error`,
// when the size is not positive or the file cannot be written.
bool Screenshot(eng::World& world, const std::string& path, int w, int h, std::string* error,
                const std::function<void(eng::DrawList&)>& over = {});

// What `shot --overlay` lays over the picture: the desktop's ad card or its F1 help.
enum class ShotOverlay { None, AdVideo, AdAppOpen, Help };
// "ad-video", "ad-app-open" or "help"; false, with the reason, for anything else.
bool ParseShotOverlay(const std::string& text, ShotOverlay& overlay, std::string* error);
// Screenshot() with the overlay shown in the world's current language.
bool ScreenshotWith(eng::World& world, ShotOverlay overlay, const std::string& path, int w, int h,
                    std::string* error);

struct ShotSetup {
  std::string language = "English";  // one of the game's fifteen languages
  int width = 720, height = 1280;
};

// A fresh world with a main camera and the template built in it, one frame run (Awake, Start).
struct ShotScene {
  std::unique_ptr<eng::World> world;
  eng::GameObject* root = nullptr;
};

// `templ` is a resource path ("Samples/Sample", ".json" optional) or a file path inside the
// resources folder. Null world, with the reason in `error`, for an unknown template or language.
ShotScene BuildShotScene(const std::string& templ, const ShotSetup& setup, std::string* error);

// Builds the template (a resource path) into the world under a main camera, made if missing;
// its root canvases are drawn through that camera. Null when it did not load.
eng::GameObject* ShowTemplate(eng::World& world, const std::string& path,
                              eng::TemplateReport* report = nullptr);

// One of the game's languages (the localization table's column names), or false with the reason
// listing them.
bool CheckLanguageName(const std::string& name, std::string* error);
// Whether a picture's file name ends in .png; otherwise the reason names the option and file.
bool CheckPngName(const std::string& option, const std::string& path, std::string* error);

// The resource path a template argument names, or false with the reason.
bool ResolveTemplateArg(const std::string& arg, std::string& resourcePath, std::string* error);
// "WxH" (e.g. "720x1280"), each side 1..8192.
bool ParseShotSize(const std::string& text, int& w, int& h, std::string* error);

// The `shot` command: TEMPLATE --out FILE.png [--language NAME] [--size WxH] [--overlay WHAT],
// or --level N in place of the template.
int RunShotCommand(const std::vector<std::string>& args);

}  // namespace app
