/*
 * Launches the game on a scratch data folder in one chosen language and puts levels on its world
 * for a caller to draw. The constructor does the launch and leaves any failure in error_, and Show
 * gives up at once while that is set. A level has to pass the catalogue and template checks before
 * it is started and stepped until it settles.
 */
#include "app/shot/LevelShot.h"

#include <filesystem>

#include "app/LevelStart.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "shell/SceneFlow.h"

namespace app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

LevelStage::LevelStage(const std::string& language) : data_("quorvel-shot") {
  if (data_.path().empty()) {
    error_ =
        "cannot make a scratch data folder in " + std::filesystem::temp_directory_path().string();
    return;
  }
  GameAppOptions options;
  options.dataDir = data_.path();
  options.scripted = true;
  app_ = std::make_unique<GameApp>(options);
  // As if the player had picked it in the settings.
  app_->store().SetString("Language", language);
  app_->Launch(eng::Platform::Scripted());
  if (!MainSceneStarted(*app_->world()))
    error_ = "the game's main scene did not start (see the log)";
}

// The game goes first, while the scratch folder it keeps its data in still exists.
LevelStage::~LevelStage() { app_.reset(); }

bool LevelStage::Show(int level, std::string* error) {
  if (!ok()) {
    if (error) *error = error_;
    return false;
  }
  if (!CheckInCatalogue(world(), level, error)) return false;
  eng::TemplateReport report = CheckLevelTemplate(level);
  if (!report.ok()) {
    if (error)
      *error = "level " + std::to_string(level) +
               " has template errors: " + SummarizeErrors(report.errors);
    return false;
  }
  if (!StartCatalogueLevel(world(), level, error)) return false;
  // At 1/60 s a frame, 0.5 s comes to about 30 frames.
  for (float t = 0; t < kSettleSeconds; t += kFrame) app_->Frame(kFrame);
  return true;
}

std::string SummarizeErrors(const std::vector<std::string>& errors, size_t lines) {
  std::string s;
  for (size_t i = 0; i < errors.size() && i < lines; ++i) s += (i ? "; " : "") + errors[i];
  // Five errors with lines = 3 give "A; B; C; and 2 more".
  if (errors.size() > lines) s += "; and " + std::to_string(errors.size() - lines) + " more";
  return s;
}

}  // namespace app
