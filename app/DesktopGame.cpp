/*
 * A desktop session passes window input to the game world, steps it, and turns its canvases into a
 * draw list for SDL. Each frame goes from Step to PrepareFrame, which builds next_ and tells
 * whether anything changed, and then to Draw, which swaps it into frame_ and paints it. The help
 * card is added to frame_ and painted over the same picture. RunWindowCommand reads the options,
 * sets up the data folder, session and recorder in that order, and gives them to the window loop.
 */
#include "app/DesktopGame.h"

#include <SDL2/SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "app/LevelStart.h"
#include "app/record/SessionRecorder.h"
#include "app/shot/Screenshot.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiDrawList.h"

namespace app {

using eng::Color;
using eng::DrawItem;
using eng::Vec2;

namespace {

constexpr float kMarkerSize = 56;

// Reads the bytes as red, green, blue, alpha from the top down: 0xFF8C4273 has alpha 0x73, which
// is 115 / 255 or about 0.45.
Color Hex(uint32_t rgba) {
  return {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f,
          ((rgba >> 8) & 255) / 255.0f, (rgba & 255) / 255.0f};
}

DrawItem SpriteItem(const char* sprite, Vec2 centre, Vec2 size, Color color) {
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.toCanvas = eng::Affine::TRS(centre, 0, {1, 1});
  item.size = size;
  item.color = color;
  item.sprite.sprite = sprite;
  return item;
}

// Markup stays off here, so tags in the text would show as typed; the help card turns it on for
// its body alone.
DrawItem TextItem(const std::string& text, Vec2 centre, Vec2 size, float fontSize, bool bold,
                  Color color) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.toCanvas = eng::Affine::TRS(centre, 0, {1, 1});
  item.size = size;
  item.color = color;
  item.text.text = text;
  item.text.fontSize = fontSize;
  item.text.bold = bold;
  item.text.richText = false;
  item.text.lineSpacing = 1.15f;
  item.text.alignment = eng::TextAnchor::UpperLeft;
  return item;
}

// Something on screen besides the camera: a scene has been built.
bool HasGameScene(eng::World& world) { return world.FindObjectOfType<eng::Canvas>() != nullptr; }

}  // namespace

// options_ is declared before app_, so it is already filled when app_'s initialiser reads it. The
// parameter has been moved from by then and must not be used. A level or a skipped splash makes
// Launch return only once the main scene has started.
DesktopSession::DesktopSession(DesktopSessionOptions options)
    : options_(std::move(options)),
      app_(GameAppOptions{options_.dataDir.empty() ? eng::DataFolder() : options_.dataDir,
                          /*scripted=*/false, /*seed=*/1, options_.bootScene,
                          /*untilMainScene=*/options_.level > 0 || options_.skipSplashWait}) {
  // As if the player had picked it in the settings.
  if (!options_.language.empty()) app_.store().SetString("Language", options_.language);
  // Runs after the language is stored, so a recording's preferences include it, and before launch,
  // so nothing the game writes while starting gets in.
  if (options_.beforeLaunch) options_.beforeLaunch(app_.store());
  app_.Launch(eng::Platform::Desktop(app_.options().dataDir));
  if (options_.openAudio) {
    eng::World::Scope scope(world());
    world().Get<eng::AudioMixer>().OpenDevice();  // silent, with a log line, when there is none
  }
  ShowFallbackIfBlank();
}

// The order matters: SDL textures go while their renderer is still alive, the watch goes while its
// world exists, and only then does the game quit.
DesktopSession::~DesktopSession() {
  ReleaseRenderer(sdl_);
  watch_.reset();  // its box lives in the world
  app_.Quit();
}

// A level missing from the catalogue fails even with watch set. With watch, a level that does not
// start is only logged, and error is left as it was.
bool DesktopSession::OpenLevel(std::string* error) {
  const int level = options_.level;
  if (!CheckInCatalogue(world(), level, error)) return false;
  std::string why;
  const bool started = StartCatalogueLevel(world(), level, &why);
  if (options_.watch) {
    if (!started) eng::Debug::LogWarning("Desktop: " + why + "; watching its files for a fix");
    watch_ = std::make_unique<LevelWatch>(world(), level);
    return true;
  }
  if (!started && error) *error = why;
  return started;
}

