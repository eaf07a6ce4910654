/*
 * Fills one pooled box with a title, a message and the buttons a caller asks for, and closes it
 * after a button's action has run. Setup() comes first, then one of the AddMessage calls, which
 * lays out the box before it binds the actions. A running message number tells a button's handler
 * whether its action has reused the box.
 */
#include "shell/ConfirmBox.h"

#include <utility>

#include "core/Constants.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BackObj.h"

QV_REGISTER_COMPONENT(ConfirmBox);

void ConfirmBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("yesBtn", yesBtn);
  f.Field("noBtn", noBtn);
  f.Field("closeBtn", closeBtn);
  f.Field("closeBtnShadow", closeBtnShadow);
  f.Optional("closeBtnShadow");
  f.Field("titleText", titleText);
  f.Field("messegerText", messegerText);
}

ConfirmBox* ConfirmBox::Setup() { return SetupPooledBox<ConfirmBox>(PopupPaths::CONFIRM_POPUP); }

void ConfirmBox::Awake() {
  BaseBox::Awake();
  // Remembers the designed x before SetMessage() can move the button to 0; the two-button layout
  // needs it back.
  if (eng::Button* y = yesBtn.get()) yesX_ = y->transform().localPosition().x;
}

void ConfirmBox::OnStart() { SmallBoxOnStart(); }

void ConfirmBox::ActionDoOff() { ShrinkMainPanel(); }

void ConfirmBox::AddMessageYes(const std::string& str, const std::string& message,
                               std::function<void()> actionYes) {
  SetMessage(str, message, false, false);
  Bind(yesBtn.get(), std::move(actionYes));
}

void ConfirmBox::AddMessageYesNo(const std::string& str, const std::string& message,
                                 std::function<void()> actionYes, std::function<void()> actionNo) {
  SetMessage(str, message, true, false);
  Bind(yesBtn.get(), std::move(actionYes));
  Bind(noBtn.get(), std::move(actionNo));
}

void ConfirmBox::AddMessageYesHasCloseBtn(const std::string& str, const std::string& message,
                                          std::function<void()> actionYes) {
  SetMessage(str, message, false, true);
  Bind(yesBtn.get(), std::move(actionYes));
}

void ConfirmBox::SetMessage(const std::string& str, const std::string& message, bool two,
                            bool hasClose) {
  // Must go up before Bind() runs, since each handler captures the number of the message it
  // belongs to.
  ++messages_;
  if (eng::Text* t = titleText.get()) t->SetText(str);
  if (eng::Text* t = messegerText.get()) t->SetText(message);
  SetActive(noBtn.get(), two);
  SetActive(closeBtn.get(), hasClose);
  SetActive(closeBtnShadow, hasClose);
  if (eng::Button* y = yesBtn.get()) {
    y->gameObject()->SetActive(true);
    // A lone button sits in the middle; with two, where the layout puts it.
    eng::Vec3 p = y->transform().localPosition();
    p.x = two ? yesX_ : 0;
    y->transform().SetLocalPosition(p);
    if (auto* label = y->gameObject()->GetComponentInChildren<eng::Text>(true))
      label->SetText(world().Get<eng::Localization>().Get(two ? "lb_yes" : "lb_ok"));
  }
}

void ConfirmBox::Bind(eng::Button* button, std::function<void()> action) {
  // Suppose this is message 1. If the action calls AddMessageYes() on the same box, messages_
  // becomes 2 and the box stays open; otherwise it is still 1 and the box closes. An empty action
  // just closes the box.
  uint64_t shown = messages_;
  SetOnlyListener(button, [this, shown, action = std::move(action)] {
    BackObj* b = GetBackObj();
    if (b && b->isDoOffed) return;  // a second tap while closing
    if (action) action();
    // An action that put a new message in this box keeps it open.
    if (messages_ == shown) CloseCurrentBox();
  });
}
