/*
 * Runs the game in a desktop window through SDL. RunWindow opens the display, window and renderer,
 * then loops: it drains the events, ticks the controls, steps the game, and draws when something
 * calls for it. Mouse positions go through Mapper into canvas units and on to DesktopControls,
 * which turns them into fingers, while keys travel as names from EngineKeyName to both the
 * controls and the game. Input and drawing share the letterbox kept in Mapper, so it has to be
 * refreshed whenever the window changes size.
 */
#include "app/desktop/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Localization.h"

namespace app {

// Each entry pairs a text key with the English wording that ControlsHelp passes along with it. The
// order here is the order of the lines in the help.
const std::vector<HelpLine> kControlsHelp = {
    {"lb_help_controls", "Controls"},
    {"s_help_mouse", "Mouse: your finger (press, drag, lift)"},
    {"s_help_right_click",
     "Right-click: pin another finger there; right-click it again to lift it"},
    {"s_help_wheel", "Wheel over an object: pinch it"},
    {"s_help_escape", "Esc: Back"},
    {"s_help_arrows", "Arrow keys (hold): tilt the phone"},
    {"s_help_upside_down", "U: turn the phone upside down (again: back)"},
    {"s_help_shake", "S: shake the phone"},
    {"s_help_volume", "PageUp / PageDown: the phone’s volume keys"},
    {"s_help_record", "F2: start or stop recording a play script"},
    {"s_help_screenshot", "F3: add a screenshot line to the recording"},
    {"s_help_f1", "F1: show or hide this help"},
};
const HelpLine kRecordingTo{"s_help_recording_to", "Recording to {0}"};
const HelpLine kNotRecording{"s_help_not_recording", "Not recording"};

// The texts are looked up on each call and nothing is kept here. Line breaks go between lines
// only, with none after the last.
std::string ControlsHelp(eng::Localization& loc) {
  std::string text;
  for (const HelpLine& line : kControlsHelp)
    text += (text.empty() ? "" : "\n") + loc.Get(line.key, line.english);
  return text;
}

std::string EngineKeyName(int key) {
  switch (key) {
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_SPACE:
      return "Space";
    case SDLK_RETURN:
      return "Return";
    // Keypad Enter shares the name of the main key, so the game has one name to handle.
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_TAB:
      return "Tab";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_HOME:
      return "Home";
    case SDLK_END:
      return "End";
    default:
      break;
  }
  // SDL's letter key codes are the lower-case characters, and the names come out in upper case:
  // SDLK_s gives "S", the spelling DesktopControls::KeyDown compares with.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + key - SDLK_F1);
  // Other keys take SDL's own name. "PageUp" and "PageDown", which the controls use for volume,
  // come from here.
  const char* n = SDL_GetKeyName(key);
  return n ? n : "";
}

namespace {

// Finger positions arrive in window coordinates; the drawable may be denser (high-DPI).
struct Mapper {
  SDL_Window* window;
  SDL_Renderer* renderer;
  eng::Letterbox box;
  // The box is measured in drawable pixels, not window units, and stays as it is until the next
  // call.
  void Refresh() {
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    box = eng::Letterbox::For(dw, dh);
  }
  // Scales window units to drawable pixels before asking the box. In a window 360 units wide with
  // a 720-pixel drawable, wx = 100 becomes pixel 200. The tests on ww and wh avoid dividing by
  // zero.
  eng::Vec2 ToCanvas(int wx, int wy) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    float sx = ww > 0 ? float(dw) / float(ww) : 1, sy = wh > 0 ? float(dh) / float(wh) : 1;
    return box.ToCanvas({float(wx) * sx, float(wy) * sy});
  }
};

// Nearest-rank figures of the frames drawn, for judging the window against a 60 Hz frame.
void ReportFrameTimes(std::vector<double> ms) {
  // rank and back() below both need at least one entry.
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  // The rank counts from 1, hence the final - 1, and is held to at least 1. With 10 frames the
  // median is rank 5, index 4, and p99 rounds 9.9 up to rank 10, the worst frame.
  auto rank = [&](double q) {
    return ms[std::max<size_t>(size_t(std::ceil(q * ms.size())), 1) - 1];
  };
  std::printf("frames drawn %zu: median %.2f ms, p99 %.2f ms, worst %.2f ms\n", ms.size(),
              rank(0.5), rank(0.99), ms.back());
  std::fflush(stdout);
}

}  // namespace

bool CheckDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  if ((display && *display) || (wayland && *wayland)) return true;
  std::fprintf(stderr,
               "quorvel: no display found (DISPLAY is not set). To play without a screen, run "
               "it under a virtual display: xvfb-run -a ./build/quorvel\n"
               "To check levels without any window, use: quorvel play FILE.play\n");
  return false;
}

