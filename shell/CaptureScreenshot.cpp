#include "shell/CaptureScreenshot.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/CoreLinks.h"
#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprites.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"

QV_REGISTER_COMPONENT(CaptureScreenshot);

namespace {
enum CaptureState { kWaiting = 0, kWritten = 1, kFailed = 2 };
}

std::string CaptureScreenshot::FileName(const eng::DateTime& now) {
  // The short date of many locales holds path separators; the file must stay in the folder.
  std::string date = now.ToShortDateString();
  for (char& c : date)
    if (c == '/' || c == '\\' || c == ':') c = '-';
  return "Screenshot + " + date + ".png";
}

void CaptureScreenshot::Capture(eng::Image* image) {
  path = (std::filesystem::path(eng::PersistentDataPath()) / FileName(corelinks::SecureNow()))
             .string();
  auto state = std::make_shared<int>(kWaiting);
  world().Get<eng::ScreenCapture>().CaptureScreenshot(
      path, [state](bool written) { *state = written ? kWritten : kFailed; });
  eng::StartRoutine(gameObject(), ShowRoutine(eng::Ref<eng::Image>(image), state));
}

eng::Routine CaptureScreenshot::ShowRoutine(eng::Ref<eng::Image> image,
                                            std::shared_ptr<int> state) {
  // The engine writes the capture at the end of the frame; look again each frame until then.
  while (*state == kWaiting) co_await eng::NextFrame{};
  if (*state != kWritten || !image) co_return;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each capture gets its own texture name: drawn pictures are kept by name.
  static int serial = 0;
  const std::string name = "capture/" + std::to_string(++serial);
  if (bytes.empty() || !eng::RuntimeTextures::Decode(name, bytes.data(), bytes.size())) {
    eng::Debug::LogWarning("CaptureScreenshot: cannot read " + path);
    co_return;
  }
  image->SetSprite(eng::RuntimeTextures::kPrefix + name);
  if (!texture_.empty()) eng::RuntimeTextures::Remove(texture_);
  texture_ = name;
}

void CaptureScreenshot::OnDestroy() {
  if (!texture_.empty()) eng::RuntimeTextures::Remove(texture_);
}
