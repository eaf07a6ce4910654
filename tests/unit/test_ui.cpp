/*
 * Drives the UI through synthetic pointer, key and text input and checks what comes out: callback
 * order, hit results, widget state, layout positions and draw items. The fixture owns a world with
 * a camera and a default canvas; its helpers build boxes and buttons there, queue input in canvas
 * units, and step the world so the input takes effect. Recorder components append to the fixture's
 * shared log, so the order of events across several objects can be compared as one list. Hit and
 * draw list tests query the world directly, often without stepping it. The last test needs no
 * world and checks the component registry by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSettings.h"

using namespace eng;

namespace {

// Sixty steps make one second of world time, which is what the coasting checks in the scroll test
// count on.
constexpr float kDt = 1 / 60.f;
using T = EventTriggerType;

// Logs every pointer event it takes as "name:Event"; `declined` event types pass it by.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
  // Must be set before the first event arrives, since Rec dereferences it unchecked; the fixture's
  // Rec helper does so as it adds the component.
  std::vector<std::string>* log = nullptr;
  std::set<T> declined;
  // Returning false makes the event system look further up the hierarchy for a handler, so
  // declining an event is not the same as swallowing it. The panel tests depend on this.
  bool HandlesEvent(T t) const override { return !declined.count(t); }
  void Rec(const char* e) { log->push_back(gameObject()->name() + ":" + e); }
  void OnPointerEnter(PointerEventData&) override { Rec("Enter"); }
  void OnPointerExit(PointerEventData&) override { Rec("Exit"); }
  void OnPointerDown(PointerEventData&) override { Rec("Down"); }
  void OnPointerUp(PointerEventData&) override { Rec("Up"); }
  void OnPointerClick(PointerEventData&) override { Rec("Click"); }
  void OnBeginDrag(PointerEventData&) override { Rec("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Rec("Drag"); }
  void OnEndDrag(PointerEventData&) override { Rec("EndDrag"); }
  void OnDrop(PointerEventData&) override { Rec("Drop"); }
};

// With the drag events declined, a long move stays a plain press, so Enter, Exit and Up can be
// watched without a drag taking over.
const std::set<T> kNoDrag{T::BeginDrag, T::Drag, T::EndDrag};
// Leaves just Down, Up and Click to the recorder; a drag or drop that starts on such an object
// goes to an ancestor.
const std::set<T> kOnlyPress{T::PointerEnter, T::PointerExit, T::BeginDrag,
                             T::Drag,         T::EndDrag,     T::Drop};

// Members initialise in declaration order, so the world has to stay first: the camera and the
// canvas are created inside it by the initialisers that follow.
struct UiTest : ::testing::Test {
  World w;
  Camera* cam = Camera::CreateMain(w);
  GameObject* canvas = MakeCanvas("Canvas", 0);
  std::vector<std::string> log;

  GameObject* MakeCanvas(const char* name, int order) {
    GameObject* go = w.CreateObject(name);
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // The position is relative to the parent, and a null parent means the default canvas. The Image
  // is what makes the box both drawable and hittable. With the default size, a box at {0, 0} spans
  // -50 to 50 on both axes.
  GameObject* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size = {100, 100}) {
    GameObject* go = w.CreateObject(name, parent ? parent : canvas);
    go->transform().SetLocalPosition(pos);
    go->transform().SetSizeDelta(size);
    go->AddComponent<Image>();
    return go;
  }
  // Points the recorder at the shared log, so events from different objects interleave in the
  // order they were delivered.
  Recorder* Rec(GameObject* go, std::set<T> declined = {}) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->declined = std::move(declined);
    return r;
  }
  // The counter is captured as a pointer and must outlive the button's use; the tests keep it as a
  // local.
  Button* MakeButton(const char* name, Vec2 pos, int* clicks, GameObject* parent = nullptr) {
    auto* b = Box(name, parent, pos)->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Canvas units to screen pixels (the headless screen is the canvas).
  static Vec2 S(Vec2 c) { return c + Vec2{360, 640}; }
  // Input put into the feed is handled by the next Step, so a test has to step before it looks at
  // the result.
  InputFeed& feed() { return w.Get<Input>().feed(); }
  void Down(int id, Vec2 c) { feed().PointerDown(id, S(c)); }
  void Move(int id, Vec2 c) { feed().PointerMove(id, S(c)); }
  void Up(int id, Vec2 c) { feed().PointerUp(id, S(c)); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Step(kDt);
  }
  // Press and release fall in separate frames, and both have been handled by the time this
  // returns.
  void Tap(Vec2 c) {
    Down(0, c);
    Step();
    Up(0, c);
    Step();
  }
  // Casts against the hierarchy as it stands, with no Step needed after a change. An empty string
  // means nothing was hit.
  std::string Top(Vec2 c) {
    RaycastResult r = w.Get<EventSystem>().Raycast(S(c));
    return r ? r.gameObject->name() : "";
  }
};

}  // namespace

// The fingers lift in the opposite order to landing, and the first lifts 10 units from where it
// landed. That is still inside A, which reaches 50 units from its centre, so each button gets its
// own click.
TEST_F(UiTest, TwoFingersOnTwoButtonsBothClick) {
  int a = 0, b = 0;
  MakeButton("A", {-200, 0}, &a);
  MakeButton("B", {200, 0}, &b);
  Down(0, {-200, 0});
  Down(1, {200, 10});
  Step();
  Up(1, {200, 10});
  Up(0, {-190, 0});
  Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

// A cancel has to undo the press completely: no click, no pressed state, and no pointer left
// hovering over the button.
TEST_F(UiTest, CanceledTouchReleasesWithoutClicking) {
  int clicks = 0;
  Button* b = MakeButton("A", {0, 0}, &clicks);
  Down(0, {0, 0});
  Step();
  feed().PointerCancel(0);
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPressed());
  EXPECT_FALSE(w.Get<EventSystem>().IsPointerOverGameObject());
}

// The drag distance is inclusive: 9 pixels is still a click, 10 is already a drag. In the drag
// case the drop lands on A itself because the pointer is still over it, and Up comes before Drop
// and EndDrag.
TEST_F(UiTest, DragStartsAtTenPixels) {
  struct Case {
    float dx;
    bool drags;
  };
  for (Case c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
    SCOPED_TRACE(c.dx);
    log.clear();
    GameObject* a = Box("A", nullptr, {0, 0}, {300, 300});
    Rec(a, {T::PointerEnter, T::PointerExit});
    Down(0, {0, 0});
    Step();
    Move(0, {c.dx, 0});
    Step();
    Up(0, {c.dx, 0});
    Step();
    std::vector<std::string> want =
        c.drags ? std::vector<std::string>{"A:Down", "A:BeginDrag", "A:Drag",
                                           "A:Up",   "A:Drop",      "A:EndDrag"}
                : std::vector<std::string>{"A:Down", "A:Up", "A:Click"};
    EXPECT_EQ(log, want);
    // Removes this round's box so that the next case starts with an empty canvas.
    w.DestroyImmediate(a);
  }
}

TEST_F(UiTest, DragSuppressesClickEvenBackOverThePressedObject) {
  GameObject* a = Box("A", nullptr, {0, 0}, {300, 300});
  Rec(a, {T::PointerEnter, T::PointerExit});
  Down(0, {0, 0});
  Step();
  // Crossing the drag distance yields BeginDrag and the first Drag in the same frame; the move
  // back adds one more Drag. Ending at the starting point does not bring the click back.
  Move(0, {50, 0});
  Step();
  Move(0, {0, 0});
  Step();
  Up(0, {0, 0});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A:Down", "A:BeginDrag", "A:Drag", "A:Drag", "A:Up",
                                           "A:Drop", "A:EndDrag"}));
}

// The press stays with A although the pointer ends over B, so A gets the Up and B gets neither Up
// nor Click. B's Exit after the release shows that a lifted finger no longer hovers.
TEST_F(UiTest, ReleaseGoesToThePressedObjectWhenMovedOff) {
  Rec(Box("A", nullptr, {-200, 0}), kNoDrag);
  Rec(Box("B", nullptr, {200, 0}), kNoDrag);
  Down(0, {-200, 0});
  Step();
  Move(0, {200, 0});
  Step();
  Up(0, {200, 0});
  Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(UiTest, DragGoesUpToTheHandlerAndEndsThePressBelow) {
  // A button inside a draggable panel: the drag is the panel's, the button gets its release
  // when the drag starts and never clicks.
  int clicks = 0;
  GameObject* panel = Box("Panel", nullptr, {0, 0}, {600, 600});
  Rec(panel, {T::PointerDown, T::PointerUp, T::PointerClick, T::PointerEnter, T::PointerExit});
  Button* b = MakeButton("Btn", {0, 0}, &clicks, panel);
  Rec(b->gameObject(), kOnlyPress);
  Down(0, {0, 0});
  Step();
  EXPECT_TRUE(b->isPressed());
  // 40 units up is still inside the button, which reaches 50, so the missing click comes from the
  // drag and not from leaving the button. The button declines Drop as well, which is why the panel
  // receives its own drop.
  Move(0, {0, 40});
  Step();
  EXPECT_FALSE(b->isPressed());
  Up(0, {0, 40});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Btn:Down", "Panel:BeginDrag", "Btn:Up", "Panel:Drag",
                                           "Panel:Drop", "Panel:EndDrag"}));
}

// Each case builds a small scene around the canvas centre and names the object a ray through {0,
// 0} must find first. Most scenes put a plain A underneath, so an object that should let the ray
// through reveals it.
TEST_F(UiTest, HitTestFollowsDrawOrder) {
  struct Case {
    const char* what;
    std::function<void(UiTest&)> build;
    const char* top;
  };
  const std::vector<Case> cases = {
      {"later sibling wins",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         t.Box("B", nullptr, {10, 0});
       },
       "B"},
      {"child above parent",
       [](UiTest& t) {
         GameObject* p = t.Box("P", nullptr, {0, 0});
         t.Box("C", p, {0, 0}, {50, 50});
       },
       "C"},
      {"sibling order changed at run time",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         t.Box("B", nullptr, {0, 0})->transform().SetAsFirstSibling();
       },
       "A"},
      {"higher sorting order wins over hierarchy order",
       [](UiTest& t) {
         GameObject* top = t.MakeCanvas("Top", 5);
         t.Box("OnTop", top, {0, 0});
         // Puts the canvas first among the roots, so hierarchy order alone would favour "Below"
         // and the sorting order has to decide.
         top->SetSiblingIndex(0);
         t.Box("Below", nullptr, {0, 0});
       },
       "OnTop"},
      {"nested canvas overriding its sorting",
       [](UiTest& t) {
         GameObject* nested = t.Box("Nested", nullptr, {0, 0});
         auto* c = nested->AddComponent<Canvas>();
         // Without the override the later sibling would cover this box, as in the first case.
         c->overrideSorting = true;
         c->sortingOrder = 3;
         t.Box("Later", nullptr, {0, 0});
       },
       "Nested"},
      {"raycastTarget off passes through",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         t.Box("B", nullptr, {0, 0})->GetComponent<Image>()->raycastTarget = false;
       },
       "A"},
      {"group not blocking passes through",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         GameObject* g = t.Box("G", nullptr, {0, 0});
         g->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         t.Box("InG", g, {0, 0});
       },
       "A"},
      {"group alpha zero still blocks",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         t.Box("G", nullptr, {0, 0})->AddComponent<CanvasGroup>()->alpha = 0;
       },
       "G"},
      {"inactive and disabled pass through",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         t.Box("Off", nullptr, {0, 0})->SetActive(false);
         t.Box("Disabled", nullptr, {0, 0})->GetComponent<Image>()->SetEnabled(false);
       },
       "A"},
      {"mask clips hits on its children",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         GameObject* m = t.Box("M", nullptr, {300, 0}, {50, 50});
         m->AddComponent<RectMask2D>();
         m->GetComponent<Image>()->raycastTarget = false;
         // The offset cancels the mask's 300, so this box is centred on the tested point. The mask
         // spans 275 to 325 in x, which leaves the box no hittable part there.
         t.Box("Masked", m, {-300, 0});
       },
       "A"},
      {"scaled to nothing takes no hit",
       [](UiTest& t) {
         t.Box("A", nullptr, {0, 0});
         t.Box("Zero", nullptr, {0, 0})->transform().SetLocalScale(0);
       },
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::Scope scope(w);
    // Iterates over a copy because destroying a child changes the list being walked. The same goes
    // for the roots below, where extra canvases from an earlier case are removed while the default
    // canvas and the camera stay.
    for (GameObject* ch : std::vector<GameObject*>(canvas->children())) w.DestroyImmediate(ch);
    for (GameObject* r : std::vector<GameObject*>(w.roots()))
      if (r != canvas && r != cam->gameObject()) w.DestroyImmediate(r);
    c.build(*this);
    EXPECT_EQ(Top({0, 0}), c.top);
  }
}

TEST_F(UiTest, RaycastAllListsEverythingTopmostFirst) {
  Box("A", nullptr, {0, 0});
  Box("B", nullptr, {20, 0});
  Box("Far", nullptr, {300, 0});
  // At x 10 the ray meets A (-50 to 50) and B (-30 to 70) but not Far (250 to 350). B is the later
  // sibling and so comes first.
  auto hits = w.Get<EventSystem>().RaycastAll(S({10, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "B");
  EXPECT_EQ(hits[1].gameObject->name(), "A");
  // World units are a hundredth of canvas units, so 10 becomes 0.1.
  EXPECT_NEAR(hits[0].worldPosition.x, 0.1f, 1e-5f);
}

TEST_F(UiTest, NonInteractableButtonsTakeThePressButDoNotClick) {
  int below = 0, off = 0, locked = 0;
  MakeButton("Below", {0, 0}, &below);
  MakeButton("Off", {0, 0}, &off)->interactable = false;
  Tap({0, 0});
  EXPECT_EQ(off, 0);
  EXPECT_EQ(below, 0);  // the disabled button still covers the one below

  GameObject* group = Box("Group", nullptr, {0, 200});
  group->AddComponent<CanvasGroup>()->interactable = false;
  Button* inGroup = MakeButton("Locked", {0, 0}, &locked, group);
  Tap({0, 200});
  EXPECT_EQ(locked, 0);
  // The button's own flag is untouched; the false comes from the group above it. Turning the group
  // back on is therefore enough to let the next tap click.
  EXPECT_FALSE(inGroup->IsInteractable());
  Step();
  EXPECT_EQ(inGroup->gameObject()->GetComponent<Image>()->tint, inGroup->disabledColor);
  group->GetComponent<CanvasGroup>()->interactable = true;
  Tap({0, 200});
  EXPECT_EQ(locked, 1);
}

TEST_F(UiTest, ButtonTintsWhilePressed) {
  int clicks = 0;
  Button* b = MakeButton("B", {0, 0}, &clicks);
  Image* img = b->gameObject()->GetComponent<Image>();
  Down(0, {0, 0});
  Step();
  EXPECT_EQ(img->tint, b->pressedColor);
  Up(0, {0, 0});
  Step();
  EXPECT_EQ(img->tint, b->normalColor);
  EXPECT_EQ(clicks, 1);
}

// The points are chosen so that an unrotated or unscaled test would give the wrong answer. At 90
// degrees the 200 x 40 bar spans 20 units either side in x and 100 in y, so {0, 90} hits and {90,
// 0} misses.
TEST_F(UiTest, RotatedAndScaledRectanglesHitWhereTheyShow) {
  GameObject* bar = Box("Bar", nullptr, {0, 0}, {200, 40});
  bar->transform().SetLocalRotationZ(90);
  EXPECT_EQ(Top({0, 90}), "Bar");
  EXPECT_EQ(Top({90, 0}), "");
  bar->transform().SetLocalRotationZ(45);
  // {60, 60} lies about 85 units along the bar, within its half length of 100. {60, -60} lies as
  // far across it, well past the half width of 20.
  EXPECT_EQ(Top({60, 60}), "Bar");
  EXPECT_EQ(Top({60, -60}), "");
  bar->transform().SetLocalRotationZ(0);
  // Now 400 x 20: x 190 is inside the half width of 200, while y 15 is outside the half height of
  // 10.
  bar->transform().SetLocalScale(Vec3{2, 0.5f, 1});
  EXPECT_EQ(Top({190, 0}), "Bar");
  EXPECT_EQ(Top({0, 15}), "");
  // Squeezed by a turn about y: half as wide on screen.
  bar->transform().SetLocalScale(1);
  // The cosine of 60 degrees is 0.5, so the half width of 100 shows as 50, between the two points
  // tested.
  bar->transform().SetLocalEulerAngles({0, 60, 0});
  EXPECT_EQ(Top({40, 0}), "Bar");
  EXPECT_EQ(Top({60, 0}), "");
}

TEST_F(UiTest, RectUtilityConvertsScreenPoints) {
  GameObject* r = Box("R", nullptr, {100, 100}, {100, 100});
  r->transform().SetLocalRotationZ(90);
  Vec2 local;
  // The point is 40 above the centre on screen. Undoing the quarter turn maps that offset {0, 40}
  // to {40, 0} in the rectangle's own axes.
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(r->transform(), S({100, 140}), nullptr, local));
  EXPECT_NEAR(local.x, 40, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  EXPECT_TRUE(RectangleContainsScreenPoint(r->transform(), S({140, 140}), cam));
  EXPECT_FALSE(RectangleContainsScreenPoint(r->transform(), S({160, 100}), nullptr));
  // A zero scale cannot be inverted, so the conversion must report failure instead of giving a
  // point.
  r->transform().SetLocalScale(0);
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(r->transform(), S({100, 100}), nullptr, local));
}

// Moving the camera right shifts the camera canvas left on screen by 100 units, for both hits and
// drawing, while the overlay keeps its place. Its higher sorting order also puts it second in the
// draw list.
TEST_F(UiTest, CameraCanvasFollowsTheCameraOverlayStaysOnScreen) {
  GameObject* overlay = MakeCanvas("Overlay", 1);
  overlay->GetComponent<Canvas>()->renderMode = Canvas::ScreenSpaceOverlay;
  Box("O", overlay, {0, 300});
  canvas->GetComponent<Canvas>()->worldCamera = cam;
  Box("C", nullptr, {0, 0});
  cam->transform().SetPosition(Vec3{1, 0, -10});  // one world unit = 100 canvas units right
  EXPECT_EQ(Top({-100, 0}), "C");
  EXPECT_EQ(Top({0, 300}), "O");
  DrawList dl;
  BuildDrawList(w, dl);
  ASSERT_EQ(dl.items.size(), 2u);
  EXPECT_NEAR(dl.items[0].toCanvas.tx, -100, 1e-3f);
  EXPECT_NEAR(dl.items[1].toCanvas.ty, 300, 1e-3f);
  // Physics sees UI objects at fixed world places, whatever the camera does.
  EXPECT_NEAR(canvas->transform().lossyScale().x, 0.01f, 1e-7f);
}

TEST_F(UiTest, InputFieldFocusTypingAndEndEdit) {
  GameObject* go = Box("Field", nullptr, {0, 0}, {400, 80});
  auto* field = go->AddComponent<InputField>();
  GameObject* label = w.CreateObject("Text", go);
  field->textComponent = label->AddComponent<Text>();
  GameObject* ph = w.CreateObject("Placeholder", go);
  field->placeholder = ph->AddComponent<Text>();
  field->contentType = InputField::IntegerNumber;
  field->characterLimit = 3;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  std::vector<std::string> submits;
  field->onSubmit.AddListener([&](const std::string& s) { submits.push_back(s); });
  Box("Elsewhere", nullptr, {0, -400});

  // Text typed with no field focused is dropped, not kept for the field that gains focus later.
  feed().Text("9");
  Step();
  EXPECT_EQ(field->text, "");  // not focused yet
  Tap({0, 0});
  EXPECT_TRUE(field->isFocused());
  // The letter is filtered out by the integer content type, and the remaining three characters
  // just fill the limit. The whole batch counts as one change, so "-12" is reported once.
  feed().Text("-1a2");
  Step();
  EXPECT_EQ(field->text, "-12");
  feed().Text("3");  // over the limit
  Step();
  EXPECT_EQ(field->text, "-12");
  feed().KeyDown("Backspace");
  Step();
  EXPECT_EQ(field->text, "-1");
  EXPECT_EQ(label->GetComponent<Text>()->text, "-1");
  EXPECT_FALSE(ph->GetComponent<Text>()->enabled());
  feed().KeyDown("Return");
  Step();
  EXPECT_FALSE(field->isFocused());
  // The rejected "3" reported nothing, so there are just two changes: the typed batch and the
  // backspace.
  EXPECT_EQ(changes, (std::vector<std::string>{"-12", "-1"}));
  EXPECT_EQ(ends, std::vector<std::string>{"-1"});
  EXPECT_EQ(submits, std::vector<std::string>{"-1"});

  // A press elsewhere ends the edit too, but submits nothing.
  Tap({0, 0});
  EXPECT_TRUE(field->isFocused());
  Tap({0, -400});
  EXPECT_FALSE(field->isFocused());
  // Ending an edit is reported even when the text did not change during it.
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(submits.size(), 1u);

  // Read-only fields focus but take no text.
  field->readOnly = true;
  Tap({0, 0});
  feed().Text("5");
  Step();
  EXPECT_EQ(field->text, "-1");
}

TEST_F(UiTest, InputFieldShowsTextSetDirectlyAndCountsCharacters) {
  GameObject* go = Box("Field", nullptr, {0, 0});
  auto* field = go->AddComponent<InputField>();
  field->textComponent = w.CreateObject("Text", go)->AddComponent<Text>();
  field->characterLimit = 2;
  field->text = "ab";  // as a template or script writes it
  Step();
  EXPECT_EQ(field->textComponent->text, "ab");
  // The limit counts characters, not bytes: the two accented letters take four bytes in UTF-8 yet
  // fit a limit of 2. Backspace likewise removes a whole character, never half of one.
  field->SetText("ñüx");
  EXPECT_EQ(field->text, "ñü");
  Tap({0, 0});
  feed().KeyDown("Backspace");
  Step();
  EXPECT_EQ(field->text, "ñ");
}

TEST_F(UiTest, GridLayoutFourColumns) {
  GameObject* grid = w.CreateObject("Grid", canvas);
  grid->transform().SetSizeDelta({720, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {150, 150};
  g->spacing = {20, 20};
  g->paddingLeft = 10;
  g->paddingTop = 10;
  g->constraint = GridLayoutGroup::FixedColumnCount;
  g->constraintCount = 4;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(w.CreateObject("Cell" + std::to_string(i), grid));
  cells[1]->SetActive(false);  // skipped: the next one takes its place
  g->LayoutNow();
  auto pos = [&](int i) { return cells[static_cast<size_t>(i)]->transform().anchoredPosition(); };
  // The grid's left edge is -360, so padding 10 plus half a cell gives -275; from the top, 200 -
  // 10 - 75 = 115. Columns and rows are 170 apart (cell 150 plus spacing 20), so the fourth column
  // is at 235 and the second row at -55.
  EXPECT_EQ(pos(0), (Vec2{-275, 115}));
  EXPECT_EQ(pos(2), (Vec2{-105, 115}));
  EXPECT_EQ(pos(4), (Vec2{235, 115}));
  EXPECT_EQ(pos(5), (Vec2{-275, -55}));
  EXPECT_EQ(cells[0]->transform().sizeDelta(), (Vec2{150, 150}));
  // An inactive cell is left alone, so its size stays at the default instead of becoming the cell
  // size.
  EXPECT_EQ(cells[1]->transform().sizeDelta(), (Vec2{100, 100}));

  g->startCorner = GridLayoutGroup::LowerRight;
  g->childAlignment = 4;  // middle centre: the 4 x 2 grid of 660 x 320 sits in the middle
  g->paddingLeft = g->paddingTop = 0;
  Step();  // laid out before drawing
  // Filling starts at the lower right: 330 - 75 = 255 and -160 + 75 = -85. The fifth active cell
  // wraps to the next row, which from this corner lies 170 higher, at 85.
  EXPECT_EQ(pos(0), (Vec2{255, -85}));
  EXPECT_EQ(pos(5), (Vec2{255, 85}));
}

// Content 1000 tall in a 400 tall view leaves 600 of travel, so its y runs from -300 (top edge
// held, normalized 1) to 300 (bottom edge held, normalized 0).
TEST_F(UiTest, ScrollRectClampsDragsAndCoasts) {
  GameObject* view = Box("View", nullptr, {0, 0}, {400, 400});
  view->AddComponent<RectMask2D>();
  GameObject* content = w.CreateObject("Content", view);
  content->transform().SetSizeDelta({400, 1000});
  content->transform().SetLocalPosition(Vec2{0, -300});  // top edge at the view's top
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = content;
  sr->horizontal = false;
  sr->movementType = ScrollRect::Clamped;
  int clicks = 0;
  MakeButton("Item", {0, 400}, &clicks, content);  // shows at y 100
  auto y = [&] { return content->transform().localPosition().y; };
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f);

  // Drag up over the button: the content follows from where the drag began, the button does
  // not click.
  Down(0, {0, 100});
  Step();
  // This move only begins the drag. The content is measured from here, so the next move of 100
  // shifts it from -300 to -200, not by the 120 since the press.
  Move(0, {0, 120});
  Step();
  EXPECT_NEAR(y(), -300, 1e-3f);
  Move(0, {0, 220});
  Step();
  EXPECT_NEAR(y(), -200, 1e-3f);
  // Far past the end: held at the bottom edge.
  Move(0, {0, 1500});
  Step();
  EXPECT_NEAR(y(), 300, 1e-3f);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-4f);
  Up(0, {0, 1500});
  Step();
  EXPECT_EQ(clicks, 0);

  // Other way: the top edge holds.
  Down(0, {0, 0});
  Step();
  Move(0, {0, -20});
  Step();
  Move(0, {0, -2000});
  Step();
  EXPECT_NEAR(y(), -300, 1e-3f);
  Up(0, {0, -2000});
  Step();

  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 0, 1e-3f);

  // A flick keeps the content moving after release until it meets the edge.
  Down(0, {0, 0});
  Step();
  // The first of the three moves begins the drag, so just the last two carry the content: 0 to
  // -200.
  for (int i = 1; i <= 3; ++i) {
    Move(0, {0, -100.f * static_cast<float>(i)});
    Step();
  }
  EXPECT_NEAR(y(), -200, 1e-3f);
  Up(0, {0, -300});
  Step();
  float atRelease = y();
  EXPECT_LT(atRelease, -200);
  // One second is enough to reach the edge, where the velocity must drop to exactly zero instead
  // of pushing on against the clamp.
  Step(60);
  EXPECT_NEAR(y(), -300, 1e-3f);
  EXPECT_EQ(sr->velocity(), Vec2{});

  // A gentle one slows to a stop on its own.
  sr->SetVerticalNormalizedPosition(0.5f);
  Down(0, {0, 0});
  Step();
  for (int i = 1; i <= 3; ++i) {
    Move(0, {0, -20.f * static_cast<float>(i)});
    Step();
  }
  Up(0, {0, -60});
  // Ten seconds of slowing down. The content had moved 40 by the release, so it must end past -40
  // yet short of the edge, which shows that it stopped by itself.
  Step(600);
  EXPECT_EQ(sr->velocity(), Vec2{});
  EXPECT_LT(y(), -40);
  EXPECT_GT(y(), -300);
}

TEST_F(UiTest, ScrollbarPlacesItsHandleAndFollowsDrags) {
  GameObject* bar = Box("Bar", nullptr, {0, 0}, {400, 40});
  auto* sb = bar->AddComponent<Scrollbar>();
  GameObject* handle = Box("Handle", bar, {0, 0}, {100, 40});
  sb->handleRect = handle;
  sb->size = 0.25f;
  std::vector<float> values;
  sb->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // With size 0.25 the handle takes 100 of the 400 wide bar, leaving 300 of travel: value 1 puts
  // its centre at 150 and value 0 at -150.
  sb->SetValue(1);
  EXPECT_EQ(handle->transform().localPosition().x, 150);
  EXPECT_EQ(handle->transform().sizeDelta().x, 100);
  // Grab the handle at its centre and drag it to the left end.
  Down(0, {150, 0});
  Step();
  // Goes past the bar's left end at -200, so the value has to be clamped to 0.
  Move(0, {-300, 0});
  Step();
  Up(0, {-300, 0});
  Step();
  EXPECT_EQ(sb->value, 0);
  EXPECT_EQ(handle->transform().localPosition().x, -150);
  EXPECT_EQ(values.front(), 1);
  EXPECT_EQ(values.back(), 0);
}

TEST_F(UiTest, ToggleFlipsAndGroupKeepsOneOn) {
  GameObject* groupGo = w.CreateObject("Group", canvas);
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  std::vector<std::string> changes;
  for (int i = 0; i < 2; ++i) {
    GameObject* go = Box(i ? "T1" : "T0", groupGo, {i * 200.f, 0});
    auto* t = go->AddComponent<Toggle>();
    t->graphic = Box("Check", go, {0, 0}, {20, 20})->GetComponent<Image>();
    // The check mark sits in the middle of the toggle, where the taps land; it is kept out of hit
    // testing so that the toggle itself is hit.
    t->graphic->raycastTarget = false;
    t->isOn = i == 0;
    t->group = group;
    t->onValueChanged.AddListener(
        [&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); });
    ts.push_back(t);
  }
  Step();
  Tap({200, 0});
  EXPECT_TRUE(ts[1]->isOn);
  EXPECT_FALSE(ts[0]->isOn);
  EXPECT_FALSE(ts[0]->graphic->enabled());
  Tap({200, 0});  // the last one on stays on
  EXPECT_TRUE(ts[1]->isOn);
  // The old toggle reports off before the new one reports on, and the second tap reported nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"0off", "1on"}));
  group->allowSwitchOff = true;
  Tap({200, 0});
  EXPECT_FALSE(ts[1]->isOn);
}

TEST_F(UiTest, EventTriggerTakesOnlyTheEventsItHasEntriesFor) {
  GameObject* panel = Box("Panel", nullptr, {0, 0}, {600, 600});
  Rec(panel, {T::PointerEnter, T::PointerExit});
  GameObject* item = Box("Item", panel, {0, 0});
  auto* trig = item->AddComponent<EventTrigger>();
  std::vector<std::string> fired;
  int pointer = -1;
  // One entry is enough to claim the press, since the release follows whoever took it. The panel's
  // recorder therefore sees no Down, Up or Click. The current event data can be read inside the
  // callback, which is how the pointer id is checked.
  trig->AddListener(T::PointerUp, [&] {
    fired.push_back("up");
    pointer = w.Get<EventSystem>().currentPointerEventData()->pointerId;
  });
  Down(3, {0, 0});
  Step();
  Up(3, {0, 0});
  Step();
  EXPECT_EQ(fired, std::vector<std::string>{"up"});  // the press was its, for the release
  EXPECT_EQ(pointer, 3);
  EXPECT_TRUE(log.empty());

  // No drag entry: the panel above drags.
  Down(0, {0, 0});
  Step();
  Move(0, {0, 50});
  Step();
  Up(0, {0, 50});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:BeginDrag", "Panel:Drag", "Panel:Drop",
                                           "Panel:EndDrag"}));
  EXPECT_EQ(fired.size(), 2u);  // released when the drag moved to the panel

  trig->SetEnabled(false);  // switched off: the panel takes the press
  log.clear();
  Tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:Down", "Panel:Up", "Panel:Click"}));
}

// Draws back to front: G, its descendant C, the label and the masked child from the default
// canvas, then F from the canvas with sorting order 2. The inactive box, the fully transparent one
// and the mask's own graphic produce no items.
TEST_F(UiTest, DrawListOrderAlphaAndClips) {
  w.Get<UiSettings>().language = "Japanese";
  GameObject* front = MakeCanvas("Front", 2);
  Box("F", front, {0, 0})->GetComponent<Image>()->sprite = "emoji:🐸";
  GameObject* group = Box("G", nullptr, {100, 50});
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = w.CreateObject("Inner", group);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* child = Box("C", inner, {10, 0}, {40, 20});
  child->transform().SetLocalScale(2);
  child->GetComponent<Image>()->color = Color{1, 0, 0, 0.8f};
  auto* label = w.CreateObject("Label", canvas)->AddComponent<Text>();
  label->text = "<color=#ff0000>hi</color>";
  Box("Hidden", nullptr, {0, 0})->SetActive(false);
  Box("Clear", nullptr, {0, 0})->GetComponent<Image>()->color.a = 0;
  GameObject* mask = Box("Mask", nullptr, {-200, 0}, {100, 100});
  mask->AddComponent<Mask>()->showMaskGraphic = false;
  Box("InMask", mask, {40, 0});

  DrawList dl;
  BuildDrawList(w, dl);
  ASSERT_EQ(dl.items.size(), 5u);
  EXPECT_EQ(dl.items[4].sprite.sprite, "emoji:🐸");  // the higher canvas last
  const DrawItem& g = dl.items[0];
  EXPECT_FLOAT_EQ(g.color.a, 0.5f);
  const DrawItem& c = dl.items[1];
  // Group alphas multiply down the hierarchy, through Inner which draws nothing itself: 0.8 x 0.5
  // x 0.5 = 0.2.
  EXPECT_FLOAT_EQ(c.color.a, 0.8f * 0.25f);
  EXPECT_EQ(c.color.r, 1);
  EXPECT_EQ(c.size, (Vec2{40, 20}));
  // The scale lives in the transform while the item's size stays 40 x 20. The origin maps to 100 +
  // 10 = 110, and a local 10 at scale 2 lands at 130.
  Vec2 o = c.toCanvas.Apply({0, 0}), e = c.toCanvas.Apply({10, 0});
  EXPECT_NEAR(o.x, 110, 1e-3f);
  EXPECT_NEAR(o.y, 50, 1e-3f);
  EXPECT_NEAR(e.x, 130, 1e-3f);
  const DrawItem& t = dl.items[2];
  EXPECT_EQ(t.kind, DrawItem::Kind::Text);
  EXPECT_EQ(t.text.text, "<color=#ff0000>hi</color>");
  EXPECT_EQ(t.text.language, "Japanese");
  const DrawItem& m = dl.items[3];  // the mask's own graphic is hidden, its child clipped
  EXPECT_TRUE(m.clip);
  // The rectangle is corner plus size in canvas units: a 100 wide mask centred at -200 starts at
  // -250.
  EXPECT_EQ(m.clipRect, (Rect{-250, -50, 100, 100}));
  EXPECT_FALSE(dl.items[0].clip);
  EXPECT_EQ(dl.clear, cam->backgroundColor);
}

TEST_F(UiTest, FilledImagesCarryTheirFill) {
  auto* img = Box("Fill", nullptr, {0, 0})->GetComponent<Image>();
  img->type = Image::Filled;
  img->fillMethod = Image::Vertical;
  img->fillOrigin = 1;
  img->fillAmount = 0.25f;
  auto* simple = Box("Simple", nullptr, {0, 0})->GetComponent<Image>();
  simple->fillAmount = 0.5f;  // ignored unless filled
  simple->sprite = "shape:round";
  simple->SetNativeSize();
  DrawList dl;
  BuildDrawList(w, dl);
  ASSERT_EQ(dl.items.size(), 2u);
  EXPECT_EQ(dl.items[0].sprite.fill, FillMethod::Vertical);
  EXPECT_EQ(dl.items[0].sprite.fillAmount, 0.25f);
  EXPECT_EQ(dl.items[0].sprite.fillOrigin, 1);
  EXPECT_EQ(dl.items[1].sprite.fill, FillMethod::None);
  Vec2 native = simple->transform().sizeDelta();
  EXPECT_GT(native.x, 0);
  EXPECT_GT(native.y, 0);
}

// Field and event names are looked up as strings, so renaming one breaks whatever refers to it by
// name. Each list is a minimum: extra fields do not fail the test, and a type with empty lists is
// still checked for its registration and type name.
TEST(UiRegistry, ComponentsExposeTheirFieldsAndEventsByName) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> events;
  };
  const Case cases[] = {
      {"Image",
       {"sprite", "color", "fillAmount", "fillMethod", "fillOrigin", "fillClockwise",
        "raycastTarget", "preserveAspect", "type"},
       {}},
      {"Text",
       {"text", "fontSize", "color", "alignment", "bestFit", "resizeTextMinSize",
        "resizeTextMaxSize", "richText", "lineSpacing"},
       {}},
      {"Button", {"interactable"}, {"onClick"}},
      {"InputField",
       {"text", "readOnly", "characterLimit", "contentType", "textComponent", "placeholder"},
       {"onValueChanged", "onEndEdit", "onSubmit"}},
      {"Toggle", {"isOn", "graphic"}, {"onValueChanged"}},
      {"Scrollbar", {"value", "size", "direction", "handleRect"}, {"onValueChanged"}},
      {"ScrollRect", {"content", "vertical", "horizontal", "movementType"}, {}},
      {"Canvas", {"sortingOrder", "overrideSorting"}, {}},
      {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}, {}},
      {"GridLayoutGroup",
       {"cellSize", "spacing", "constraint", "constraintCount", "startCorner"},
       {}},
      {"EventTrigger", {}, {"PointerDown", "PointerUp", "BeginDrag", "Drag", "EndDrag", "Drop"}},
      {"Mask", {"showMaskGraphic"}, {}},
      {"RectMask2D", {}, {}},
      {"Camera", {"orthographicSize"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto factory = ComponentRegistry::Find(c.type);
    // Stops the test here, since the next line would call an empty factory.
    ASSERT_NE(factory, nullptr);
    auto comp = factory();
    EXPECT_STREQ(comp->TypeName(), c.type);
    Fields f;
    comp->Describe(f);
    for (const char* name : c.fields) EXPECT_NE(f.FindField(name), nullptr) << name;
    for (const char* name : c.events) EXPECT_NE(f.FindEvent(name), nullptr) << name;
  }
}
