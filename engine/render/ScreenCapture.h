#pragma once
// Screen captures asked for by game code (world.Get<ScreenCapture>()). The engine does not own
// a way to draw a whole frame: the front end installs a writer that draws the world into a PNG
// file, and captures asked for during a frame are written at its end, once everything of that
// frame has moved. Without a writer a capture is refused, with a log line.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace eng {

class ScreenCapture : public WorldSystem {
 public:
  // Draws `world` into a PNG at `path`; false, with the reason in `error`, when it cannot.
  using Writer = std::function<bool(World& world, const std::string& path, std::string* error)>;

  explicit ScreenCapture(World& world);
  ~ScreenCapture() override;
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  void SetWriter(Writer writer) { writer_ = std::move(writer); }
  bool hasWriter() const { return static_cast<bool>(writer_); }

  // Captures the screen into `path` at the end of this frame; onDone(written) runs then.
  void CaptureScreenshot(std::string path, std::function<void(bool)> onDone = nullptr);
  size_t pending() const { return pending_.size(); }

  void OnPhase(Phase phase) override;

 private:
  struct Request {
    std::string path;
    std::function<void(bool)> onDone;
  };
  World& world_;
  Writer writer_;
  std::vector<Request> pending_;
};

}  // namespace eng
