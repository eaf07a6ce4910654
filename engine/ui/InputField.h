#pragma once
// A one-line text entry. A tap focuses it; while focused, typed text goes in (filtered by the
// content type, cut at characterLimit), Backspace deletes the last character, and Return ends
// the edit and submits it; a press anywhere else only ends it. Its text shows in textComponent; the
// placeholder shows while the text is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
  QV_COMPONENT(InputField)
 public:
  enum ContentType : int { Standard = 0, IntegerNumber = 2, DecimalNumber = 3 };

  std::string text;
  bool readOnly = false;
  int characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
  int contentType = Standard;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  eng::Event<const std::string&> onValueChanged;
  eng::Event<const std::string&> onEndEdit;
  eng::Event<const std::string&> onSubmit;  // the edit ended by Return, after onEndEdit

  bool isFocused() const { return focused_; }
  // Sets the text (filtered and cut like typing) and raises onValueChanged when it changed.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& d) override;
  void OnPointerClick(PointerEventData& d) override;
  void OnSelect() override;
  void OnDeselect() override;
  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Type(const std::string& typed);
  bool Accepts(const std::string& current, uint32_t ch) const;
  std::string Filter(const std::string& value) const;
  void ShowText();
  bool focused_ = false;
  std::string shown_;
  bool shownOnce_ = false;
};

}  // namespace eng