// Called at the end of construction and again after the first frame. The flag stays false when the
// template could not be shown, so the second call tries again.
void DesktopSession::ShowFallbackIfBlank() {
  if (fallbackShown_ || options_.fallbackTemplate.empty() || HasGameScene(world())) return;
  eng::Debug::Log("Desktop: no game scene was built; showing " + options_.fallbackTemplate);
  fallbackShown_ = ShowTemplate(world(), options_.fallbackTemplate) != nullptr;
}

// The map keeps canvas units for drawing markers, while Input is fed screen positions; both come
// from the same point.
void DesktopSession::FingerDown(int id, Vec2 canvasPos) {
  fingers_[id] = canvasPos;
  eng::Input& in = world().Get<eng::Input>();
  in.feed().PointerDown(id, in.CanvasToScreen(canvasPos));
}

void DesktopSession::FingerMove(int id, Vec2 canvasPos) {
  auto it = fingers_.find(id);
  // A move for a finger that is not down is dropped, so Input gets no move without a press before
  // it.
  if (it == fingers_.end()) return;
  it->second = canvasPos;
  eng::Input& in = world().Get<eng::Input>();
  in.feed().PointerMove(id, in.CanvasToScreen(canvasPos));
}

void DesktopSession::FingerUp(int id, Vec2 canvasPos) {
  // erase returns 0 for an unknown id, so a second release of the same finger sends nothing.
  if (!fingers_.erase(id)) return;
  eng::Input& in = world().Get<eng::Input>();
  in.feed().PointerUp(id, in.CanvasToScreen(canvasPos));
}

void DesktopSession::SetAcceleration(eng::Vec3 g) {
  world().Get<eng::Input>().feed().SetAcceleration(g);
}

void DesktopSession::PressVolume(int steps) {
  if (eng::Platform* p = eng::Platform::Current())
    if (eng::StandInVolume* v = p->standInVolume()) v->Press(steps);
}

void DesktopSession::Key(const std::string& name, bool down) {
  if (name.empty()) return;
  eng::InputFeed& feed = world().Get<eng::Input>().feed();
  if (down)
    feed.KeyDown(name);
  else
    feed.KeyUp(name);
}

void DesktopSession::TextTyped(const std::string& utf8) {
  world().Get<eng::Input>().feed().Text(utf8);
}

void DesktopSession::Focus(bool focused) { app_.SetPaused(!focused); }

void DesktopSession::Step(float dt) {
  app_.Frame(dt);
  // The watch ticks after the game's own frame, so it does not act in the middle of a world step.
  if (watch_) watch_->Tick(dt);
  if (!checkedAfterFirstFrame_) {
    // A scene may build itself in its first Start rather than at launch.
    checkedAfterFirstFrame_ = true;
    ShowFallbackIfBlank();
  }
}

int DesktopSession::TakeVibration() {
  eng::Platform* p = world().Singleton<eng::Platform>();
  // Gives 0 on any device other than the desktop one, for example a scripted one.
  auto* device = p ? dynamic_cast<eng::DesktopDevice*>(p->device.get()) : nullptr;
  return device ? device->TakeVibration() : 0;
}

bool DesktopSession::QuitRequested() {
  return app_.launched() && world().Get<eng::Application>().quitRequested();
}

// True only when the selected object has an input field and that field is focused; selection alone
// is not enough.
bool DesktopSession::TextFocused() {
  auto* events = world().TryGet<eng::EventSystem>();
  eng::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  auto* field = selected ? selected->GetComponent<eng::InputField>() : nullptr;
  return field && field->isFocused();
}

void DesktopSession::AppendFingerMarkers(eng::DrawList& list) const {
  for (const auto& [id, pos] : fingers_) {
    bool pin = id >= DesktopControls::kFirstPinned && id <= DesktopControls::kLastPinned;
    bool pinch = id == DesktopControls::kPinchA || id == DesktopControls::kPinchB;
    if (!pin && !pinch) continue;  // the mouse finger is the cursor itself
    Color fill = pin ? Hex(0x2D314259) : Hex(0xFF8C4273);
    list.items.push_back(SpriteItem("shape:circle", pos, {kMarkerSize, kMarkerSize}, fill));
    // The ring comes after the circle in the list so that its outline lies over the fill.
    list.items.push_back(
        SpriteItem("shape:ring", pos, {kMarkerSize, kMarkerSize}, Hex(0xFFFFFFD9)));
  }
}

