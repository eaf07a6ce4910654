#pragma once
// Announces a newer version of the app, optionally forcing the update.
#include <string>

#include "shell/BaseBox.h"

namespace eng {
class Button;
class Text;
class Toggle;
}  // namespace eng

// The update-control service's answer ("update" member of its reply).
struct UpdateStatus {
  int status = 0;  // 1 offered, 2 required, anything else: nothing to show
  int offset_show = 0;
  std::string title;        // localization key
  std::string description;  // localization key
  std::string url_store;
  std::string url_store_ios;
  int version = 0;

  void Debug() const;
};

class UpdateNewVersionBox : public BaseBox {
  QV_COMPONENT(UpdateNewVersionBox)
 public:
  eng::Ref<eng::Toggle> dontShowAgainToggle;
  eng::Ref<eng::Text> titleTxt;
  eng::Ref<eng::Text> descriptionTxt;
  eng::Ref<eng::Button> lateBtn;
  eng::Ref<eng::Button> updateBtn;
  eng::Ref<eng::Button> updateNowBtn;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::GameObject> closeBtnShadow;  // optional; shown and hidden with closeBtn

  // The world's box, not opened: Show(...) opens it.
  static UpdateNewVersionBox* Setup();

  // Opens the box for an answer. A required update locks the Back key for the rest of the run
  // and leaves no way to close the box.
  // An address the box may open: https:, or a store's own market: / itms-apps: link.
  static bool IsStoreUrl(const std::string& url);
  void Show(const UpdateStatus& updateData);
  using BaseBox::Show;
  // Remembers the player's choice not to see this update again.
  void OnToggleDontShowChange(bool isChoice);

  void Describe(eng::Fields& f) override;
};
