#include "app/LevelWatch.h"

#include <algorithm>
#include <filesystem>

#include "app/LevelStart.h"
#include "core/BaseLevel.h"
#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int kBoxSortingOrder = 31000;  // over every game canvas, under the desktop ad card
constexpr size_t kMaxLineLength = 240;

eng::Text* AddText(eng::World& w, eng::GameObject* parent, const char* name, eng::Vec2 pos,
                   eng::Vec2 size, std::string text, int fontSize, bool bold) {
  eng::GameObject* go = w.CreateObject(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetSizeDelta(size);
  auto* t = go->AddComponent<eng::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->fontStyle = bold ? eng::Text::Bold : eng::Text::Normal;
  t->color = eng::Color::White();
  t->alignment = 0;  // upper left: error lines read like the log
  t->richText = false;
  t->raycastTarget = false;
  t->bestFit = true;
  t->resizeTextMinSize = 12;
  t->resizeTextMaxSize = fontSize;
  return t;
}

}  // namespace

LevelWatch::LevelWatch(eng::World& world, int level) : world_(world), level_(level) {
  Check();
  templates_ = StampTemplates();
  texts_ = StampTexts();
  if (!errors_.empty()) ShowErrors();
}

LevelWatch::~LevelWatch() { HideErrors(); }

void LevelWatch::Tick(float dt) {
  sincePoll_ += dt;
  if (sincePoll_ < kPollSeconds) return;
  sincePoll_ = 0;
  Poll();
}

LevelWatch::Snapshot LevelWatch::StampTemplates() const {
  Snapshot out;
  for (const std::string& path : templateFiles_) {
    fs::path file;
    std::string why;
    if (!eng::Resources::Resolve(path, file, why)) continue;  // refused: reported by the build
    Stamp& s = out[file.string()];
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    s.exists = true;
    s.mtime = fs::last_write_time(file, ec).time_since_epoch().count();
    s.size = fs::file_size(file, ec);
  }
  return out;
}

LevelWatch::Snapshot LevelWatch::StampTexts() const {
  Snapshot out;
  std::error_code ec;
  const std::string folder = world_.Get<eng::Localization>().folder();
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    Stamp& s = out[it->path().string()];
    s.exists = true;
    s.mtime = it->last_write_time(ec).time_since_epoch().count();
    s.size = it->file_size(ec);
  }
  return out;
}

void LevelWatch::Check() {
  eng::TemplateReport report = CheckLevelTemplate(level_);
  errors_ = std::move(report.errors);
  // The level's own file stays watched even when the build could not name it.
  const std::string own =
      eng::Resources::WithJsonExtension("Levels/" + DataLevels::GetLevel(level_).NAME_LEVEL);
  templateFiles_ = std::move(report.files);
  if (std::find(templateFiles_.begin(), templateFiles_.end(), own) == templateFiles_.end())
    templateFiles_.insert(templateFiles_.begin(), own);
}

bool LevelWatch::Poll() {
  Snapshot templates = StampTemplates(), texts = StampTexts();
  const bool textsChanged = texts != texts_;
  if (!textsChanged && templates == templates_) return false;
  texts_ = std::move(texts);
  Rebuild(textsChanged);
  // Files the new build reads for the first time start from what they are now; the others keep
  // the stamp this rebuild saw, so a save during the rebuild is not missed.
  Snapshot now = StampTemplates();
  for (auto& [file, stamp] : now)
    if (auto it = templates.find(file); it != templates.end()) stamp = it->second;
  templates_ = std::move(now);
  return true;
}

void LevelWatch::Rebuild(bool textsChanged) {
  eng::World::Scope scope(world_);
  ++rebuilds_;
  // A file rewritten within the same time stamp and size must be read again too.
  eng::Templates::ClearCache();
  if (textsChanged) world_.Get<eng::Localization>().Reload();
  Check();
  GameController* gc = GameController::Instance();
  if (errors_.empty() && !gc) errors_.push_back("the main scene has no game controller");
  if (errors_.empty()) {
    BaseLevel* running = gc->currentLevel.get();
    if (running && running->ID == level_ && gc->stateGame == StateGame::PLAYING)
      gc->ResetLevel();
    else  // won (the win panel is up) or moved on: the watched level comes back
      StartLevelFromSelect(world_, level_);
    if (!gc->currentLevel)
      errors_.push_back("level " + std::to_string(level_) +
                        " did not come back after the rebuild (see the log)");
  }
  // Labels on screen read their texts again, the HUD's as well as the level's.
  if (textsChanged && EventDispatcher::HasInstance())
    EventDispatcher::Instance()->PostEvent(EventID::CHANGE_LANGUAGE);
  if (errors_.empty()) {
    HideErrors();
    eng::Debug::Log("LevelWatch: level " + std::to_string(level_) + " rebuilt");
  } else {
    ShowErrors();
  }
}

void LevelWatch::ShowErrors() {
  HideErrors();
  eng::World::Scope scope(world_);
  std::string body;
  for (size_t i = 0; i < errors_.size() && i < kErrorLines; ++i) {
    std::string line = errors_[i];
    if (line.size() > kMaxLineLength) line = line.substr(0, kMaxLineLength - 3) + "...";
    body += (body.empty() ? "" : "\n") + line;
  }
  if (errors_.size() > kErrorLines)
    body += "\n... and " + std::to_string(errors_.size() - kErrorLines) + " more (see the log)";

  eng::GameObject* root = world_.CreateObject(kErrorBoxName);
  root->transform().SetSizeDelta({720, 1280});
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::ScreenSpaceOverlay;
  canvas->sortingOrder = kBoxSortingOrder;
  eng::GameObject* panel = world_.CreateObject("Box", root);
  panel->transform().SetSizeDelta({680, 440});
  auto* back = panel->AddComponent<eng::Image>();
  back->sprite = "shape:round";
  back->color = eng::Color{0.72f, 0.11f, 0.11f, 0.94f};
  back->raycastTarget = false;  // the last good level stays playable under it
  AddText(world_, panel, "Title", {0, 170}, {630, 60},
          "Level " + std::to_string(level_) + " does not build", 34, true);
  AddText(world_, panel, "Message", {0, -45}, {630, 330},
          body + "\n\nThe last good version keeps running; save a fix to see it.", 22, false);
  box_ = root;
}

void LevelWatch::HideErrors() {
  if (eng::GameObject* box = box_.get()) world_.Destroy(box);
  box_.Reset();
}

}  // namespace app