// The body is measured first, because the card's height and every position depend on it.
// Coordinates have their origin at the canvas centre with y upwards. With a body 564 high the card
// is 80 + 64 + 12 + 564 = 720, its top is at 360, the title's centre at 288 and the body's at -38,
// leaving 40 of padding below.
void AppendHelpCard(eng::DrawList& list, const std::string& text, const std::string& language,
                    eng::TextShaper& shaper) {
  constexpr float kWidth = 660, kPad = 40, kTitleH = 64, kGap = 12, kMaxHeight = 1240;
  // Text without a line break is all title, and the card then has no body or gap.
  std::string title = text, body;
  if (size_t nl = text.find('\n'); nl != std::string::npos) {
    title = text.substr(0, nl);
    body = text.substr(nl + 1);
  }
  // Each control's name (up to its colon) in the title's colour: wrapped lines then still read
  // as one entry.
  std::string marked;
  for (size_t at = 0; at < body.size();) {
    size_t end = body.find('\n', at);
    if (end == std::string::npos) end = body.size();
    const std::string line = body.substr(at, end - at);
    size_t colon = line.find(':'), len = 1;
    // The full-width colon takes three bytes in UTF-8, so len keeps the cut from splitting it.
    // npos is the largest size_t, so a wide colon also wins when there is no plain one, and
    // neither found leaves colon at npos.
    if (size_t wide = line.find("\uFF1A"); wide < colon) colon = wide, len = 3;
    marked += colon == std::string::npos ? line
                                         : "<color=#FFC53D>" + line.substr(0, colon + len) +
                                               "</color>" + line.substr(colon + len);
    if (end < body.size()) marked += '\n';
    // After the last line this goes one past the end and stops the loop. Blank lines inside the
    // body are kept.
    at = end + 1;
  }
  body = std::move(marked);
  const bool rtl = eng::IsRightToLeft(language);
  const auto start = rtl ? eng::TextAnchor::UpperRight : eng::TextAnchor::UpperLeft;
  const float inner = kWidth - 2 * kPad;
  DrawItem probe = TextItem(body, {}, {inner, 0}, 28, false, Color::White());
  // Markup has to be on before measuring, or the colour tags would count as visible text and widen
  // the lines.
  probe.text.richText = true;
  probe.text.language = language;
  probe.text.alignment = start;
  float bodyH = 0;
  // Long languages wrap more lines: the body shrinks before the card leaves the canvas.
  for (; !body.empty(); probe.text.fontSize -= 2) {
    // Small windows round glyphs up to whole pixels: leave room for that.
    bodyH = std::ceil(shaper.Measure(probe.text, inner).y * 1.1f) + 8;
    // The fixed parts take 156, so the body may be up to 1084 high. The size drops from 28 in
    // steps of 2 and stops at 18 even if the text is still too tall.
    if (2 * kPad + kTitleH + kGap + bodyH <= kMaxHeight || probe.text.fontSize <= 18) break;
  }
  const float h = 2 * kPad + kTitleH + (body.empty() ? 0 : kGap + bodyH);
  const float top = h * 0.5f;
  // Later items cover earlier ones: first a sheet dimming the whole canvas, then the card's shadow
  // 10 units lower, then the card and its text.
  list.items.push_back(SpriteItem("", {}, {720, 1280}, Hex(0x00000066)));
  list.items.push_back(SpriteItem("shape:round", {0, -10}, {kWidth, h}, Hex(0x00000040)));
  list.items.push_back(SpriteItem("shape:round", {}, {kWidth, h}, Hex(0x1E2230FF)));
  DrawItem heading = TextItem(title, {0, top - kPad - kTitleH * 0.5f}, {inner, kTitleH}, 44, true,
                              Hex(0xFFC53DFF));
  heading.text.language = language;
  heading.text.alignment = start;
  // A long title may shrink from 44 down to 28 to fit its fixed height, so it does not push the
  // body down.
  heading.text.bestFit = true;
  heading.text.minSize = 28;
  heading.text.maxSize = 44;
  list.items.push_back(std::move(heading));
  if (!body.empty()) {
    // The measured item itself is drawn, so the font size the loop settled on and the wrapping
    // width stay the same.
    probe.toCanvas = eng::Affine::TRS({0, top - kPad - kTitleH - kGap - bodyH * 0.5f}, 0, {1, 1});
    probe.size = {inner, bodyH};
    probe.color = Hex(0xF2F4F8FF);
    list.items.push_back(std::move(probe));
  }
}

