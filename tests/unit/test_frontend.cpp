// The off-screen shot path and the desktop session: what the window feeds the game and draws.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "FrontendSupport.h"
#include "TestSupport.h"
#include "app/DesktopGame.h"
#include "app/desktop/DesktopControls.h"
#include "app/shot/Screenshot.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"

using eng::Vec2;

namespace {

// With the end excluded, x1 - x0 and y1 - y0 are the width and height, and CountIn can loop up to
// them directly.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
};

// Where an object's rectangle lands in a w x h picture, from its transform and its canvas.
PixelBox BoxOf(eng::GameObject* go, int w, int h) {
  const eng::Transform& t = go->transform();
  // Goes from the object's space to the world and from there to its canvas; the next line adds the
  // step from canvas units to pixels. Affine products apply the right-hand factor first, so the
  // order of the factors matters.
  eng::Affine toCanvas = eng::FindCanvas(go)->canvasToWorld().Inverse() * t.localToWorld();
  eng::Affine toPx = eng::Letterbox::For(w, h).CanvasToPixels() * toCanvas;
  // The corners are taken as plus and minus half the size, so the object's local origin is treated
  // as the middle of its rectangle.
  Vec2 half = t.sizeDelta() * 0.5f;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  // Takes the extremes over the four corners, since a turned object or a flipped y axis changes
  // which corner is lowest or leftmost.
  for (Vec2 c : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                 Vec2{-half.x, half.y}}) {
    Vec2 p = toPx.Apply(c);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // Rounds inwards, so pixels that the rectangle covers partly are left out: an edge pair of 10.2
  // and 20.7 gives 11 to 20, that is pixels 11 to 19.
  return {int(std::ceil(x0)), int(std::ceil(y0)), int(std::floor(x1)), int(std::floor(y1))};
}

// Counts the pixels in the box for which pred holds. The box is clipped to the surface, so one
// that reaches outside is fine and an empty one gives 0. The result of pred is added up, so it
// must be a bool.
template <class Pred>
int CountIn(SDL_Surface* s, PixelBox b, Pred pred) {
  int n = 0;
  for (int y = std::max(0, b.y0); y < std::min(s->h, b.y1); ++y)
    for (int x = std::max(0, b.x0); x < std::min(s->w, b.x1); ++x) n += pred(eng::PixelAt(s, x, y));
  return n;
}

bool Inked(SDL_Color c) { return std::max({c.r, c.g, c.b}) < 150; }  // body text on cream
// Measures the gap between the strongest and weakest channel, which is 0 for black, white and
// grey, so plain text and bars do not count.
bool Colourful(SDL_Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80; }

}  // namespace

