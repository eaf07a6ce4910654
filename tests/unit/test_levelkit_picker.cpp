// Number picker: up, down and clear buttons tapped by the player step the shown number.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "levels/kit/NumberPicker.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

// Supplies the three buttons and the text a picker works on; each test attaches its own picker to
// them.
struct PickerTest : qvtest::MainKitScene {
  eng::Button* up = nullptr;
  eng::Button* down = nullptr;
  eng::Button* clear = nullptr;
  eng::Text* shown = nullptr;

  void Layout() {
    NewRoot();
    up = ButtonAt("btNext", {150, 0});
    down = ButtonAt("btPre", {-150, 0});
    clear = ButtonAt("clearBtn", {0, -150});
    shown = TextAt("txtNumber", {0, 150});
    Frames(1);
  }
  // "+" up, "-" down, "c" clear.
  void Taps(const std::string& keys) {
    // Any character other than "+" and "-" presses clear.
    for (char k : keys) Tap(k == '+' ? up : k == '-' ? down : clear);
  }
};

TEST_F(PickerTest, TapsStepTheShownNumberWithinItsFloor) {
  struct Case {
    std::optional<int> floor;
    int start;
    const char* taps;
    int value;
    const char* text;
  };
  // Steps below the floor are dropped, not saved up: "---+" from 0 stays at 0 three times and then
  // reaches 1. From 5 with floor 3, four downs go 4, 3, 3, 3.
  const Case cases[] = {
      {0, 0, "", 0, "0"},
      {0, 0, "-", 0, "0"},  // not below 0
      {0, 0, "++-+", 2, "2"},
      {0, 0, "---+", 1, "1"},
      {0, 0, "+++c", 0, "0"},
      {std::nullopt, 0, "--", -2, "-2"},  // unbounded: a minus sign
      {std::nullopt, 0, "--c+", 1, "1"},
      {3, 5, "----", 3, "3"},
      {3, 1, "", 3, "3"},  // a start below the floor is raised to it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("taps \"") + c.taps + "\"");
    // New buttons for each case, so no listener of an earlier picker is still attached to them.
    Layout();
    levelkit::NumberPicker picker;
    picker.Attach(shown, c.floor, c.start);
    picker.BindButtons(up, down, clear);
    Taps(c.taps);
    EXPECT_EQ(picker.value(), c.value);
    EXPECT_EQ(shown->text, c.text);
    // Parses the shown text back, so the display must agree with the stored value, minus sign
    // included.
    EXPECT_EQ(picker.ReadDisplay(), c.value);
  }
}

TEST_F(PickerTest, ReplacingDropsTheConfiguredListenersOnly) {
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "add");
    Layout();
    int configured = 0;
    // Stands for a listener that was on the button before the picker was bound.
    up->onClick.AddListener([&] { ++configured; });
    levelkit::NumberPicker picker;
    picker.Attach(shown);
    // The clear button is optional. With replace on, the earlier listener is dropped and counts 0;
    // otherwise it runs beside the picker's own and counts both taps.
    picker.BindButtons(up, down, nullptr, replace);
    Taps("++");
    EXPECT_EQ(picker.value(), 2);
    EXPECT_EQ(configured, replace ? 0 : 2);
  }
}

TEST_F(PickerTest, DisplayEditedByHandReadsAsNoneWhenNotANumber) {
  Layout();
  levelkit::NumberPicker picker;
  // No floor, so the step down from 0 below can reach -1.
  picker.Attach(shown, std::nullopt);
  shown->SetText("");
  EXPECT_EQ(picker.ReadDisplay(), std::nullopt);
  picker.Step(-1);  // the number, not the text, is stepped
  EXPECT_EQ(shown->text, "-1");
  levelkit::NumberPicker detached;
  EXPECT_EQ(detached.ReadDisplay(), std::nullopt);
  detached.Step(1);  // no display: still counts
  EXPECT_EQ(detached.value(), 1);
}

}  // namespace
