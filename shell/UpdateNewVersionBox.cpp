/*
 * Fills and opens the update box from an UpdateStatus, whose status picks the layout: 2 leaves a
 * single update button, 1 offers update, later, close and the don't-show-again toggle. The update
 * buttons lead to OpenStore, which checks the address with IsStoreUrl before the device opens it.
 * DataManager keeps the time of the last showing and the toggle's choice.
 */
#include "shell/UpdateNewVersionBox.h"

#include <cstring>

#include "core/Constants.h"
#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/BaseScenes.h"

QV_REGISTER_COMPONENT(UpdateNewVersionBox);

// The label url_store_android in the log line stands for the field url_store.
void UpdateStatus::Debug() const {
  eng::Debug::Log("status " + std::to_string(status) + " offset_show " +
                  std::to_string(offset_show) + " title " + title + " description " + description +
                  " url_store_android " + url_store + " url_store_ios " + url_store_ios +
                  " version " + std::to_string(version));
}

void UpdateNewVersionBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("dontShowAgainToggle", dontShowAgainToggle);
  f.Field("titleTxt", titleTxt);
  f.Field("descriptionTxt", descriptionTxt);
  f.Field("lateBtn", lateBtn);
  f.Field("updateBtn", updateBtn);
  f.Field("updateNowBtn", updateNowBtn);
  f.Field("closeBtn", closeBtn);
  f.Field("closeBtnShadow", closeBtnShadow);
  f.Optional("closeBtnShadow");
  f.Method<bool>("OnToggleDontShowChange", [this](bool on) { OnToggleDontShowChange(on); });
}

UpdateNewVersionBox* UpdateNewVersionBox::Setup() {
  return SetupPooledBox<UpdateNewVersionBox>(PopupPaths::UPDATE_NEW_VERSION_BOX, false, false);
}

bool UpdateNewVersionBox::IsStoreUrl(const std::string& url) {
  // The address comes from a server: only a web page or the stores' own links are opened.
  for (const char* scheme : {"https://", "market://", "itms-apps://"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) return true;
  return false;
}

namespace {
void OpenStore(const std::string& url) {
  // The check is made at the press. A refused address is only logged, cut to 200 characters so
  // that a long one cannot fill the log.
  if (UpdateNewVersionBox::IsStoreUrl(url))
    eng::Platform::Get().device->OpenURL(url);
  else
    eng::Debug::LogWarning("UpdateNewVersionBox: refused to open \"" + url.substr(0, 200) +
                           "\" (only https:, market: and itms-apps: addresses are opened)");
}
}  // namespace

void UpdateNewVersionBox::Show(const UpdateStatus& updateData) {
  BaseBox::Show();
  auto& loc = world().Get<eng::Localization>();
  // Copied because the listeners run later, at a press, when updateData may be gone.
  std::string url = updateData.url_store;
  if (updateData.status == 2) {
    BaseScenes::isLockEscape(world()) = true;
    // Nothing may close a required update: no close, later or don't-show-again.
    SetActive(closeBtn.get(), false);
    SetActive(closeBtnShadow, false);
    SetActive(updateBtn.get(), false);
    SetActive(lateBtn.get(), false);
    SetActive(dontShowAgainToggle.get(), false);
    SetActive(updateNowBtn.get(), true);
    // This listener does not close the box, so a player who comes back from the store without
    // updating still meets it.
    SetOnlyListener(updateNowBtn.get(), [url] { OpenStore(url); });
  } else if (updateData.status == 1) {
    SetActive(closeBtn.get(), true);
    SetActive(closeBtnShadow, true);
    SetActive(updateBtn.get(), true);
    SetActive(lateBtn.get(), true);
    SetActive(dontShowAgainToggle.get(), true);
    SetActive(updateNowBtn.get(), false);
    // An optional update closes the box first, so it is gone even when OpenStore refuses the
    // address.
    SetOnlyListener(updateBtn.get(), [this, url] {
      CloseCurrentBox();
      OpenStore(url);
    });
  } else {
    if (eng::Text* t = titleTxt.get()) t->SetText(loc.Get(updateData.title));
    // Any other status sets only the title: the buttons stay as they were, and the time of the
    // last showing is not recorded.
    return;
  }
  DataManager::SetLastTimeShowPopupUpdate(eng::Platform::Get().deviceClock->Now());
  if (eng::Text* t = descriptionTxt.get()) t->SetText(loc.Get(updateData.description));
  if (eng::Text* t = titleTxt.get()) t->SetText(loc.Get(updateData.title));
}

void UpdateNewVersionBox::OnToggleDontShowChange(bool isChoice) {
  DataManager::SetIsDontShowAgain_PopupUpdate(isChoice);
}