// The command draws every language's sentence where its object is, and the emoji in colour;
// a picture that is not 9:16 is letterboxed the same way the boxes are computed.
TEST(Shot, SampleShowsEveryLanguageAndColouredEmoji) {
  qvtest::ScratchDir dir;
  // 720x1280 is exactly 9:16. At 900x1200 the height limits the scale to 0.9375, the canvas is 675
  // pixels wide and a bar of about 112 pixels is left on both sides.
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{900, 1200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::string png = dir.File("sample.png"), out;
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    ASSERT_EQ(qvtest::RunQuorvel("shot Samples/Sample --out '" + png + "' --size " + size, &out), 0)
        << out;
    eng::SurfacePtr pic = qvtest::LoadPicture(png);
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->w, w);
    ASSERT_EQ(pic->h, h);

    std::string error;
    // Builds the same scene in this process, at the same size and in the same language as the
    // command's picture, because the boxes need live objects that a PNG cannot give.
    app::ShotScene scene = app::BuildShotScene("Samples/Sample", {"English", w, h}, &error);
    ASSERT_TRUE(scene.world) << error;
    for (auto language : eng::kLanguageNames) {
      std::string name = "Text_" + std::string(language);
      eng::GameObject* go = scene.world->Find("Sample/" + name);
      ASSERT_TRUE(go) << name;
      PixelBox b = BoxOf(go, w, h);
      // The ink limits are shares of this area, 1 to 50 percent, so they hold at both picture
      // sizes and for scripts of different density.
      int area = (b.x1 - b.x0) * (b.y1 - b.y0);
      int ink = CountIn(pic.get(), b, Inked);
      EXPECT_GT(ink, area / 100) << name << " looks empty";
      EXPECT_LT(ink, area / 2) << name << " is a solid block, not text";
    }
    for (int i = 0; i < 10; ++i) {
      eng::GameObject* go = scene.world->Find("Sample/Emoji_" + std::to_string(i));
      ASSERT_TRUE(go);
      PixelBox b = BoxOf(go, w, h);
      // At least a tenth of the box must be strongly coloured, which an emoji drawn in one grey
      // tone or a missing glyph box would not reach.
      EXPECT_GT(CountIn(pic.get(), b, Colourful), (b.x1 - b.x0) * (b.y1 - b.y0) / 10)
          << "Emoji_" << i;
    }
    // Compares the shape in whole numbers: 900 * 16 is 14400 and 1200 * 9 is 10800, so the second
    // picture has bars. The strip of 10 columns checked below lies well inside the left one.
    if (w * 16 != h * 9) {  // bars beside the canvas stay black
      EXPECT_EQ(CountIn(pic.get(), {0, 0, 10, h}, [](SDL_Color c) { return c.r + c.g + c.b > 0; }),
                0);
    }
  }
}

TEST(Shot, EveryShapeOfTheSampleIsDrawnInItsColour) {
  std::string error;
  app::ShotScene scene = app::BuildShotScene("Samples/Sample", {}, &error);
  ASSERT_TRUE(scene.world) << error;
  qvtest::ScratchDir dir;
  // Takes the picture through the function and not the command, with the scene's default options.
  ASSERT_TRUE(app::Screenshot(*scene.world, dir.File("s.png"), 720, 1280, &error)) << error;
  eng::SurfacePtr pic = qvtest::LoadPicture(dir.File("s.png"));
  ASSERT_TRUE(pic);
  for (const char* shape : {"Rect", "Round", "Circle", "Ring", "Line"}) {
    eng::GameObject* go = scene.world->Find(std::string("Sample/Shape_") + shape);
    ASSERT_TRUE(go) << shape;
    // A fixed count and not a share of the box, since a ring or a line fills little of its
    // rectangle.
    EXPECT_GT(CountIn(pic.get(), BoxOf(go, 720, 1280), Colourful), 300) << shape;
  }
}

TEST(Shot, LanguageReachesTheWorld) {
  std::string error;
  // The template is named with its .json ending here and without it elsewhere; both forms have to
  // work.
  app::ShotScene scene = app::BuildShotScene("Samples/Sample.json", {"Thai", 720, 1280}, &error);
  ASSERT_TRUE(scene.world) << error;
  // Makes the scene's world the current one while its services are read.
  eng::World::Scope scope(*scene.world);
  EXPECT_EQ(scene.world->Get<eng::Localization>().language(), "Thai");
  EXPECT_EQ(scene.root->name(), "Sample");
}

