#pragma once
// The app around the world: focus and pause changes, quit requests. The front end (window or
// play script) reports them; game components listen.
#include "engine/core/Event.h"

namespace eng {

class World;

class Application {
 public:
  explicit Application(World&) {}

  // The app goes to the background (true) or comes back (false).
  Event<bool> onPause;
  Event<bool> onFocus;

  void SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    onPause.Invoke(paused);
    onFocus.Invoke(!paused);
  }
  bool paused() const { return paused_; }

  // The game asks to quit (the quit box); the front end ends the run after the frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace eng
