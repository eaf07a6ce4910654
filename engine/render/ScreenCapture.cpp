/*
 * Queues capture requests and, at the end-of-frame phase of the world it registers with, hands
 * them in order to the installed writer and reports the outcome through the requester's callback.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"

namespace eng {

ScreenCapture::ScreenCapture(World& world) : world_(world) {
  world_.AddSystem(Phase::EndOfFrame, this);
}

ScreenCapture::~ScreenCapture() { world_.RemoveSystem(this); }

void ScreenCapture::CaptureScreenshot(std::string path, std::function<void(bool)> onDone) {
  pending_.push_back({std::move(path), std::move(onDone)});
}

void ScreenCapture::OnPhase(Phase phase) {
  if (phase != Phase::EndOfFrame || pending_.empty()) return;
  // What the callbacks ask for waits for the end of the next frame.
  std::vector<Request> now = std::move(pending_);
  // A moved-from vector has no guaranteed contents, so it is emptied before callbacks push new
  // requests.
  pending_.clear();
  for (Request& r : now) {
    bool ok = false;
    std::string error;
    if (!writer_)
      error = "nothing draws this world";
    else
      ok = writer_(world_, r.path, &error);
    if (!ok) Debug::LogWarning("ScreenCapture: " + r.path + " not written: " + error);
    if (r.onDone) r.onDone(ok);
  }
}

}  // namespace eng
