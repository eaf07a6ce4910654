#pragma once
// A notice with a title, a message and one or two buttons (no connection, try again, the
// rating prompt's thanks). Callers pass texts already localized.
#include <cstdint>
#include <functional>
#include <string>

#include "shell/BaseBox.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class ConfirmBox : public BaseBox {
  QV_COMPONENT(ConfirmBox)
 public:
  eng::Ref<eng::Button> yesBtn;
  eng::Ref<eng::Button> noBtn;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::GameObject> closeBtnShadow;  // optional; shown and hidden with closeBtn
  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> messegerText;

  // The world's box, opened (null when its template cannot be built).
  static ConfirmBox* Setup();

  // One button (OK) that runs actionYes and closes the box.
  void AddMessageYes(const std::string& str, const std::string& message,
                     std::function<void()> actionYes);
  // Yes and No, each running its action and closing the box.
  void AddMessageYesNo(const std::string& str, const std::string& message,
                       std::function<void()> actionYes, std::function<void()> actionNo);
  // Like AddMessageYes, with the close button shown.
  void AddMessageYesHasCloseBtn(const std::string& str, const std::string& message,
                                std::function<void()> actionYes);

  void OnStart() override;
  void ActionDoOff() override;
  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;

 private:
  void SetMessage(const std::string& str, const std::string& message, bool two, bool hasClose);
  void Bind(eng::Button* button, std::function<void()> action);
  float yesX_ = 0;
  uint64_t messages_ = 0;  // AddMessage calls so far
};
