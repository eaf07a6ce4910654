#pragma once
// Captures the screen into the data folder and shows the capture in an image.
#include <memory>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

class CaptureScreenshot : public eng::Component {
  QV_COMPONENT(CaptureScreenshot)
 public:
  std::string path;  // the last capture's file

  // "Screenshot + " and the short date, its separators made dashes: "Screenshot + 1-15-2026.png".
  static std::string FileName(const eng::DateTime& now);

  // Captures this frame into the data folder, then shows the file in `image` once it is
  // written. A capture that is not written leaves `image` as it was.
  void Capture(eng::Image* image);

  void Describe(eng::Fields& f) override { f.Field("path", path); }

 protected:
  void OnDestroy() override;

 private:
  std::string texture_;  // the shown capture's run-time texture
  eng::Routine ShowRoutine(eng::Ref<eng::Image> image, std::shared_ptr<int> state);
};