void DesktopSession::AppendHelpCard(eng::DrawList& list, const std::string& text) {
  eng::TextShaper local(eng::FontLibrary::Default());
  // The renderer's own shaper measures text as it will be drawn; the local one serves before any
  // renderer is in use.
  app::AppendHelpCard(list, text, world().Get<eng::Localization>().language(),
                      renderer_ ? renderer_->shaper() : local);
}

std::string DesktopSession::HelpText() {
  eng::World::Scope scope(world());
  return ControlsHelp(world().Get<eng::Localization>());
}

void DesktopSession::UseRenderer(SDL_Renderer* renderer) {
  // Keeps the wrapper and its textures while the window's renderer stays the same. A new one drops
  // them and clears drawn_, so the next PrepareFrame asks for a repaint.
  if (renderer == sdl_ && renderer_) return;
  ReleaseRenderer(sdl_);
  sdl_ = renderer;
  renderer_ = std::make_unique<eng::Renderer>(renderer);
  drawn_ = false;
}

void DesktopSession::ReleaseRenderer(SDL_Renderer* renderer) {
  // A renderer this session is not using is ignored, as is a second release. Call this before
  // destroying the SDL renderer, since the textures freed below belong to it.
  if (!renderer || renderer != sdl_) return;
  renderer_.reset();  // its textures belong to the renderer
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  canvasW_ = canvasH_ = 0;
  sdl_ = nullptr;
}

// Paints frame_ into a texture the size of the letterbox, then copies that to the window. Callers
// run UseRenderer first, because renderer_ is used here without a check.
void DesktopSession::Render(SDL_Renderer* renderer, const eng::Letterbox& box) {
  const SDL_Rect view = box.Viewport();
  const int w = view.w, h = view.h;
  if (w <= 0 || h <= 0) return;
  // The texture is kept from frame to frame and made again only when the box changes size or there
  // is none yet.
  if ((!canvas_ || w != canvasW_ || h != canvasH_) && SDL_RenderTargetSupported(renderer)) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    canvasW_ = w;
    canvasH_ = h;
    if (!canvas_)
      eng::Debug::LogWarning(std::string("Desktop: no canvas texture: ") + SDL_GetError());
  }
  if (!canvas_) {
    // No render targets: the renderer letterboxes into the whole output itself.
    renderer_->Draw(frame_);
    return;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, canvas_);
  renderer_->Draw(frame_);
  // The caller's target has to be back before the copy below, which would otherwise draw the
  // texture into itself.
  SDL_SetRenderTarget(renderer, previous);
  // Without blending the copy replaces what is behind it, so alpha left in the canvas cannot let
  // old pixels show through.
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, canvas_, nullptr, &view);
}

// Returns true when the picture differs from the one on screen, so the caller can skip painting an
// unchanged frame. The new list stays in next_ for Draw.
bool DesktopSession::PrepareFrame(const eng::Letterbox& box) {
  if (!app_.launched()) return false;
  {
    eng::World::Scope scope(world());
    eng::BuildDrawList(world(), next_);
  }
  AppendFingerMarkers(next_);
  prepared_ = true;
  // The box is compared too: the same list in a resized window still needs painting. The markers
  // are already in next_, so a moved pinned finger counts as a change.
  return !(drawn_ && box == drawnBox_ && next_ == frame_);
}

void DesktopSession::Draw(SDL_Renderer* renderer, const eng::Letterbox& box) {
  if (!renderer || !app_.launched()) return;
  UseRenderer(renderer);
  // Draw also works on its own: with no list waiting it builds one, and it ignores the answer
  // because it paints regardless.
  if (!prepared_) PrepareFrame(box);
  prepared_ = false;
  // Swapping avoids copying the list, and frame_ then holds what is on screen for the next
  // comparison.
  std::swap(frame_, next_);
  Render(renderer, box);
  drawn_ = true;
  drawnBox_ = box;
}

