/*
 * Keeps each background's progress in the player preferences and finds catalogue entries by
 * position. The entries hold no copy of the progress, so a change shows at the next read.
 */
#include "shell/BGData.h"

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"

QV_REGISTER_COMPONENT(BGData);

namespace {
// Reading creates the key with 0, as the player's progress has always been kept.
int ReadCreating(const std::string& key) {
  if (!eng::PlayerPrefs::HasKey(key)) eng::PlayerPrefs::SetInt(key, 0);
  return eng::PlayerPrefs::GetInt(key, 0);
}
// Keys use IDBG, not the list position, so reordering the catalogue keeps the progress. IDBG 3
// uses "BG_3" here and "BG_Unlock_3" below.
std::string WatchKey(int id) { return "BG_" + std::to_string(id); }
std::string UnlockKey(int id) { return "BG_Unlock_" + std::to_string(id); }
}  // namespace

int DataBG::numVideoWatch() const { return ReadCreating(WatchKey(IDBG)); }

void DataBG::SetNumVideoWatch(int value) const { eng::PlayerPrefs::SetInt(WatchKey(IDBG), value); }

bool DataBG::isUnlocked() const { return IDBG == 0 || ReadCreating(UnlockKey(IDBG)) != 0; }

void DataBG::SetIsUnlocked(bool) const { eng::PlayerPrefs::SetInt(UnlockKey(IDBG), 1); }

void DataBG::ApplyTo(eng::Image& image) const {
  image.SetSprite(imgBG);
  image.color = colorBG;
}

void DataBG::Describe(eng::Fields& f) {
  f.Field("IDBG", IDBG);
  f.Field("imgBG", imgBG);
  f.Field("colorBG", colorBG);
  f.Field("iconBG", iconBG);
  f.Field("numVideo", numVideo);
}

// The pointer refers into dataBGs and holds only until that list is changed.
const DataBG* BGData::At(int index) const {
  return index >= 0 && index < count() ? &dataBGs[static_cast<size_t>(index)] : nullptr;
}
