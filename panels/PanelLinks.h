#pragma once
// Where the in-level panels meet the rest of the game: their pooled instances, granting hints
// with the reward-received box, reward videos, and the share-for-a-hint offer.
#include <functional>
#include <typeinfo>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "shell/BaseBox.h"

namespace eng {
class Button;
}
enum class ActionWatchVideo : int;

namespace panels {

// obj->method(), later, and only while obj lives (callbacks of videos and shares come after a
// delay).
template <class T>
std::function<void()> Later(T* obj, void (T::*method)()) {
  eng::Ref<T> ref(obj);
  return [ref, method] {
    if (T* t = ref.get()) (t->*method)();
  };
}

// The current world's pooled box of type T, or null before its first Setup (creates nothing).
template <class T>
T* ExistingBox() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  auto& roots = w->Get<BoxPool>().roots;
  auto it = roots.find(typeid(T));
  eng::GameObject* root = it == roots.end() ? nullptr : it->second.get();
  return root ? root->GetComponent<T>() : nullptr;
}

// The current world's box of type T from `path` (under `parent`, null: the scene root), with
// `init` run on a newly built one before it opens. Null when there is no world or template.
template <class T, class Init>
T* SetupBox(const char* path, eng::GameObject* parent, Init init) {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  bool made = false;
  T* box = PooledBox<T>(*w, path, parent, &made);
  if (box && made) init(box);
  return box;
}

// The home scene's popup parent of the current world (null: the scene root).
eng::GameObject* PopupParent();

// A reward video through the world's ad facade (nothing without one).
void ShowVideoReward(std::function<void()> actionReward, std::function<void()> actionNotLoadedVideo,
                     std::function<void()> actionClose, ActionWatchVideo reason);

// The box's own ActionReward, ActionNotLoad and ActionSkip as the video's callbacks.
template <class T>
void ShowVideoFor(T* box, ActionWatchVideo reason) {
  ShowVideoReward(Later(box, &T::ActionReward), Later(box, &T::ActionNotLoad),
                  Later(box, &T::ActionSkip), reason);
}

// A remote switch, the caller's default when the service does not know the key.
bool RemoteBool(const char* key, bool defaultValue);

// DataManager::AddHint(value) and the reward-received box showing it.
void GrantHints(int value);

// The share-for-a-hint offer: the remote switch is on and the period has passed since the last
// share reward (whole seconds of the tamper-resistant clock).
bool ShareAddHintOffered();
// The share reward: 1 hint, the reward box, the share button hidden, the period restarted.
void GrantShareHint(eng::Button* shareBtn);
// Replaces the button's listeners with one that asks the home scene to share, running
// onShared when the share completes.
void BindShare(eng::Button* button, std::function<void()> onShared);

}  // namespace panels
