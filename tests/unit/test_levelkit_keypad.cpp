// Keypad: digit keys tapped by the player (buttons bound by index, or template controls routed
// to the level's key method) type into a display or into slots.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/ui/EventTrigger.h"
#include "levels/LevelKit.h"
#include "levels/kit/Keypad.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

struct KeypadTest : qvtest::MainKitScene {
  // Indexed by digit: the key at position 7 types 7, and Type relies on that order.
  std::vector<eng::Ref<eng::Button>> keys;
  eng::Text* display = nullptr;

  void Layout() {
    NewRoot();
    keys.clear();
    // The keys sit 60 apart and are 50 wide, from x -270 to 270, so they do not overlap and a tap
    // reaches just one.
    for (int d = 0; d < 10; ++d)
      keys.emplace_back(
          Box(("numbersBtn_" + std::to_string(d)).c_str(), {-270.0f + 60 * d, -100}, {50, 80})
              ->AddComponent<eng::Button>());
    display = TextAt("inputTxt", {0, 150});
    Frames(1);
  }
  void Type(const std::string& digits) {
    // Takes digits only, since each character is turned straight into an index.
    for (char c : digits) Tap(keys[c - '0'].get());
  }
};

TEST_F(KeypadTest, KeysTypeDigitsAndOkReadsThemAsANumber) {
  struct Case {
    int maxDigits;
    const char* typed;
    const char* shown;
    std::optional<int> value;
  };
  // The display keeps the text as typed while the value is parsed from it, so 007 shows its zeros
  // and reads as 7. A limit of 0 means no limit: all eleven digits are shown, but the number
  // exceeds 2147483647 and gives no value, just as an empty display does.
  const Case cases[] = {
      {9, "24", "24", 24},
      {9, "", "", std::nullopt},
      {9, "007", "007", 7},
      {3, "12345", "123", 123},                         // full: later keys are ignored
      {0, "99999999999", "99999999999", std::nullopt},  // past 32 bits is no number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed ") + c.typed);
    Layout();
    levelkit::Keypad pad;
    pad.Attach(display, c.maxDigits);
    pad.BindKeys(keys);
    Type(c.typed);
    EXPECT_EQ(display->text, c.shown);
    EXPECT_EQ(pad.Value(), c.value);
    // An empty optional never equals 24, so no input and an overflow both count as not matching.
    EXPECT_EQ(pad.Is(24), c.value == 24);
  }
}

TEST_F(KeypadTest, DeleteClearAndLock) {
  Layout();
  levelkit::Keypad pad;
  pad.Attach(display);
  pad.BindKeys(keys);
  Type("678");
  pad.Delete();
  EXPECT_EQ(display->text, "67");
  // The lock stops typing and Delete but not Clear, so the display still reads 67 after both and
  // is empty only after Clear.
  pad.SetLocked(true);  // the level has ended
  Type("1");
  pad.Delete();
  EXPECT_EQ(display->text, "67");
  pad.Clear();  // a wrong answer still empties it
  EXPECT_EQ(display->text, "");
  pad.SetLocked(false);
  pad.Delete();  // nothing to delete
  // Typing works again, which shows that the lock is off and that Delete on an empty display did
  // no harm.
  Type("5");
  EXPECT_EQ(pad.digits(), "5");
}

// Template controls named as their routes are (OnclickNumber_7) call the level's methods.
class KitKeypadLevel : public eng::Component {
  QV_COMPONENT(KitKeypadLevel)
 public:
  levelkit::Keypad pad;
  // Registers the digit method and the clear method under the names the routes look up.
  void Describe(eng::Fields& f) override { pad.DescribeKeys(f, "OnclickNumber", "ClearNumber"); }
};

TEST_F(KeypadTest, RoutedKeysReachTheLevelsMethods) {
  Layout();
  auto* level = root_level_->AddComponent<KitKeypadLevel>();
  level->pad.Attach(display);
  eng::Fields f;
  level->Describe(f);
  auto route = [&](const char* name, eng::Vec2 at, int digit) {
    eng::GameObject* key = Box(name, at);
    // A negative digit stands for the clear key, which goes to the other method.
    const eng::MethodDesc* m = f.FindMethod(digit < 0 ? "ClearNumber" : "OnclickNumber");
    EXPECT_NE(m, nullptr);
    key->AddComponent<eng::EventTrigger>()->AddListener(eng::EventTriggerType::PointerClick,
                                                        [m, digit] {
                                                          eng::EventArg a;
                                                          a.kind = eng::EventArg::Kind::Int;
                                                          a.i = digit;
                                                          m->call(a);
                                                        });
    return key;
  };
  eng::GameObject* seven = route("OnclickNumber_7", {-100, 250}, 7);
  // The argument 10 is ignored as a whole, not typed as 1 and 0, so the display ends as 77.
  eng::GameObject* ten = route("OnclickNumber_10", {0, 250}, 10);  // no such digit
  eng::GameObject* clear = route("ClearNumber", {100, 250}, -1);
  Frames(1);
  Tap(seven);
  Tap(ten);
  Tap(seven);
  EXPECT_EQ(display->text, "77");
  Tap(clear);
  EXPECT_EQ(display->text, "");
}

TEST_F(KeypadTest, SlotsFillInOrderAndReadOnlyWhenFull) {
  struct Case {
    const char* typed;
    bool right;
  };
  // Is needs every slot filled and the digits in order: 122 is too short and 2124 is out of order.
  // In 12249 the fifth key finds no free slot and changes nothing, so the answer still holds.
  for (Case c : {Case{"1224", true}, Case{"122", false}, Case{"12249", true},  // past the end
                 Case{"2124", false}, Case{"", false}}) {
    SCOPED_TRACE(std::string("typed ") + c.typed);
    Layout();
    std::vector<eng::Ref<eng::Text>> slots;
    for (int i = 0; i < 4; ++i)
      slots.emplace_back(
          TextAt(("theTexts_" + std::to_string(i)).c_str(), {-150.0f + 100 * i, 300}));
    levelkit::SlotKeypad pad;
    pad.Attach(slots);
    // The index is captured by value so that each key keeps its own digit, and the pad by
    // reference, so it must outlive the taps. The next Layout replaces these buttons before
    // another pad is bound.
    for (size_t i = 0; i < 10; ++i)
      levelkit::OnClick(keys[i].get(), [&pad, i] { pad.Press(static_cast<int>(i)); });
    Type(c.typed);
    EXPECT_EQ(pad.Is("1224"), c.right);
    const std::string typed = c.typed;
    // Slot i shows the i-th typed digit, and slots not reached stay empty.
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(slots[i]->text, i < typed.size() ? typed.substr(i, 1) : "");
  }
  std::vector<eng::Ref<eng::Text>> none;
  levelkit::SlotKeypad empty;
  empty.Attach(none);
  empty.Press(1);  // no slot: ignored, no crash
  // With no slots there is nothing left to fill, so the pad counts as full from the start.
  EXPECT_TRUE(empty.full());
}

}  // namespace