// Exit status 2 is for a command line that is malformed, such as a bad size or a missing --out.
// Status 1 is for well-formed arguments that name something unusable, such as an unknown template
// or language.
TEST(Shot, BadArgumentsAreNamed) {
  qvtest::ScratchDir dir;
  std::string outside = dir.File("Stray.json");
  // The file really exists, so the row that names it must fail because of where it lies and not
  // because nothing was found.
  FILE* f = std::fopen(outside.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("{\"name\": \"Stray\"}", f);
  std::fclose(f);
  std::string png = " --out '" + dir.File("x.png") + "'";
  struct Case {
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"Samples/NoSuchThing" + png, 1, "unknown template 'Samples/NoSuchThing'"},
      {"../CMakeLists" + png, 1, "bad template path"},
      {"'" + outside + "'" + png, 1, "is not inside the resources folder"},
      {"Samples/Sample" + png + " --size 720by1280", 2, "bad size '720by1280'"},
      {"Samples/Sample" + png + " --size 0x100", 2, "each side must be 1..8192"},
      {"Samples/Sample" + png + " --size 720x", 2, "whole numbers"},
      {"Samples/Sample" + png + " --language Elvish", 1, "unknown language 'Elvish'"},
      {"Samples/Sample", 2, "no --out FILE.png given"},
      {"Samples/Sample --out picture.jpg", 2, "name it .png"},
      {"Samples/Sample" + png + " --colour red", 2, "unknown option '--colour'"},
      {"Samples/Sample" + png + " --size", 2, "--size needs WIDTHxHEIGHT"},
      {"Samples/Sample" + png + " --overlay menu", 2, "expected ad-video, ad-app-open or help"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(qvtest::RunQuorvel("shot " + c.args, &out), c.status) << c.args << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
  }
  // None of the refused commands may leave a picture behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

// `shot --overlay` lays the desktop's cards over the picture: the ad card's backdrop covers all
// of it, the help card its middle but not its corners.
TEST(Shot, OverlaysLayTheAdCardOrTheHelpOverThePicture) {
  qvtest::ScratchDir dir;
  std::string error;
  app::ShotScene scene = app::BuildShotScene("Samples/Sample", {"German", 180, 320}, &error);
  ASSERT_TRUE(scene.world) << error;
  const SDL_Color backdrop{15, 18, 28, 255}, card{30, 34, 48, 255};
  auto near = [](SDL_Color a, SDL_Color b) {
    // Adds up the channel differences and allows a small total, so slight blending does not fail
    // the match. Alpha is not compared.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12;
  };
  struct Case {
    app::ShotOverlay overlay;
    // The corner is near the bottom left of the picture; middle is a point at half its height,
    // close to the left edge.
    std::optional<SDL_Color> corner, middle;  // none: anything but the card colours
  } cases[] = {{app::ShotOverlay::None, {}, {}},
               {app::ShotOverlay::AdVideo, backdrop, backdrop},
               {app::ShotOverlay::Help, {}, card},
               {app::ShotOverlay::AdAppOpen, backdrop, backdrop}};
  // The cases share one world, and their order matters: the help case follows an ad card, so its
  // corner check would also catch a backdrop left over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.overlay));
    const std::string png = dir.File("overlay.png");
    ASSERT_TRUE(app::ScreenshotWith(*scene.world, c.overlay, png, 180, 320, &error)) << error;
    eng::SurfacePtr pic = qvtest::LoadPicture(png);
    ASSERT_TRUE(pic);
    // At 180x320 one pixel is 4 canvas units, so pixel (12, 160) is at canvas x = -312, near the
    // card's left edge and away from its text.
    for (auto [at, want] :
         {std::pair{eng::Vec2{3, 316}, c.corner}, {eng::Vec2{12, 160}, c.middle}}) {
      SDL_Color got = eng::PixelAt(pic.get(), int(at.x), int(at.y));
      if (want)
        EXPECT_TRUE(near(got, *want)) << at.x << "," << at.y;
      else
        EXPECT_FALSE(near(got, backdrop) || near(got, card)) << at.x << "," << at.y;
    }
  }
}

TEST(Shot, ScreenshotOfARunningWorldRefusesBadSizesAndPaths) {
  eng::World world;
  std::string error;
  // The size is refused with its own message, before the path could matter.
  EXPECT_FALSE(app::Screenshot(world, "/tmp/never.png", 0, 10, &error));
  EXPECT_NE(error.find("bad picture size 0x10"), std::string::npos) << error;
  qvtest::LogCapture quiet;
  EXPECT_FALSE(app::Screenshot(world, "/no/such/folder/s.png", 10, 10, &error));
  EXPECT_NE(error.find("cannot write /no/such/folder/s.png"), std::string::npos) << error;
}

// --- the desktop session ---

namespace {

// Joins the controls to a real session with audio closed. The controls hold the session's finger
// sink, so they are declared after the session and destroyed before it.
struct Session : ::testing::Test {
  qvtest::ScratchDir dir;
  qvtest::LogCapture quiet;
  app::DesktopSession session{{dir.path().string(), /*openAudio=*/false}};
  app::DesktopControls controls{session.fingers()};
  eng::Input& input() { return session.world().Get<eng::Input>(); }
  // The controls tick first, so the fingers they move are in place when the session steps and
  // reach the game in the same frame.
  void Frame() {
    controls.Tick(1.0f / 60);
    session.Step(1.0f / 60);
  }
};

}  // namespace

// Mouse, pins and the wheel pinch become pointers with their own ids, in canvas units and in
// pixels of the world's screen, whatever that screen's shape.
TEST_F(Session, FingersBecomePointersInCanvasAndScreenUnits) {
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{800, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    input().SetScreenSize(w, h);
    controls.MouseDown({100, 200});
    Frame();
    // Looked up again after each Frame, because the touch list changes from frame to frame.
    const eng::Touch* t = input().FindTouch(0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, eng::TouchPhase::Began);
    EXPECT_NEAR(t->canvasPosition.x, 100, 0.01f);
    EXPECT_NEAR(t->canvasPosition.y, 200, 0.01f);
    Vec2 screen = input().CanvasToScreen({100, 200});
    EXPECT_NEAR(t->position.x, screen.x, 0.01f);
    EXPECT_NEAR(t->position.y, screen.y, 0.01f);
    // The canvas of 720x1280 is fitted whole into the screen and centred. For 800x800 the scale is
    // 0.625, so (100, 200) lands at 400 + 62.5 = 462.5 and 400 + 125 = 525.
    float s = std::min(w / 720.0f, h / 1280.0f);
    EXPECT_NEAR(screen.x, w * 0.5f + 100 * s, 0.01f);  // bottom-left origin, y up
    EXPECT_NEAR(screen.y, h * 0.5f + 200 * s, 0.01f);
    EXPECT_TRUE(input().GetMouseButtonDown(0));

    controls.RightClick({-150, -300});
    controls.MouseMove({120, 180});
    Frame();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).fingerId, 0);
    // A pin gets its own id and does not take over finger 0, which goes on following the mouse.
    EXPECT_EQ(input().GetTouch(1).fingerId, app::DesktopControls::kFirstPinned);
    EXPECT_NEAR(input().FindTouch(0)->canvasPosition.y, 180, 0.01f);
    EXPECT_NEAR(input().FindTouch(1)->canvasPosition.x, -150, 0.01f);

    controls.MouseUp({120, 180});
    controls.RightClick({-150, -300});  // lifts the pin
    Frame();
    // A lifted finger is still listed for one frame with the phase Ended, so the game can react to
    // it; the next frame drops it.
    EXPECT_EQ(input().FindTouch(0)->phase, eng::TouchPhase::Ended);
    EXPECT_EQ(input().FindTouch(app::DesktopControls::kFirstPinned)->phase, eng::TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input().touchCount(), 0);
  }
}

