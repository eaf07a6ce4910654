/*
 * Runs the opening and closing of a popup. Enabling plays the show clip, puts the popup on the
 * scene's stack and connects the close button. DoOff starts a routine that leaves the stack, plays
 * the hide clip, calls the owner's callback and deactivates the object after a delay, with
 * isDoOffed keeping out a second request. OnDisable undoes the connections however the popup was
 * hidden.
 */
#include "shell/BackObj.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "shell/BaseScenes.h"

QV_REGISTER_COMPONENT(BackObj);

void BackObj::Describe(eng::Fields& f) {
  f.Field("closeBtn", closeBtn);
  f.Field("popUpShow", popUpShow);
  f.Field("popUpHide", popUpHide);
  f.Field("allowBack", allowBack);
  f.Field("timeAnimClose", timeAnimClose);
  f.Field("isPopup", isPopup);
  f.Method("DoOff", [this] { DoOff(); });
}

void BackObj::Awake() {
  animPopUp = gameObject()->GetComponent<eng::ClipPlayer>();
  popupCanvas = gameObject()->GetComponent<eng::Canvas>();
  eng::ClipPlayer* player = animPopUp.get();
  if (player) player->SetUnscaledTime(true);  // popups animate while the game is paused
  auto add = [&](const std::string& clip, const char* as) {
    if (clip.empty()) return;
    const eng::AnimationClip* found = player ? player->FindClip(clip) : nullptr;
    if (!found) {
      eng::Debug::LogError("BackObj on '" + gameObject()->Path() + "': no clip \"" + clip +
                           "\" on its ClipPlayer");
      return;
    }
    eng::AnimationClip copy = *found;
    // Registered again under a fixed name, so PlayAnim needs no knowledge of what the template
    // calls its clips.
    copy.name = as;
    player->AddClip(std::move(copy));
    nameClips.push_back(as);
  };
  add(popUpShow, SHOW_STRING);
  add(popUpHide, HIDE_STRING);
}

void BackObj::PlayAnim(const std::string& anim) {
  // A popup without the clip simply appears or disappears, with no error.
  if (std::find(nameClips.begin(), nameClips.end(), anim) == nameClips.end()) return;
  if (eng::ClipPlayer* p = animPopUp.get()) p->Play(anim);
}

void BackObj::OnEnable() {
  isDoOffed = false;
  PlayAnim(SHOW_STRING);
  BaseScenes::AddNewBackObj(this);
  if (eng::Button* b = closeBtn.get()) {
    // The previous close left the button disabled.
    b->SetInteractable(true);
    closeListener_ = b->onClick.AddListener([this] { DoOff(); });
    // Remembered so that OnDisable removes the listener from this same button, even if closeBtn
    // has been reassigned since.
    listenedBtn_ = b;
  }
}

void BackObj::OnDisable() {
  if (eng::Button* b = listenedBtn_.get()) b->onClick.RemoveListener(closeListener_);
  listenedBtn_.Reset();
  closeListener_ = 0;
  // Deactivation alone would let a pending close resume if the popup is reopened this frame.
  if (auto* routines = world().TryGet<eng::RoutineScheduler>(); routines && closeRoutine_)
    routines->Stop(closeRoutine_);
  closeRoutine_ = {};
  // A popup hidden some other way (its parent went inactive) must not keep the Back key.
  BaseScenes::Remove(this);
}

void BackObj::DoOff() {
  if (isDoOffed || !gameObject()->activeInHierarchy()) return;
  isDoOffed = true;
  closeRoutine_ = eng::StartRoutine(gameObject(), CloseRoutine());
}

void BackObj::DoOffNotDelay() {
  if (isDoOffed) return;
  BaseScenes::Remove(this);
  gameObject()->SetActive(false);
}

eng::Routine BackObj::CloseRoutine() {
  if (eng::Button* b = closeBtn.get()) b->SetInteractable(false);
  // Done before the delay, so a popup that is already closing no longer holds the Back key.
  BaseScenes::Remove(this);
  PlayAnim(HIDE_STRING);
  // Called before the wait so that the owner's own close animation can play during it.
  if (actionDoOff) actionDoOff();
  co_await eng::WaitForSecondsRealtime{timeAnimClose};
  gameObject()->SetActive(false);
}
