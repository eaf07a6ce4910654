/*
 * Turns a world into a PNG without a window, and holds the `shot` command built on that. The
 * command parses its arguments, then gets a world either from BuildShotScene, which builds one
 * template in a fresh world, or from a LevelStage running the whole game. Both worlds go through
 * ScreenshotWith, which adds the chosen overlay, then Screenshot, which saves what DrawWorld
 * renders. Failures travel back as false or null with a message in `error`, and the command prints
 * it and picks the exit code.
 */
#include "app/shot/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "app/DesktopGame.h"
#include "app/LevelStart.h"
#include "app/desktop/Window.h"
#include "app/shot/LevelShot.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Offscreen.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSettings.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Longest side in pixels. ParseShotSize applies it to --size, and DrawWorld checks again because
// its callers can pass sizes that never went through the parser.
constexpr int kMaxSide = 8192;

// Returns false so that a bool function can report and leave in one statement. With a null `error`
// the message is dropped.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string LanguageList() {
  std::string s;
  for (auto name : eng::kLanguageNames) {
    if (!s.empty()) s += ", ";
    s += name;
  }
  return s;
}

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes. Lowering the copy lets "A.PNG" pass.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

}  // namespace

// Null on failure, with the reason in `error`. `over` may be empty; otherwise it appends to the
// draw list after the world's own entries, which is how the help card ends up on top.
eng::SurfacePtr DrawWorld(eng::World& world, int w, int h, std::string* error,
                          const std::function<void(eng::DrawList&)>& over) {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    Fail(error, "bad picture size " + std::to_string(w) + "x" + std::to_string(h) +
                    ": each side must be 1.." + std::to_string(kMaxSide));
    return nullptr;
  }
  eng::DrawList list;
  {
    // The scope covers building the list, `over` included, and ends before the off-screen target
    // is made.
    eng::World::Scope scope(world);
    eng::BuildDrawList(world, list);
    if (over) over(list);
  }
  eng::OffscreenTarget target(w, h);
  SDL_Surface* surface = target.Render(list);
  if (!surface) {
    Fail(error, "cannot draw off-screen: " + std::string(SDL_GetError()));
    return nullptr;
  }
  return eng::ToArgb(surface);
}

bool Screenshot(eng::World& world, const std::string& path, int w, int h, std::string* error,
                const std::function<void(eng::DrawList&)>& over) {
  eng::SurfacePtr picture = DrawWorld(world, w, h, error, over);
  if (!picture) return false;
  if (!eng::SavePNG(picture.get(), path)) return Fail(error, "cannot write " + path);
  return true;
}

// `overlay` is written only when the word is known. ShotOverlay::None has no word: it is what
// remains when the option is absent.
bool ParseShotOverlay(const std::string& text, ShotOverlay& overlay, std::string* error) {
  if (text == "ad-video")
    overlay = ShotOverlay::AdVideo;
  else if (text == "ad-app-open")
    overlay = ShotOverlay::AdAppOpen;
  else if (text == "help")
    overlay = ShotOverlay::Help;
  else
    return Fail(error, "--overlay '" + text + "': expected ad-video, ad-app-open or help");
  return true;
}