TEST_F(Session, WheelPinchIsTwoFingersMovingApart) {
  controls.Wheel({0, 100}, 4);
  Frame();
  const eng::Touch* a = input().FindTouch(app::DesktopControls::kPinchA);
  const eng::Touch* b = input().FindTouch(app::DesktopControls::kPinchB);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(input().touchCount(), 2);
  // The gap at the first frame is the measure for the later one, so the test does not depend on
  // how far apart the fingers start.
  float start = b->canvasPosition.x - a->canvasPosition.x;
  EXPECT_NEAR((a->canvasPosition.y + b->canvasPosition.y) / 2, 100, 0.01f);
  for (int i = 0; i < 10; ++i) Frame();
  a = input().FindTouch(app::DesktopControls::kPinchA);
  b = input().FindTouch(app::DesktopControls::kPinchB);
  ASSERT_TRUE(a && b);
  EXPECT_GT(b->canvasPosition.x - a->canvasPosition.x, start * 1.3f);
  EXPECT_GT(b->position.x - a->position.x, 0);
  // The limit of 120 frames, two seconds, turns a finger that never lifts into a failed check
  // instead of an endless loop.
  for (int i = 0; i < 120 && input().touchCount() > 0; ++i) Frame();
  EXPECT_EQ(input().touchCount(), 0);  // the fingers lift once the wheel rests
}

