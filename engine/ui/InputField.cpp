/*
 * Edits a line of UTF-8 text while the field is focused. Update hands the frame's typed characters
 * to Type, which passes each through Accepts, the same check Filter applies to text set from code.
 * ShowText copies the result to the text component and toggles the placeholder. Focus starts from
 * a press, click or selection and ends through DeactivateInputField, which raises onEndEdit once
 * per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

QV_REGISTER_COMPONENT(InputField);

namespace {

// Decodes one UTF-8 sequence at s[i], advancing i; malformed bytes come out one by one.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xE2 >> 4 is 14, so three bytes.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the string is taken as a single byte, so the loop below stays
  // inside it.
  if (i + static_cast<size_t>(len) > s.size()) len = 1;
  // Keeps the payload bits of the lead byte: for three bytes 0x3F >> 2 = 0x0F, the low four.
  uint32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += static_cast<size_t>(len);
  return cp;
}

size_t CountChars(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    NextCodepoint(s, i);
    ++n;
  }
  return n;
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte, so a multi-byte character goes
// whole.
void PopLastChar(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

}  // namespace

void InputField::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Field("text", text);
  f.Field("readOnly", readOnly);
  f.Field("characterLimit", characterLimit);
  f.Field("contentType", contentType);
  f.Field("textComponent", textComponent);
  f.Field("placeholder", placeholder);
  f.Event("onValueChanged", onValueChanged);
  f.Event("onEndEdit", onEndEdit);
  f.Event("onSubmit", onSubmit);
}

// Judges one character against the text kept so far, which is why a minus sign passes only while
// that text is empty.
bool InputField::Accepts(const std::string& current, uint32_t ch) const {
  if (ch < 0x20 || ch == 0x7F) return false;
  if (characterLimit > 0 && CountChars(current) >= static_cast<size_t>(characterLimit))
    return false;
  if (contentType == IntegerNumber || contentType == DecimalNumber) {
    if (ch >= '0' && ch <= '9') return true;
    if (ch == '-') return current.empty();
    if (ch == '.' && contentType == DecimalNumber) return current.find('.') == std::string::npos;
    return false;
  }
  return true;
}

// Checks against the output, not the input: as a DecimalNumber, "1-2.3.4" becomes "12.34".
std::string InputField::Filter(const std::string& value) const {
  std::string out;
  for (size_t i = 0; i < value.size();) {
    size_t start = i;
    uint32_t cp = NextCodepoint(value, i);
    if (Accepts(out, cp)) out.append(value, start, i - start);
  }
  return out;
}

void InputField::SetTextWithoutNotify(std::string value) {
  text = Filter(value);
  ShowText();
}

void InputField::SetText(std::string value) {
  std::string before = text;
  SetTextWithoutNotify(std::move(value));
  // Compared after filtering, so a value that filters down to the old text raises nothing.
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::ShowText() {
  // Remembers what was shown, so LateUpdate can spot a direct write to the text.
  shown_ = text;
  shownOnce_ = true;
  if (Text* t = textComponent.get()) t->text = text;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty());
}

void InputField::Start() {
  Selectable::Start();
  ShowText();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // A script or template may write `text` directly.
  if (!shownOnce_ || shown_ != text) ShowText();
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deselects the field doesn't raise onEndEdit
  // again.
  focused_ = false;
  onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(PointerEventData& d) {
  Selectable::OnPointerDown(d);
  if (!IsInteractable()) return;
  if (EventSystem* es = world().TryGet<EventSystem>()) es->SetSelectedGameObject(gameObject());
  // Focuses the field even when the world has no EventSystem.
  ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (gameObject()->pendingDestroy())
    focused_ = false;  // going away: nobody is left to hear the end of the edit
  else
    DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  const std::string& typed = world().Get<Input>().inputString();
  if (!typed.empty()) Type(typed);
}

// Applies a whole batch of typed characters and raises onValueChanged at most once for it.
// Anything after a Return in the batch is dropped.
void InputField::Type(const std::string& typed) {
  std::string before = text;
  bool end = false;
  for (size_t i = 0; i < typed.size() && !end;) {
    size_t start = i;
    uint32_t cp = NextCodepoint(typed, i);
    if (cp == '\n' || cp == '\r') {
      end = true;
    } else if (readOnly) {
      // A read-only field ignores edits but still lets Return end and submit.
      continue;
    } else if (cp == '\b') {
      PopLastChar(text);
    } else if (Accepts(text, cp)) {
      text.append(typed, start, i - start);
    }
  }
  if (text != before) {
    ShowText();
    onValueChanged.Invoke(text);
  }
  if (end) {
    if (EventSystem* es = world().TryGet<EventSystem>();
        es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
    // Does nothing if deselecting already ended the edit; otherwise ends it here, so onEndEdit
    // comes before onSubmit.
    DeactivateInputField();
    onSubmit.Invoke(text);
  }
}

}  // namespace eng