int RunWindow(DesktopGame& game, const WindowOptions& options) {
  if (!CheckDisplay()) return 3;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The click that brings the window to the front also reaches the game as a press.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Touches arrive as mouse events too, marked with SDL_TOUCH_MOUSEID, so a touch screen works
  // through the mouse cases below.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr,
                 "quorvel: cannot open the display (%s). Try a virtual display: "
                 "xvfb-run -a ./build/quorvel\n",
                 SDL_GetError());
    return 3;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "quorvel: cannot open a window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 3;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The fallback does not ask for vsync, so the delay at the end of the loop may have to pace it.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "quorvel: cannot draw in the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 3;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // Asks what the renderer really has, since the request above may not have been met.
  bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // SDL_TEXTINPUT events, which feed TextTyped, come only while text input is on.
  SDL_StartTextInput();

  DesktopControls controls(game.fingers());
  Mapper map{window, renderer, {}};
  // Needed before the loop: the first event or frame may use the box before any size change
  // arrives.
  map.Refresh();
  bool running = true, showHelp = false;
  int frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  float joltLeft = 0;
  // A frame equal to the last one is neither drawn nor presented (an idle screen costs next to
  // nothing); window events, the help card and a slow heartbeat draw regardless.
  bool dirty = true;
  Uint64 lastDrawn = last;
  std::vector<double> frameMs;

  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_WINDOWEVENT:
          dirty = true;
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) map.Refresh();
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game.Focus(false);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) game.Focus(true);
          if (e.window.event == SDL_WINDOWEVENT_MOVED) {
            // Throwing the window about counts as shaking the phone.
            static int lastX = e.window.data1, lastY = e.window.data2;
            // The first move event sets lastX and lastY itself, so it measures as no movement.
            int dx = e.window.data1 - lastX, dy = e.window.data2 - lastY;
            lastX = e.window.data1;
            lastY = e.window.data2;
            // Compares squared distance between two move events: 50 by 40 gives 4100, over 3600,
            // and shakes; 40 by 40 gives 3200 and does not.
            if (dx * dx + dy * dy > 60 * 60) controls.Shake();
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which == SDL_TOUCH_MOUSEID && e.button.button != SDL_BUTTON_LEFT) break;
          if (e.button.button == SDL_BUTTON_LEFT)
            controls.MouseDown(map.ToCanvas(e.button.x, e.button.y));
          if (e.button.button == SDL_BUTTON_RIGHT)
            controls.RightClick(map.ToCanvas(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          // Only the left button has a release to pass on. A finger pinned by a right click stays
          // down until it is clicked again.
          if (e.button.button == SDL_BUTTON_LEFT)
            controls.MouseUp(map.ToCanvas(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          controls.MouseMove(map.ToCanvas(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          // preciseY carries fractions of a notch from smooth wheels; the whole count is used when
          // it is zero.
          float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
          // A flipped wheel reports the opposite sign, so turning it back makes the same reading
          // spread the pinch in both settings.
          if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
          controls.Wheel(map.ToCanvas(mx, my), notches);
          break;
        }
        case SDL_KEYDOWN: {
          std::string name = EngineKeyName(e.key.keysym.sym);
          if (name == "F1") {
            if (!e.key.repeat) showHelp = !showHelp;
            // Needed when the help is hidden: showHelp is then false, and an unchanged game frame
            // would leave the card on screen.
            dirty = true;
            break;
          }
          // Without this, holding U would flip the phone over and back with each repeat.
          if (e.key.repeat) break;
          // While typing, letters are text; arrows still tilt.
          if (!(game.TextFocused() && name.size() == 1)) controls.KeyDown(name);
          // The game gets the key whether or not the controls took it as a gesture.
          game.Key(name, true);
          break;
        }
        case SDL_KEYUP: {
          std::string name = EngineKeyName(e.key.keysym.sym);
          controls.KeyUp(name);
          game.Key(name, false);
          break;
        }
        case SDL_TEXTINPUT:
          game.TextTyped(e.text.text);
          break;
        default:
          break;
      }
    }

    // Read after the events are drained, so the reported frame times cover the tick, the step and
    // the drawing but not event handling.
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = float(double(now - last) / freq);
    last = now;
    if (dt > 0.1f) dt = 0.1f;  // a stall (window drag) must not fast-forward the game
    controls.Tick(dt);
    game.Step(dt);
    // The longer of the two wins: with 0.3 s left, a new 100 ms vibration does not cut the jolt
    // short.
    if (int ms = game.TakeVibration()) joltLeft = std::max(joltLeft, ms / 1000.0f);
    if (game.QuitRequested()) running = false;

    // A copy, so the jolt moves only the picture. Mouse positions still map through the steady
    // box.
    eng::Letterbox box = map.box;
    if (joltLeft > 0) {
      joltLeft -= dt;
      // Up to 6 canvas units, fading over the last eighth of a second: with 0.0625 s left it is 3
      // units. The side alternates with each pass.
      float a = 6 * box.scale * std::min(1.0f, joltLeft * 8);
      box.offsetX += (frames % 2 ? a : -a);
    }
    // Called on each pass, drawn or not, since its answer helps decide whether to draw.
    const bool changed = game.PrepareFrame(box);
    // freq is the number of counter ticks in a second, so the last test redraws once more than a
    // second has gone by.
    const bool draw = changed || dirty || showHelp || double(now - lastDrawn) > freq;
    if (draw) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      game.Draw(renderer, box);
      if (showHelp) game.DrawHelp(renderer, box);
      // The work of a frame, before the present waits for the display.
      if (options.reportFrameTimes)
        frameMs.push_back(1000.0 * double(SDL_GetPerformanceCounter() - now) / double(freq));
      SDL_RenderPresent(renderer);
      // The first pass does draw, because dirty starts out true. The stamp is wall-clock time in
      // milliseconds, which can be compared with a time taken in another process.
      if (options.stampFirstFrame && frames == 0) {
        const auto shown = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first frame at %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()));
        std::fflush(stdout);
      }
      dirty = false;
      lastDrawn = now;
    }
    // Counts passes of the loop, not pictures drawn, so maxFrames is reached on an idle screen
    // too.
    ++frames;
    if (options.maxFrames > 0 && frames >= options.maxFrames) running = false;
    // A pass that skipped the present has not waited for vsync either, so it sleeps as well.
    if (!vsync || !draw) SDL_Delay(16);  // no vsync to wait on: do not spin a core
  }
  if (options.reportFrameTimes) ReportFrameTimes(frameMs);

  SDL_StopTextInput();
  // The game lets go of what it holds for this renderer while the renderer still exists. The rest
  // is taken down in the reverse order of its creation.
  game.ReleaseRenderer(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

}  // namespace app
