// The settings side of the shell: audio switches, the rating prompt's demonstration, the
// background chooser, the share sheet's completion and the screen capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/input/Camera.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Share.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Pixels.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprites.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "shell/BGController.h"
#include "shell/CaptureScreenshot.h"
#include "shell/MusicManager.h"
#include "shell/RateBox.h"
#include "shell/ToastNotice.h"
#include "tests/unit/MainSceneFixture.h"

using namespace eng;
using qvtest::MainScene;
namespace fs = std::filesystem;

namespace {

// Audio.

TEST_F(MainScene, MusicSwitchedOffBeforeStartStaysSilentAndOnOnlyResumes) {
  // The switch is stored before Boot, so music is already off when the scene would first start its
  // track. Set after Boot, it would test stopping a running player instead.
  store_->SetFloat("MUSIC_KEY", 0);
  HomeScene& home = Boot();
  Seconds(1);
  MusicManager* m = MusicManager::Instance();
  EXPECT_FALSE(m->IsMusicPlaying());
  home.SetOnOffMusic();
  EXPECT_EQ(MusicManager::MusicVolume(), 1);
  Seconds(1);
  // Resuming a player that never started plays nothing: the track waits for the next start.
  EXPECT_FALSE(m->IsMusicPlaying());
}

// The second manager is added by hand, as a scene loaded later would bring one. Within a frame its
// whole object is gone, not just the component, while Instance() still answers the first manager
// and the track is never cut.
TEST_F(MainScene, ALaterMusicManagerTakesItselfAwayAndTheFirstPlaysOn) {
  Boot();
  Seconds(1);
  MusicManager* first = MusicManager::Instance();
  ASSERT_TRUE(first->IsMusicPlaying());
  GameObject* later = world_->CreateObject("MusicManager (later scene)");
  later->AddComponent<MusicManager>();
  Frames(1);
  EXPECT_EQ(MusicManager::Instance(), first);
  EXPECT_TRUE(first->IsMusicPlaying());
  EXPECT_EQ(world_->Find("MusicManager (later scene)", true), nullptr);
}

// The rating prompt.

class RatingTest : public MainScene {
 protected:
  // Boots the scene and shows the box in one go, so remote values a test depends on have to be
  // served before this call. The null check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  RateBox& Open() {
    Boot();
    RateBox* box = RateBox::Setup();
    EXPECT_NE(box, nullptr);
    box->Show();
    return *box;
  }
  // Counts the stars that are switched on. A null reference counts as unlit, since the whole
  // condition is added as 0 or 1.
  static int Lit(const std::vector<Ref<GameObject>>& stars) {
    int n = 0;
    for (auto& s : stars) n += s && s->activeSelf();
    return n;
  }
  static int Lit(const std::vector<Ref<Image>>& stars) {
    int n = 0;
    for (auto& s : stars) n += s && s->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(RatingTest, TheDemonstrationIsOffUnlessSwitchedOn) {
  RateBox& box = Open();
  Seconds(1);
  EXPECT_FALSE(box.isTut);
  EXPECT_FALSE(box.animTut->activeSelf());
}

// Steps the sweep frame by frame and compares the number of lit stars with the frame before, so
// two stars lighting together would be caught even if the final count were right.
TEST_F(RatingTest, TheHandSweepsOnceLightingTheStarsOneByOne) {
  Remote().ServeActive("on_off_tut_rate", "true");
  RateBox& box = Open();
  Seconds(0.5f);  // the box has appeared
  ASSERT_TRUE(box.isTut);
  EXPECT_TRUE(box.animTut->activeSelf());
  GameObject* hand = box.animHand->gameObject();
  // Copied by value, because the field is compared with it again after the second showing.
  const Vec3 start = box.posStartHand;
  // A start of zero would also be what a never recorded position looks like, and the comparison at
  // the end of the test would then prove little.
  EXPECT_NE(start, (Vec3{0, 0, 0}));
  int lastLit = Lit(box.starsTutObj);
  // Ends when the sweep ends, with 180 frames as a bound so that a demonstration that never stops
  // fails the checks below instead of hanging. The count is taken after the frame that clears
  // isTut, so the five stars must still be lit at that point.
  for (int frame = 0; frame < 180 && box.isTut; ++frame) {
    Frames(1);
    const int lit = Lit(box.starsTutObj);
    EXPECT_LE(lit - lastLit, 1) << "one star at a time";
    lastLit = lit;
  }
  EXPECT_EQ(lastLit, 5);
  EXPECT_FALSE(box.isTut);
  EXPECT_FALSE(box.animTut->activeSelf());
  // The count goes up when a sweep runs to its end: 1 here, 2 after the second showing, and still
  // 0 in the test below where a touch cuts the sweep short.
  EXPECT_EQ(box.currentNumTut, 1);
  EXPECT_NEAR(hand->transform().localPosition().x, 290, 1);
  // Shown again, the hand starts where it first stood and the count goes on.
  box.Close();
  Seconds(1);
  box.Show();
  // Long enough for the box to appear again and for a whole second sweep, otherwise the count
  // would still be 1.
  Seconds(3);
  EXPECT_EQ(box.posStartHand, start);
  EXPECT_EQ(box.currentNumTut, 2);
}

TEST_F(RatingTest, TouchingAStarStopsTheDemonstrationAtOnce) {
  Remote().ServeActive("on_off_tut_rate", "true");
  RateBox& box = Open();
  Seconds(0.5f);
  ASSERT_TRUE(box.isTut);
  // Stars are numbered from 0 and ratings from 1, so touching star 1 gives a rating of 2.
  box.OnClickStar(1);
  EXPECT_FALSE(box.isTut);
  EXPECT_FALSE(box.animTut->activeSelf());
  EXPECT_EQ(box.currentNumTut, 0);
  EXPECT_EQ(box.rate, 2);
}

TEST_F(RatingTest, SlidingUpAndBackLeavesTheStarsUpToTheLastOne) {
  RateBox& box = Open();
  // A finger sliding over the row: the rating climbs to 4 at star 3, then falls to 2 at star 1,
  // and the third and fourth stars have to go dark again.
  for (int star : {0, 1, 2, 3, 2, 1}) box.OnClickStar(star);
  EXPECT_EQ(box.rate, 2);
  EXPECT_EQ(Lit(box.starsActive), 2);
}

TEST_F(RatingTest, LowRatingsGoToTheStoreWhenTheFeedbackNoticeIsSwitchedOff) {
  Remote().ServeActive("on_rate_low", "false");
  RateBox& box = Open();
  box.Rate();  // nothing chosen: nothing happens
  Frames(1);
  EXPECT_TRUE(PopupOpen("RateBox"));
  // Star 2 means a rating of 3, which still counts as low.
  box.OnClickStar(2);
  box.Rate();
  Seconds(1);
  EXPECT_FALSE(PopupOpen("RateBox"));
  EXPECT_FALSE(PopupOpen("ConfirmBox"));
  // Exactly one address was opened, which also shows that the earlier press with nothing chosen
  // opened none.
  EXPECT_EQ(Platform::Get().scriptedDevice()->openedUrls.size(), 1u);
  EXPECT_FALSE(DataManager::IsRated_5_Star());
}

// Backgrounds.

TEST_F(MainScene, BackgroundProgressKeysAreCreatedWhenFirstRead) {
  // A default entry is unlocked from the start, while the one with id 3 needs three videos.
  // Reading has a side effect here: each getter writes its own key, so the check that BG_3 is
  // absent has to come before numVideoWatch() is called.
  DataBG first, other;
  other.IDBG = 3;
  other.numVideo = 3;
  EXPECT_TRUE(first.isUnlocked());
  EXPECT_FALSE(store_->HasKey("BG_3"));
  EXPECT_EQ(other.numVideoWatch(), 0);
  EXPECT_TRUE(store_->HasKey("BG_3"));
  EXPECT_FALSE(other.isUnlocked());
  EXPECT_TRUE(store_->HasKey("BG_Unlock_3"));
  other.SetIsUnlocked(false);  // any value unlocks
  EXPECT_EQ(store_->GetInt("BG_Unlock_3"), 1);
  EXPECT_TRUE(other.isUnlocked());
}

class ChooserTest : public MainScene {
 protected:
  // Reaches the chooser the way a player does, through the settings and then the backgrounds
  // button, and keeps the home scene for tests that look at its colours afterwards.
  BGController& Open() {
    home_ = &Boot();
    home_->OnClickSettings();
    home_->OnClickBackgrounds();
    Frames(1);
    BGController* c = world_->FindObjectOfType<BGController>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Watches one video to its end (the reward comes a moment after the close).
  void Watch(BGController& c) {
    c.OnClickWatchVideo();
    Seconds(1);
  }
  // A button that is not there counts as not shown.
  bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); }
  // Null until Open has run.
  HomeScene* home_ = nullptr;
};

TEST_F(ChooserTest, TheFirstBackgroundIsInUseAndNeverAsksForAVideo) {
  BGController& c = Open();
  EXPECT_EQ(c.indexBGSelect, 0);
  EXPECT_FALSE(Shown(c.btnShowVideo));
  EXPECT_TRUE(Shown(c.btnUse));
  EXPECT_EQ(c.txtUse->text, "Used");
  // The default of -1 tells a stored 0 from a missing key, so this proves that the first
  // background was really written as the one in use.
  EXPECT_EQ(store_->GetInt("BG_USED", -1), 0);
}

TEST_F(ChooserTest, VideosCountTowardsUnlockingAndAnEarlyCloseCountsNothing) {
  BGController& c = Open();
  BGData* data = BGController::Catalogue();
  ASSERT_NE(data, nullptr);
  // Looked up by its number of videos rather than by a fixed position, so reordering the catalogue
  // does not break the test.
  int three = -1;
  for (int i = 0; i < data->count() && three < 0; ++i)
    if (data->dataBGs[i].numVideo == 3) three = i;
  ASSERT_GE(three, 0) << "the catalogue has a background that needs three videos";
  c.carousel->SetIndex(three, false);
  EXPECT_EQ(c.indexBGSelect, three);
  EXPECT_TRUE(Shown(c.btnShowVideo));
  EXPECT_FALSE(Shown(c.btnUse));
  EXPECT_EQ(c.txtNumVideoWatch->text, "0/3");
  // The mode has to be set before the video is asked for. The log line checked below shows that
  // the early close was really reached, and that the count did not stay at 0 merely because no
  // video ran.
  Platform::Get().scriptedAds()->videoMode = VideoMode::CloseEarly;
  Watch(c);
  EXPECT_EQ(c.txtNumVideoWatch->text, "0/3");
  EXPECT_TRUE(log_.Count(LogLevel::Info, {"Skip video"}) >= 1);
  Platform::Get().scriptedAds()->videoMode = VideoMode::Ready;
  for (const char* shown : {"1/3", "2/3"}) {
    Watch(c);
    EXPECT_EQ(c.txtNumVideoWatch->text, shown);
  }
  // The third video completes the count: the video button gives way to the use button, which reads
  // "Use" and not "Used", because unlocking a background does not select it.
  Watch(c);
  EXPECT_FALSE(Shown(c.btnShowVideo));
  EXPECT_TRUE(Shown(c.btnUse));
  EXPECT_EQ(c.txtUse->text, "Use");
  // The key is built from the entry's IDBG, which need not equal its place in the catalogue.
  EXPECT_EQ(store_->GetInt("BG_Unlock_" + std::to_string(data->dataBGs[three].IDBG)), 1);
}

TEST_F(ChooserTest, UsingABackgroundStoresItShowsItAndClosesTheChooser) {
  BGController& c = Open();
  BGData* data = BGController::Catalogue();
  ASSERT_GE(data->count(), 2);
  // Unlocked directly, so that the test needs no videos.
  data->dataBGs[1].SetIsUnlocked(true);
  c.carousel->SetIndex(1, false);
  EXPECT_EQ(c.txtUse->text, "Use");
  c.btnUse->Press();
  EXPECT_EQ(store_->GetInt("BG_USED"), 1);
  EXPECT_FALSE(c.gameObject()->activeSelf());
  // The colour has to reach two places, the scene's background and the image on the home panel.
  EXPECT_EQ(home_->bg->color, data->dataBGs[1].colorBG);
  EXPECT_EQ(home_->homePanel->GetComponent<Image>()->color, data->dataBGs[1].colorBG);
  // Open again: it centres the one in use; "Use" on it keeps "Used" and closes.
  home_->OnClickBackgrounds();
  Frames(1);
  EXPECT_EQ(c.indexBGSelect, 1);
  EXPECT_EQ(c.txtUse->text, "Used");
  c.btnUse->Press();
  EXPECT_EQ(c.txtUse->text, "Used");
  EXPECT_FALSE(c.gameObject()->activeSelf());
}

TEST_F(ChooserTest, ADragSettlesOnTheNearestCardAndReportsIt) {
  BGController& c = Open();
  CenterCarousel& carousel = *c.carousel;
  const float spacing = carousel.cellSpacing;
  // Dragging left moves forward by the distance over the spacing, rounded to the nearest card and
  // kept inside the row. From card 0, 0.6 gives 1; from 1, 0.4 more is 1.4 and stays at 1; then
  // 1.6 more is 2.6 and gives 3; a drag of ten cards to the right stops at 0.
  struct Case {
    float dragBy;
    int index;
  };
  // Each drag starts from the card the last one settled on.
  for (const Case& k : {Case{-0.6f * spacing, 1}, Case{-0.4f * spacing, 1},
                        Case{-1.6f * spacing, 3}, Case{10 * spacing, 0}}) {
    Input& input = world_->Get<Input>();
    PointerEventData d;
    d.pressEventCamera = Camera::main(*world_);
    // Positions are given in canvas units and converted to the screen, so the drag is measured in
    // the same units as cellSpacing whatever the window's size.
    d.position = input.CanvasToScreen({0, 70});
    carousel.OnBeginDrag(d);
    d.position = input.CanvasToScreen({k.dragBy, 70});
    carousel.OnDrag(d);
    carousel.OnEndDrag(d);
    // Read straight after the drag ends, without stepping a frame: the index and the chooser's
    // selection change at once and do not wait for the cards to slide into place.
    EXPECT_EQ(carousel.index(), k.index) << k.dragBy;
    EXPECT_EQ(c.indexBGSelect, k.index);
  }
}

// The share sheet.

TEST(ShareText, SubjectAndTextGoOnTwoLines) {
  // The line break belongs between two parts that both exist. With either one empty the other
  // stands alone, and with both empty the result is empty too.
  struct Case {
    const char* subject;
    const char* text;
    const char* clip;
  };
  for (const Case& c :
       {Case{"Can you pass it?", "https://x", "Can you pass it?\nhttps://x"},
        Case{"", "https://x", "https://x"}, Case{"Title", "", "Title"}, Case{"", "", ""}}) {
    ShareRequest r;
    r.subject = c.subject;
    r.text = c.text;
    EXPECT_EQ(ShareClipboardText(r), c.clip);
  }
}

TEST(ShareText, WithoutAWindowTheDesktopShareLogsAndStillCompletes) {
  qvtest::LogCapture log;
  DesktopShare share;
  ShareRequest r;
  r.subject = "Can you pass it?";
  r.text = "https://x";
  int calls = 0;
  // Starts as Cancelled so that the Shared expected below can only have come from the callback.
  ShareResult result = ShareResult::Cancelled;
  share.Share(r, [&](ShareResult got) {
    ++calls;
    result = got;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result, ShareResult::Shared);
  EXPECT_EQ(log.Count(LogLevel::Info, {"Share: Can you pass it? - https://x"}), 1);
}

// Being copied to the clipboard counts as a completed share and earns the reward, but also shows a
// notice; a cancelled share does neither.
TEST_F(MainScene, AShareGrantsItsRewardOnceWhenItCompletes) {
  HomeScene& home = Boot();
  struct Case {
    ShareResult result;
    bool rewarded;
    bool notice;
  };
  for (const Case& c :
       {Case{ShareResult::Cancelled, false, false}, Case{ShareResult::Shared, true, false},
        Case{ShareResult::Copied, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // Set before the click, because the scripted share completes inside the call and the reward is
    // checked right after it.
    Platform::Get().scriptedShare()->result = c.result;
    int rewards = 0;
    // The callback refers to a local of this loop pass. It must be dropped even when the share is
    // cancelled, or the plain share below would grant a reward that belongs to an earlier one.
    home.OnClickShare([&] { ++rewards; });
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    EXPECT_FALSE(home.actionShareDone) << "kept for no later share";
    ToastNotice* toast = world_->FindObjectOfType<ToastNotice>(true);
    EXPECT_EQ(toast && toast->gameObject()->activeSelf(), c.notice);
    // A share without a reward afterwards grants nothing more.
    home.OnClickShare();
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    Seconds(3);  // the notice has gone
    EXPECT_FALSE(toast && toast->gameObject()->activeSelf());
  }
}

// The notice is still up 2.5 s after it was first shown, yet gone 2.5 s after it was shown again,
// so the second call must have restarted its time. With the time scale at 0, a timer on game time
// would never run out.
TEST_F(MainScene, TheCopiedNoticeGoesOnRealTimeWhileTheGameIsStopped) {
  Boot();
  world_->SetTimeScale(0);
  ToastNotice* toast = ToastNotice::ShowKey("s_share_copied");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->txtNotice->text, Localization::Text("s_share_copied"));
  Seconds(1);
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  ToastNotice::ShowKey("s_share_copied");  // shown again: the time starts over
  Seconds(1.5f);
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  Seconds(1);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

// Screen captures.

TEST(CaptureName, HasNoPathSeparators) {
  for (const char* when : {"2026-01-15 10:00:00", "2026-12-31 23:59:59", "2027-07-04 00:00:00"}) {
    const std::string name = CaptureScreenshot::FileName(*DateTime::Parse(when));
    EXPECT_EQ(name.find_first_of("/\\:"), std::string::npos) << name;
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(name.rfind("Screenshot + ", 0), 0u) << name;
  }
  // Month and day are written without leading zeros and the time of day is left out.
  EXPECT_EQ(CaptureScreenshot::FileName(*DateTime::Parse("2026-01-15 10:00:00")),
            "Screenshot + 1-15-2026.png");
}

class CaptureTest : public MainScene {
 protected:
  // A capture hook as the front end installs it, writing a small picture.
  void InstallWriter(bool works) {
    // The hook counts its calls, failing ones included, and keeps a pointer to this fixture.
    world_->Get<ScreenCapture>().SetWriter(
        [works, this](World&, const std::string& path, std::string* error) {
          ++writes_;
          if (!works) {
            *error = "broken";
            return false;
          }
          // Width and height differ, so the size checked later would show them swapped.
          SurfacePtr s = NewArgbSurface(8, 4);
          return SavePNG(s.get(), path);
        });
  }
  int writes_ = 0;
};

TEST_F(CaptureTest, TheCaptureLandsInTheDataFolderAndShowsInTheImage) {
  Boot();
  InstallWriter(true);
  GameObject* go = world_->CreateObject("shot");
  Image* image = go->AddComponent<Image>();
  auto* capture = go->AddComponent<CaptureScreenshot>();
  capture->Capture(image);
  // The path is known as soon as Capture returns, although the file does not exist until the frame
  // has ended.
  EXPECT_EQ(fs::path(capture->path).parent_path(), fs::path(store_->path()).parent_path());
  EXPECT_EQ(writes_, 0) << "written at the end of the frame, not inside the call";
  Frames(2);
  EXPECT_EQ(writes_, 1);
  EXPECT_TRUE(fs::exists(capture->path));
  ASSERT_EQ(image->sprite.rfind(RuntimeTextures::kPrefix, 0), 0u) << image->sprite;
  EXPECT_EQ(NativeSpriteSize(image->sprite), (Vec2{8, 4}));
}

TEST_F(CaptureTest, ACaptureThatIsNotWrittenLeavesTheImageAsItWas) {
  Boot();
  GameObject* go = world_->CreateObject("shot");
  Image* image = go->AddComponent<Image>();
  image->sprite = "emoji:🐸";
  auto* capture = go->AddComponent<CaptureScreenshot>();
  // The first pass has the hook report failure; the second has it report success but leave a file
  // that cannot be decoded. Both must keep the old sprite.
  for (bool works : {false, true}) {
    InstallWriter(works);
    if (works) {
      // Written, but not a picture.
      world_->Get<ScreenCapture>().SetWriter([](World&, const std::string& path, std::string*) {
        std::ofstream(path) << "not a png";
        return true;
      });
    }
    capture->Capture(image);
    Frames(3);
    EXPECT_EQ(image->sprite, "emoji:🐸");
  }
}

}  // namespace

namespace {

// The front end's own hook: the game's frame drawn at the design size into the data folder.
TEST(CaptureHook, TheAppDrawsTheFrameIntoTheCapture) {
  // Declared first and so destroyed last: the folder outlives the game that keeps its files in it.
  qvtest::ScratchDir dir;
  qvtest::LogCapture log;
  app::GameApp game(app::GameAppOptions{dir.path().string(), /*scripted=*/true});
  game.Launch(Platform::Scripted());
  World& world = *game.world();
  World::Scope scope(world);
  // No hook is installed by this test, so the one found here is the app's own.
  ASSERT_TRUE(world.Get<ScreenCapture>().hasWriter());
  GameObject* go = world.CreateObject("shot");
  Image* image = go->AddComponent<Image>();
  auto* capture = go->AddComponent<CaptureScreenshot>();
  capture->Capture(image);
  for (int i = 0; i < 3; ++i) game.Frame(1 / 60.f);
  EXPECT_EQ(fs::path(capture->path).parent_path(), dir.path());
  EXPECT_EQ(NativeSpriteSize(image->sprite), (Vec2{720, 1280}));
}

}  // namespace
