#pragma once
// The desktop window: SDL events in, frames out. What runs inside it is a DesktopGame.
#include <string>
#include <vector>

#include "app/desktop/DesktopControls.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace eng {
class Localization;
}

namespace app {

class DesktopGame {
 public:
  virtual ~DesktopGame() = default;
  virtual FingerSink& fingers() = 0;
  virtual void Key(const std::string& name, bool down) = 0;
  virtual void TextTyped(const std::string& utf8) = 0;
  virtual void Focus(bool focused) = 0;
  // One frame of dt real seconds.
  virtual void Step(float dt) = 0;
  // Builds this frame's picture for `box`; false when it is exactly the one drawn last, so the
  // window need not draw and present it again.
  virtual bool PrepareFrame(const eng::Letterbox& box) = 0;
  // Draws the prepared frame (or a fresh one) into `box` of the renderer's output.
  virtual void Draw(SDL_Renderer* renderer, const eng::Letterbox& box) = 0;
  // Milliseconds of vibration the game asked for since the last call.
  virtual int TakeVibration() = 0;
  virtual bool QuitRequested() = 0;
  // An input field has the keyboard: letters are text then, not phone gestures.
  virtual bool TextFocused() = 0;
  // Draws the help card (the controls, in the player's language) over the canvas (F1).
  virtual void DrawHelp(SDL_Renderer* renderer, const eng::Letterbox& box) = 0;
  // The window's renderer is about to go: textures made with it must be let go first.
  virtual void ReleaseRenderer(SDL_Renderer* /*renderer*/) {}
};

struct WindowOptions {
  int width = 450, height = 800;
  std::string title = "Quorvel IQ Challenge";
  int maxFrames = 0;  // 0 = until closed (tests open, draw a few frames and close)
  // Prints "first frame at <unix ms>" once the first frame is presented (start-up figures).
  bool stampFirstFrame = false;
  // Prints the median, p99 and worst time a drawn frame takes up to its present, at the end.
  bool reportFrameTimes = false;
};

// Whether DISPLAY or WAYLAND_DISPLAY names a display; without one, prints how to run the window
// under a virtual display and returns false.
bool CheckDisplay();

// Runs the window until it is closed or the game quits. Returns the exit status; without a
// display it explains that and returns non-zero.
int RunWindow(DesktopGame& game, const WindowOptions& options);

// Maps SDL key names to the engine's ("Escape", "Space", "A", "Left", ...).
std::string EngineKeyName(int sdlKeycode);

struct HelpLine {
  const char* key;
  const char* english;  // shown where the tables lack the key
};
// The F1 help: its title, then one line per control.
extern const std::vector<HelpLine> kControlsHelp;
extern const HelpLine kRecordingTo;  // {0}: the play script being written
extern const HelpLine kNotRecording;
// The help text in the current language, a line each, the title first.
std::string ControlsHelp(eng::Localization& loc);

}  // namespace app