bool ScreenshotWith(eng::World& world, ShotOverlay overlay, const std::string& path, int w, int h,
                    std::string* error) {
  eng::World::Scope scope(world);
  if (overlay == ShotOverlay::Help) {
    eng::Localization& loc = world.Get<eng::Localization>();
    const std::string text = ControlsHelp(loc), language = loc.language();
    eng::TextShaper shaper(eng::FontLibrary::Default());
    // The lambda holds text, language and shaper by reference. That works because Screenshot calls
    // it before returning, while these locals are still alive.
    return Screenshot(world, path, w, h, error,
                      [&](eng::DrawList& list) { AppendHelpCard(list, text, language, shaper); });
  }
  if (overlay == ShotOverlay::None) return Screenshot(world, path, w, h, error);
  // The card as the desktop shows it, a second into its countdown.
  eng::DesktopAdNetwork ads;
  if (overlay == ShotOverlay::AdVideo) {
    ads.LoadRewarded("shot", {});
    // Advancing by the full load time lets the requested ad finish loading before it is shown. The
    // app-open branch follows the same order: load, advance, show.
    ads.Advance(eng::DesktopAdNetwork::kLoadSeconds);
    ads.ShowRewarded({});
  } else {
    ads.LoadAppOpen("shot", {});
    ads.Advance(eng::DesktopAdNetwork::kLoadSeconds);
    ads.ShowAppOpen({});
  }
  ads.Advance(1);
  world.Step(1.0f / 60);
  const bool ok = Screenshot(world, path, w, h, error);
  // The card has to stay open until the picture is taken, so the result is kept in `ok` and the ad
  // closed afterwards.
  ads.CloseEarly();
  return ok;
}

bool CheckLanguageName(const std::string& name, std::string* error) {
  if (eng::IsLanguageName(name)) return true;
  return Fail(error, "unknown language '" + name + "'; one of " + LanguageList());
}

bool CheckPngName(const std::string& option, const std::string& path, std::string* error) {
  if (EndsWithPng(path)) return true;
  return Fail(error, option + " " + path + ": the picture is written as PNG, name it .png");
}

// Reads "720x1280" as w = 720 and h = 1280. Both outputs stay untouched unless the whole text is
// good, so a caller's defaults survive a failure.
bool ParseShotSize(const std::string& text, int& w, int& h, std::string* error) {
  auto bad = [&](const char* why) {
    return Fail(error,
                "bad size '" + text + "': " + why + " (expected WIDTHxHEIGHT, e.g. 720x1280)");
  };
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return bad("no 'x' between width and height");
  // The number must use up its whole piece. "720x1280x2" splits at the first x, and "1280x2" then
  // fails because parsing stops at the second x. A minus sign does parse, so "-5x10" is turned
  // down by the range check below instead. A value too big for int fails here.
  auto number = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
  };
  std::string_view all(text);
  int ww = 0, hh = 0;
  // With the x at the very end, substr(x + 1) is still valid and gives an empty piece, which
  // number() rejects.
  if (!number(all.substr(0, x), ww) || !number(all.substr(x + 1), hh))
    return bad("width and height must be whole numbers");
  if (ww < 1 || hh < 1 || ww > kMaxSide || hh > kMaxSide)
    return bad(("each side must be 1.." + std::to_string(kMaxSide)).c_str());
  w = ww;
  h = hh;
  return true;
}

// Accepts either a resource path or a file on disk, with or without .json for the former, and
// yields the resource path without its extension. `resourcePath` is set only once the template
// file is known to exist.
bool ResolveTemplateArg(const std::string& arg, std::string& resourcePath, std::string* error) {
  if (arg.empty()) return Fail(error, "no template given");
  std::string path = arg;
  std::error_code ec;
  // A file on disk (tab completion gives "resources/Samples/Sample.json"): it must lie in the
  // resources folder, since templates refer to each other by resource path.
  if (fs::is_regular_file(arg, ec)) {
    // Both paths are made canonical so that symbolic links and ".." parts cannot make the same
    // folder look like two different ones in the comparison.
    fs::path file = fs::weakly_canonical(arg, ec);
    fs::path root = fs::weakly_canonical(eng::Resources::Root(), ec);
    fs::path rel = file.lexically_relative(root);
    // For a root of /g/resources, the file /g/other/T.json becomes "../other/T.json" and is
    // refused. The result is empty when no relative path can be formed.
    if (rel.empty() || *rel.begin() == "..")
      return Fail(error,
                  "template file " + arg + " is not inside the resources folder " + root.string());
    path = rel.generic_string();
  }
  // "Samples/Sample.json" becomes "Samples/Sample". The extension is added back below just for the
  // lookup, so both spellings lead to the same file.
  if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
    path.resize(path.size() - 5);
  fs::path full;
  std::string why;
  if (!eng::Resources::Resolve(eng::Resources::WithJsonExtension(path), full, why))
    return Fail(error, "bad template path '" + arg + "': " + why);
  if (!fs::is_regular_file(full, ec))
    return Fail(error,
                "unknown template '" + arg + "': there is no " +
                    (eng::Resources::Root() / eng::Resources::WithJsonExtension(path)).string());
  resourcePath = path;
  return true;
}