void DesktopSession::DrawHelp(SDL_Renderer* renderer, const eng::Letterbox& box) {
  if (app_.launched()) DrawHelpText(renderer, box, HelpText());
}

void DesktopSession::DrawHelpText(SDL_Renderer* renderer, const eng::Letterbox& box,
                                  const std::string& text) {
  if (!renderer || !app_.launched()) return;
  UseRenderer(renderer);
  // Drawn again with the card on top: one picture, so the card blends over the real frame.
  AppendHelpCard(frame_, text);
  Render(renderer, box);
  drawn_ = false;  // frame_ has the card now: the next frame without it is new
}

// Returns 2 for bad arguments or a template that was not shown, 3 when the display check fails, 1
// when the scratch folder, level or recording cannot be set up, and otherwise what the window loop
// returns.
int RunWindowCommand(const std::vector<std::string>& args) {
  static const char* kUsage =
      "usage: quorvel [window] [--data-dir DIR] [--frames N] [--template PATH]\n"
      "       quorvel window --level N [--language NAME] [--watch] [--data-dir DIR] [--frames N]\n"
      "       ... --record FILE.play (writes what you do as a play script)\n"
      "       ... --startup-stamp (the splash stepped through at once; prints the unix ms of\n"
      "           the first frame shown, for start-up figures)\n"
      "       ... --frame-times (prints the median, p99 and worst frame time at the end)\n";
  DesktopSessionOptions options;
  WindowOptions window;
  bool pickedTemplate = false;
  std::string error, record;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Checking here that a value follows lets each branch below take args[++i] without running
    // past the end.
    if ((a == "--data-dir" || a == "--frames" || a == "--template" || a == "--level" ||
         a == "--language" || a == "--record") &&
        i + 1 >= args.size()) {
      std::fprintf(stderr, "quorvel: %s needs %s\n%s", a.c_str(),
                   a == "--data-dir"   ? "a folder"
                   : a == "--frames"   ? "a number of frames"
                   : a == "--level"    ? "a level number"
                   : a == "--language" ? "a language name"
                   : a == "--record"   ? "a file to write (FILE.play)"
                                       : "a resource path (Samples/ToolkitDemo)",
                   kUsage);
      return 2;
    }
    if (a == "--data-dir") {
      options.dataDir = args[++i];
    } else if (a == "--template") {
      options.fallbackTemplate = args[++i];
      options.bootScene = false;  // a chosen template is shown on its own
      pickedTemplate = true;
    } else if (a == "--level") {
      if (!ParseLevelNumber(a, args[++i], options.level, &error)) {
        std::fprintf(stderr, "quorvel: %s\n", error.c_str());
        return 2;
      }
    } else if (a == "--language") {
      options.language = args[++i];
      if (!CheckLanguageName(options.language, &error)) {
        std::fprintf(stderr, "quorvel: --language: %s\n", error.c_str());
        return 2;
      }
    } else if (a == "--record") {
      record = args[++i];
      // Looks only at the name, before anything is opened; the match is case-sensitive, so
      // FILE.PLAY is refused.
      if (std::filesystem::path(record).extension() != ".play") {
        std::fprintf(stderr, "quorvel: --record '%s': expected a FILE.play\n", record.c_str());
        return 2;
      }
    } else if (a == "--watch") {
      options.watch = true;
    } else if (a == "--frame-times") {
      window.reportFrameTimes = true;
    } else if (a == "--startup-stamp") {
      options.skipSplashWait = true;
      window.stampFirstFrame = true;
    } else if (a == "--frames") {
      const std::string& v = args[++i];
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), window.maxFrames);
      // The whole word must be a number: "12x" stops at the x and fails, an empty value gives an
      // error code, and 0 fails the last test.
      if (ec != std::errc() || end != v.data() + v.size() || window.maxFrames < 1) {
        std::fprintf(stderr, "quorvel: --frames '%s': expected a whole number above 0\n",
                     v.c_str());
        return 2;
      }
    } else {
      std::fprintf(
          stderr,
          "quorvel: unknown option '%s' for the window; accepted: --data-dir "
          "DIR, --frames N, --template PATH, --level N, --language NAME, --watch, --record "
          "FILE.play, --startup-stamp, --frame-times\n",
          a.c_str());
      return 2;
    }
  }
  // Level 0 means none was given. These checks wait until all arguments are read, so the order of
  // options does not matter.
  if (!options.level && (options.watch || !options.language.empty())) {
    std::fprintf(stderr, "quorvel: %s goes with --level N (the level to open)\n%s",
                 options.watch ? "--watch" : "--language", kUsage);
    return 2;
  }
  if (options.level && pickedTemplate) {
    std::fprintf(stderr, "quorvel: --level and --template open different things; pick one\n%s",
                 kUsage);
    return 2;
  }
  if (!record.empty() && pickedTemplate) {
    std::fprintf(stderr, "quorvel: --record plays the game; a --template is not it\n%s", kUsage);
    return 2;
  }
  // Comes after the argument checks and before any folder, store or world is made.
  if (!CheckDisplay()) return 3;
  // A level opened on its own plays in a folder of its own: the player's progress stays as it is.
  std::unique_ptr<ScratchDataFolder> scratch;
  if (options.level && options.dataDir.empty()) {
    // scratch is declared before the session and so destroyed after it: the session saves its
    // store into the folder before the folder is removed.
    scratch = std::make_unique<ScratchDataFolder>("quorvel-window");
    if (scratch->path().empty()) {
      std::fprintf(stderr,
                   "quorvel: cannot make a scratch data folder; give one with --data-dir\n");
      return 1;
    }
    options.dataDir = scratch->path();
  }
  // Has to come before the session is built, so that code asking the engine for its data folder
  // gets this one from the start.
  if (!options.dataDir.empty()) eng::SetDataFolderOverride(options.dataDir);
  std::vector<std::string> launchPrefs;
  if (!record.empty())
    options.beforeLaunch = [&](eng::PreferenceStore& store) {
      // Called from the session's constructor, so launchPrefs is filled by the time the recorder
      // takes it. It is captured by reference and must outlive the session.
      launchPrefs = PreferenceLines(store);
    };
  DesktopSession session(options);
  // A chosen template skips the main scene, so the constructor has already tried to show it and
  // the answer is known here.
  if (pickedTemplate && !session.showingFallback()) {
    std::fprintf(stderr, "quorvel: template '%s' was not shown (see the log above)\n",
                 options.fallbackTemplate.c_str());
    return 2;
  }
  if (options.level && !session.OpenLevel(&error)) {
    std::fprintf(stderr, "quorvel: %s\n", error.c_str());
    return 1;
  }
  // Without --record the recording key writes recording.play in the working folder.
  SessionRecorder recorder(session, record.empty() ? "recording.play" : record);
  if (!record.empty()) {
    recorder.SetLaunchPreferences(std::move(launchPrefs));
    // Starts before the window loop, so the recording covers the first frame.
    if (!recorder.Start(&error)) {
      std::fprintf(stderr, "quorvel: --record: %s\n", error.c_str());
      return 1;
    }
  }
  return RunWindow(recorder, window);
}

namespace {
// The name has to stay "window", as RunCommandLine looks for it when no command is given. Help
// pairs usage and summary line by line: the second usage line is exactly 58 characters and just
// fits, and the last three of the seven summary lines go under an empty column.
CommandRegistrar windowCommand({"window",
                                "window [--data-dir DIR] [--frames N] [--template PATH]\n"
                                "window --level N [--language L] [--watch] [--data-dir DIR]\n"
                                "window ... --record FILE.play\n"
                                "window ... --startup-stamp | --frame-times",
                                "open the game window (the default without a command)\n"
                                "... straight into level N (scratch data unless --data-dir);\n"
                                "--watch builds it again whenever its files change;\n"
                                "--record writes what you do as a play script;\n"
                                "--startup-stamp steps through the splash and prints the unix\n"
                                "ms of the first frame shown; --frame-times prints frame time\n"
                                "figures at the end",
                                RunWindowCommand});
}  // namespace

}  // namespace app