TEST_F(Session, ArrowsShakeAndUpsideDownReachTheAccelerometer) {
  EXPECT_NEAR(input().acceleration().y, -1, 1e-4f);
  controls.KeyDown("Left");
  for (int i = 0; i < 60; ++i) Frame();
  // One second of holding the key reaches the full tilt: 0.7071 is the sine of 45 degrees,
  // negative to the left.
  EXPECT_NEAR(input().acceleration().x, -0.7071f, 1e-3f);
  // The key has to be released before the next check, or the sideways tilt would still show in x.
  controls.KeyUp("Left");
  controls.KeyDown("U");
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(input().acceleration().x, 0, 1e-3f);
  EXPECT_NEAR(input().acceleration().y, 1, 1e-3f);
  controls.KeyDown("S");
  float strongest = 0;
  for (int i = 0; i < 10; ++i) {
    Frame();
    // A shake swings to both sides, so the test keeps the largest absolute value over ten frames
    // and does not rely on any single one.
    strongest = std::max(strongest, std::fabs(input().acceleration().x));
  }
  EXPECT_GT(strongest, 3.0f);
}

TEST_F(Session, KeysTextFocusAndQuit) {
  session.Key("Escape", true);
  session.TextTyped("Hé");
  // Key and text events are handed over by the step, so the checks come after it. GetKeyDown and
  // GetKeyUp report the change itself, GetKey the held state.
  session.Step(1.0f / 60);
  EXPECT_TRUE(input().GetKeyDown("Escape"));
  EXPECT_EQ(input().inputString(), "Hé");
  session.Key("Escape", false);
  session.Step(1.0f / 60);
  EXPECT_TRUE(input().GetKeyUp("Escape"));
  EXPECT_FALSE(input().GetKey("Escape"));

  auto& application = session.world().Get<eng::Application>();
  // Losing the focus pauses the application at once, without a step in between.
  session.Focus(false);
  EXPECT_TRUE(application.paused());
  session.Focus(true);
  EXPECT_FALSE(application.paused());
  EXPECT_FALSE(session.QuitRequested());
  // The quit is a request the session reports; the window's loop has to ask for it and end itself.
  application.Quit();
  EXPECT_TRUE(session.QuitRequested());
  EXPECT_FALSE(session.TextFocused());
}

TEST_F(Session, VibrationIsTakenOnceFromTheDesktopDevice) {
  eng::Platform* platform = session.world().Singleton<eng::Platform>();
  ASSERT_TRUE(platform);
  // The cast fails if the session was built on another kind of device, and the request counter
  // below is read through this type.
  auto* device = dynamic_cast<eng::DesktopDevice*>(platform->device.get());
  ASSERT_TRUE(device) << "the window runs on the desktop devices";
  EXPECT_EQ(session.TakeVibration(), 0);
  platform->device->Vibrate(30);
  platform->device->Vibrate(80);
  platform->device->Vibrate(50);
  // Taking the value also clears it, so one request cannot shake the window on two frames. The
  // device's own count of requests is not reset by this.
  EXPECT_EQ(session.TakeVibration(), 80);  // the longest of the frame's requests
  EXPECT_EQ(session.TakeVibration(), 0);
  EXPECT_EQ(device->vibrationRequests(), 3);
}