// Builds the template in `world` and returns its root, or null with the reasons in `report`. A
// main camera is created first if the world has none, since the canvases may need one.
eng::GameObject* ShowTemplate(eng::World& world, const std::string& path,
                              eng::TemplateReport* report) {
  eng::World::Scope scope(world);
  eng::Camera* cam = eng::Camera::main(world);
  if (!cam) cam = eng::Camera::CreateMain(world);
  eng::GameObject* root = eng::Templates::Instantiate(world, path, nullptr, report);
  if (!root) return nullptr;
  for (eng::Canvas* c : root->GetComponentsInChildren<eng::Canvas>(true))
    if (c->isRootCanvas() && c->renderMode == eng::Canvas::ScreenSpaceCamera && !c->worldCamera)
      c->SetWorldCamera(cam);
  return root;
}

// On failure the returned scene has no world, and that is what callers test. World and root are
// filled in together at the very end.
ShotScene BuildShotScene(const std::string& templ, const ShotSetup& setup, std::string* error) {
  ShotScene scene;
  if (!CheckLanguageName(setup.language, error)) return scene;
  if (setup.width <= 0 || setup.height <= 0) {
    Fail(error, "bad size " + std::to_string(setup.width) + "x" + std::to_string(setup.height));
    return scene;
  }
  std::string path;
  if (!ResolveTemplateArg(templ, path, error)) return scene;

  auto world = std::make_unique<eng::World>();
  // Declared after `world`, so on an early return the scope ends before the world is destroyed.
  // Moving the pointer into the scene later leaves the World object where it is, so the scope
  // stays valid.
  eng::World::Scope scope(*world);
  // Scripted devices: a picture must not depend on this computer's clock or locale.
  eng::Platform::Install(*world, eng::Platform::Scripted());
  // Screen size and language are set before ShowTemplate, so the template is built with them
  // already in place.
  world->Get<eng::Input>().SetScreenSize(setup.width, setup.height);
  world->Get<eng::UiSettings>().language = setup.language;
  world->Get<eng::Localization>().SetDeviceLanguage(setup.language);
  eng::TemplateReport report;
  eng::GameObject* root = ShowTemplate(*world, path, &report);
  if (!root) {
    // Only the first error is passed on, with a general reason in case the report lists none.
    std::string why = report.errors.empty() ? "it could not be built" : report.errors.front();
    Fail(error, "template '" + templ + "' did not load: " + why);
    return scene;
  }
  world->Step(1.0f / 60);  // Start runs before the first Update
  scene.world = std::move(world);
  scene.root = root;
  return scene;
}

