#include "levels/LevelKit.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "core/GameController.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "toolkit/PlayArea.h"

namespace levelkit {

void OnClick(eng::Button* button, std::function<void()> fn) {
  if (button) button->onClick.AddListener(std::move(fn));
}

void OnClick(eng::GameObject* go, std::function<void()> fn) {
  OnClick(go ? go->GetComponent<eng::Button>() : nullptr, std::move(fn));
}

eng::Subscription StartTutorialHand(eng::GameObject* owner, eng::GameObject* targetObject) {
  eng::Ref<eng::GameObject> target(targetObject);
  return eng::Timer::Interval(owner, kTutorialPeriod, [target] {
    GameController* gc = GameController::Instance();
    if (!gc || gc->stateGame != StateGame::PLAYING || !target) return;
    gc->ShowTutorial(target.get());
  });
}

eng::Subscription StartTutorialHand(eng::GameObject* owner, eng::Component* target) {
  return StartTutorialHand(owner, target ? target->gameObject() : nullptr);
}

namespace {
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Leading zeros may be many ("0000057"); the magnitude is checked without them.
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

bool TypedNumberIs(const eng::InputField* field, int expected) {
  if (!field) return false;
  auto typed = ParseWholeNumber(field->text);
  return typed && *typed == expected;
}

std::optional<PlayBounds> ReadPlayBounds() {
  PlayArea* area = PlayArea::Current();
  PlayBounds b;
  if (!area || !area->LocalBounds(b)) return std::nullopt;
  return b;
}

LocalBox BoxOf(const eng::GameObject* go) {
  if (!go) return {};
  return {go->transform().localPosition().xy(), go->transform().sizeDelta()};
}

}  // namespace levelkit

void TypedNumberLevel::Describe(eng::Fields& f) {
  BaseLevel::Describe(f);
  f.Field("btOK", btOK);
  f.Field("inputField", inputField);
}

void TypedNumberLevel::Start() {
  BaseLevel::Start();
  resultAnswer = answer_;
  levelkit::OnClick(btOK.get(), [this] { CheckAnswer(); });
}

void TypedNumberLevel::CheckAnswer() {
  if (levelkit::TypedNumberIs(inputField.get(), resultAnswer))
    RightAnswer();
  else
    WrongAnswer();
}