// The window skips a frame only when it would be the picture already shown: same items, same
// letterbox, the same renderer.
TEST_F(Session, OnlyAChangedFrameNeedsDrawing) {
  // A software renderer on a plain surface stands in for the window, so the test needs no display.
  eng::SurfacePtr window = eng::NewArgbSurface(450, 800);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window.get());
  ASSERT_TRUE(sdl);
  const eng::Letterbox box = eng::Letterbox::For(450, 800);
  session.Step(1.0f / 60);
  EXPECT_TRUE(session.PrepareFrame(box)) << "nothing drawn yet";
  session.Draw(sdl, box);
  // Nothing was stepped or moved since the draw, so the frame matches the picture shown and can be
  // skipped.
  EXPECT_FALSE(session.PrepareFrame(box));
  session.Draw(sdl, box);
  EXPECT_FALSE(session.PrepareFrame(box));
  // The items are the same, but another window width moves the canvas, so the old picture no
  // longer fits.
  EXPECT_TRUE(session.PrepareFrame(eng::Letterbox::For(500, 800)));
  controls.RightClick({-200, -100});  // a pinned finger shows a marker
  // The marker shows up without a Step: the pin alone changes the prepared items.
  EXPECT_TRUE(session.PrepareFrame(box));
  session.Draw(sdl, box);
  EXPECT_FALSE(session.PrepareFrame(box));
  // The help goes on top of the drawn frame, so the window no longer shows the plain frame, and
  // the next one must be drawn even though its items are as before.
  session.DrawHelpText(sdl, box, session.HelpText());
  EXPECT_TRUE(session.PrepareFrame(box)) << "the help card went away";
  // The session lets go of what it keeps for this renderer before the renderer is destroyed; the
  // other order would leave it with textures of a dead renderer.
  session.ReleaseRenderer(sdl);
  SDL_DestroyRenderer(sdl);
  // A second renderer on the same surface has to be able to draw from scratch and then count as
  // the one in use.
  SDL_Renderer* other = SDL_CreateSoftwareRenderer(window.get());
  session.Draw(other, box);
  EXPECT_FALSE(session.PrepareFrame(box));
  session.ReleaseRenderer(other);
  SDL_DestroyRenderer(other);
}

TEST_F(Session, WindowIsNeverBlank) {
  session.Step(1.0f / 60);
  EXPECT_TRUE(session.world().FindObjectOfType<eng::Canvas>());
  // Which scene opens depends on what the session could load; if it fell back to the sample, the
  // sample's text must really be there.
  if (session.showingFallback()) {
    EXPECT_TRUE(session.world().Find("Sample/Text_Thai"));
  }
}

// Drawn into the window's letterbox (here shifted, as a vibration jolt does) exactly as the
// off-screen renderer draws the same frame; pins and the help card go on top.
TEST_F(Session, DrawsTheFrameInsideTheLetterbox) {
  const int W = 500, H = 800;
  eng::SurfacePtr window = eng::NewArgbSurface(W, H);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window.get());
  ASSERT_TRUE(sdl);
  eng::Letterbox box = eng::Letterbox::For(W, H);
  // At 500x800 the scale is 0.625 and the canvas 450 wide, with bars of 25 on both sides. The
  // shift of 24 moves it to x = 49 to 499, still inside the window, so the whole canvas can be
  // compared.
  box.offsetX += 24;
  const SDL_Rect view = box.Viewport();
  controls.RightClick({-200, -100});
  session.Step(1.0f / 60);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  session.Draw(sdl, box);
  // SDL may hold draw calls back in a batch, so they are flushed before the surface's pixels are
  // read.
  SDL_RenderFlush(sdl);

  const eng::DrawList& frame = session.lastFrame();
  ASSERT_FALSE(frame.items.empty());
  // The marker is found by its place and look: a circle at the pin's canvas position, partly
  // transparent so the game stays visible under it.
  auto marker = std::find_if(frame.items.begin(), frame.items.end(), [](const eng::DrawItem& i) {
    return i.sprite.sprite == "shape:circle" && std::fabs(i.toCanvas.tx + 200) < 0.01f &&
           std::fabs(i.toCanvas.ty + 100) < 0.01f && i.color.a < 1;
  });
  EXPECT_NE(marker, frame.items.end()) << "no translucent circle at the pinned finger";

  // The reference is as large as the viewport, so it has the same scale and no bars, and its pixel
  // (x, y) matches the window's pixel at view.x + x, view.y + y.
  eng::OffscreenTarget reference(view.w, view.h);
  SDL_Surface* want = reference.Render(frame);
  ASSERT_TRUE(want);
  int differ = 0;
  // Samples one pixel in seven both ways to keep the comparison quick.
  for (int y = 0; y < want->h; y += 7)
    for (int x = 0; x < want->w; x += 7) {
      SDL_Color a = eng::PixelAt(window.get(), view.x + x, view.y + y);
      SDL_Color b = eng::PixelAt(want, x, y);
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
    }
  // Fewer than five samples may differ, which leaves room for rounding at edges but not for a
  // frame that is shifted or scaled.
  EXPECT_LT(differ, 5);
  // Column 10 is left of the canvas, which starts at 49, so the black of the clear must still be
  // there.
  SDL_Color bar = eng::PixelAt(window.get(), 10, H / 2);  // left of the shifted canvas
  EXPECT_EQ(bar.r + bar.g + bar.b, 0);

  // Drawn after the comparison above, because the card would cover the pixels compared there.
  session.DrawHelp(sdl, box);
  SDL_RenderFlush(sdl);
  auto pixel = [&](Vec2 canvas) {
    Vec2 p = box.ToPixels(canvas);
    return eng::PixelAt(window.get(), int(p.x), int(p.y));
  };
  SDL_Color card = pixel({-315, 0});  // inside the card's padding
  EXPECT_LT(std::max({card.r, card.g, card.b}), 70);
  // frame is a reference to the session's last frame, so it now includes the items that DrawHelp
  // added.
  bool bodyText = std::any_of(frame.items.begin(), frame.items.end(), [](const eng::DrawItem& i) {
    return i.kind == eng::DrawItem::Kind::Text &&
           i.text.text.find("Right-click") != std::string::npos;
  });
  EXPECT_TRUE(bodyText);
  session.ReleaseRenderer(sdl);
  SDL_DestroyRenderer(sdl);
}