// Exit codes: 2 for arguments that cannot be used, 1 when the language is unknown or the picture
// could not be made, 0 once the file is written.
int RunShotCommand(const std::vector<std::string>& args) {
  static const char* kUsage =
      "usage: quorvel shot TEMPLATE --out FILE.png [--language NAME] [--size WxH]\n"
      "       quorvel shot --level N --out FILE.png [--language NAME] [--size WxH]\n"
      "       ... --overlay ad-video|ad-app-open|help (the desktop's ad card or F1 help on top)\n";
  std::string templ, out;
  int level = 0;
  ShotSetup setup;
  ShotOverlay overlay = ShotOverlay::None;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not see
    // it again. Null means there was none, and the message is already printed.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "quorvel shot: %s needs %s\n%s", a.c_str(), what, kUsage);
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--out") {
      const std::string* v = value("a file name");
      if (!v) return 2;
      out = *v;
    } else if (a == "--language") {
      const std::string* v = value("a language name");
      if (!v) return 2;
      setup.language = *v;
    } else if (a == "--level") {
      const std::string* v = value("a level number");
      if (!v) return 2;
      std::string error;
      if (!ParseLevelNumber(a, *v, level, &error)) {
        std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
        return 2;
      }
    } else if (a == "--overlay") {
      const std::string* v = value("ad-video, ad-app-open or help");
      if (!v) return 2;
      std::string error;
      if (!ParseShotOverlay(*v, overlay, &error)) {
        std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
        return 2;
      }
    } else if (a == "--size") {
      const std::string* v = value("WIDTHxHEIGHT");
      if (!v) return 2;
      std::string error;
      if (!ParseShotSize(*v, setup.width, setup.height, &error)) {
        std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
        return 2;
      }
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr,
                   "quorvel shot: unknown option '%s'; accepted: --out FILE.png, --level N, "
                   "--language NAME, --size WxH, --overlay WHAT\n",
                   a.c_str());
      return 2;
    } else if (templ.empty()) {
      templ = a;
    } else {
      std::fprintf(stderr, "quorvel shot: one template at a time ('%s' and '%s' given)\n",
                   templ.c_str(), a.c_str());
      return 2;
    }
  }
  // Level 0 stands for no --level given.
  if (level && !templ.empty()) {
    std::fprintf(stderr, "quorvel shot: a TEMPLATE or --level N, not both ('%s' and level %d)\n",
                 templ.c_str(), level);
    return 2;
  }
  if ((templ.empty() && !level) || out.empty()) {
    std::fprintf(stderr, "quorvel shot: %s\n%s",
                 out.empty() ? "no --out FILE.png given" : "no template or --level N given",
                 kUsage);
    return 2;
  }
  std::string error;
  // Checked before any world is built, so a wrong file name fails at once rather than after a game
  // launch.
  if (!CheckPngName("--out", out, &error)) {
    std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
    return 2;
  }
  if (level) {
    // LevelStage expects a valid language name and does not check it. On the template path
    // BuildShotScene makes this check itself.
    if (!CheckLanguageName(setup.language, &error)) {
      std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
      return 1;
    }
    LevelStage stage(setup.language);
    // The picture is attempted only if Show succeeded, so `error` holds the reason from whichever
    // of the two failed.
    if (!stage.Show(level, &error) ||
        !ScreenshotWith(stage.world(), overlay, out, setup.width, setup.height, &error)) {
      std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s: level %d at %dx%d (%s)\n", out.c_str(), level, setup.width, setup.height,
                setup.language.c_str());
    return 0;
  }
  ShotScene scene = BuildShotScene(templ, setup, &error);
  if (!scene.world) {
    std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
    return 1;
  }
  if (!ScreenshotWith(*scene.world, overlay, out, setup.width, setup.height, &error)) {
    std::fprintf(stderr, "quorvel shot: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %s at %dx%d (%s)\n", out.c_str(), templ.c_str(), setup.width, setup.height,
              setup.language.c_str());
  return 0;
}

namespace {
// These lines are separate from kUsage and from the list in the unknown-option message, so a new
// option has to be added in all three places.
CommandRegistrar shotCommand({"shot",
                              "shot TEMPLATE --out FILE.png [--language L] [--size WxH]\n"
                              "shot --level N --out FILE.png [--language L] [--size WxH]\n"
                              "     ... [--overlay ad-video|ad-app-open|help]",
                              "draw a template off-screen into a PNG (no display needed)\n"
                              "... or level N in the game, HUD and all, after 0.5 s\n"
                              "... with the desktop's ad card or F1 help on top",
                              RunShotCommand});
}  // namespace

}  // namespace app
