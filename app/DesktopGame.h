#pragma once
// What runs inside the desktop window: one GameApp on the computer's own devices. Fingers from
// the mouse become pointers, keys and typed text go to Input, focus pauses the game, and each
// frame is drawn with the engine's renderer inside the window's letterbox.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/LevelWatch.h"
#include "app/desktop/Window.h"
#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace eng {
class GameObject;
class PreferenceStore;
class Renderer;
class TextShaper;
}  // namespace eng

namespace app {

struct DesktopSessionOptions {
  std::string dataDir;  // empty: eng::DataFolder()
  bool openAudio = true;
  // Shown when launching builds nothing to draw, so the window is never blank (the window's
  // --template picks another).
  std::string fallbackTemplate = "Samples/Sample";
  bool bootScene = true;        // false: only the template (the window's --template)
  int level = 0;                // above 0: the game opens straight into this level (--level)
  std::string language{};       // chosen as if in the settings before launch (--language)
  bool watch = false;           // the level is built again when its files change (--watch)
  bool skipSplashWait = false;  // launch steps through the splash at once (--startup-stamp)
  // Called with the preference store just before launch (a recording takes its values there).
  std::function<void(eng::PreferenceStore&)> beforeLaunch{};
};

// Card items for `text` (first line the title) over the 720 x 1280 canvas, laid out as the
// renderer lays it out in `language` (mirrored where it reads right to left). The card grows
// to hold the body; where even that would leave the canvas, the body shrinks.
void AppendHelpCard(eng::DrawList& list, const std::string& text, const std::string& language,
                    eng::TextShaper& shaper);

class DesktopSession : public DesktopGame, private FingerSink {
 public:
  explicit DesktopSession(DesktopSessionOptions options = {});
  ~DesktopSession() override;
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  FingerSink& fingers() override { return *this; }
  void Key(const std::string& name, bool down) override;
  void TextTyped(const std::string& utf8) override;
  void Focus(bool focused) override;
  void Step(float dt) override;
  bool PrepareFrame(const eng::Letterbox& box) override;
  void Draw(SDL_Renderer* renderer, const eng::Letterbox& box) override;
  int TakeVibration() override;
  bool QuitRequested() override;
  bool TextFocused() override;
  void DrawHelp(SDL_Renderer* renderer, const eng::Letterbox& box) override;
  // The help card with `text` (first line the title) over the last frame.
  void DrawHelpText(SDL_Renderer* renderer, const eng::Letterbox& box, const std::string& text);
  // The controls list in the current language.
  std::string HelpText();
  void ReleaseRenderer(SDL_Renderer* renderer) override;

  // Starts options.level as level select does. False, with the reason, when the catalogue has
  // no such level or (without watch) it did not start; a watched level that does not build
  // opens with its errors on screen instead, to be fixed while the window stays open.
  bool OpenLevel(std::string* error);
  LevelWatch* watch() { return watch_.get(); }

  GameApp& game() { return app_; }
  eng::World& world() { return *app_.world(); }
  bool showingFallback() const { return fallbackShown_; }
  // The last frame's list: the world's canvases plus the finger markers (and the help card).
  const eng::DrawList& lastFrame() const { return frame_; }

  // Help card items for `text` (first line the title), laid over the canvas.
  void AppendHelpCard(eng::DrawList& list, const std::string& text);
  // Pinned and pinch fingers as small translucent circles.
  void AppendFingerMarkers(eng::DrawList& list) const;

 private:
  void FingerDown(int id, eng::Vec2 canvasPos) override;
  void FingerMove(int id, eng::Vec2 canvasPos) override;
  void FingerUp(int id, eng::Vec2 canvasPos) override;
  void SetAcceleration(eng::Vec3 g) override;
  void PressVolume(int steps) override;

  void ShowFallbackIfBlank();
  void Render(SDL_Renderer* renderer, const eng::Letterbox& box);
  void UseRenderer(SDL_Renderer* renderer);

  DesktopSessionOptions options_;
  GameApp app_;
  std::unique_ptr<LevelWatch> watch_;
  bool fallbackShown_ = false;
  bool checkedAfterFirstFrame_ = false;
  std::map<int, eng::Vec2> fingers_;  // down fingers, canvas units
  eng::DrawList frame_;
  eng::DrawList next_;     // built by PrepareFrame, drawn by the next Draw
  bool prepared_ = false;  // next_ holds this frame
  bool drawn_ = false;     // frame_ is on the renderer's output, in drawnBox_
  eng::Letterbox drawnBox_{};

  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<eng::Renderer> renderer_;
  SDL_Texture* canvas_ = nullptr;  // the letterbox's picture, box-sized
  int canvasW_ = 0, canvasH_ = 0;
};

// The `window` command: [--data-dir DIR] [--frames N] [--template PATH] or
// [--level N [--language NAME] [--watch]], and [--record FILE.play].
int RunWindowCommand(const std::vector<std::string>& args);

}  // namespace app