// F1 shows the controls in the language the player chose, laid out as that language reads.
TEST_F(Session, TheHelpCardFollowsTheLanguage) {
  eng::SurfacePtr window = eng::NewArgbSurface(360, 640);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window.get());
  ASSERT_TRUE(sdl);
  const eng::Letterbox box = eng::Letterbox::For(360, 640);
  eng::Localization& loc = session.world().Get<eng::Localization>();
  // One language read from left to right and one read from right to left, switched within the same
  // session, so a card kept from the first would be noticed.
  for (const char* language : {"German", "Arabic"}) {
    SCOPED_TRACE(language);
    loc.SetLanguage(language);
    session.Step(1.0f / 60);
    session.Draw(sdl, box);
    session.DrawHelp(sdl, box);
    // The expected texts come from the game's own table, so a new translation does not break the
    // test.
    const std::string title = loc.table().Text("lb_help_controls", language);
    const std::string line = loc.table().Text("s_help_right_click", language);
    // Guards the test itself: if the table gave back the English line, the search below would
    // prove nothing about the language.
    ASSERT_NE(line, app::kControlsHelp[2].english);
    const auto& items = session.lastFrame().items;
    auto titleItem = std::find_if(items.begin(), items.end(), [&](const eng::DrawItem& i) {
      return i.kind == eng::DrawItem::Kind::Text && i.text.text == title;
    });
    ASSERT_NE(titleItem, items.end()) << "no title \"" << title << "\"";
    // The item carries its language as well as its text, so the text is also laid out by that
    // language's rules.
    EXPECT_EQ(titleItem->text.language, language);
    EXPECT_EQ(titleItem->text.alignment, std::string(language) == "Arabic"
                                             ? eng::TextAnchor::UpperRight
                                             : eng::TextAnchor::UpperLeft);
    // The control's name is marked up; the rest of the line reads as written.
    const std::string rest = line.substr(line.find(':') + 1);
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const eng::DrawItem& i) {
      return i.kind == eng::DrawItem::Kind::Text && i.text.text.find(rest) != std::string::npos;
    }));
  }
  session.ReleaseRenderer(sdl);
  SDL_DestroyRenderer(sdl);
}
