#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/unit/GameCoreFixture.h"

using eng::DateTime;
using qvtest::GameCoreTest;

namespace {

struct BaseLevelTest : GameCoreTest {
  // Launches on `levelNumber` (unlocked up to it) with the stand-in calls cleared.
  BaseLevel* PlayLevel(int levelNumber) {
    DataManager::SetLevelUnlocked(levelNumber);
    DataManager::SetCurrentLevel(levelNumber);
    Frames(2);  // the analytics service is ready before the level starts
    Launch();
    ClearCalls();
    // A reset puts a fresh level in place, so this pointer only serves until then; afterwards ask
    // level() again.
    return level();
  }
  // Calls the button's handler directly, with no pointer input involved. A missing control fails
  // the test, but the assertion leaves only this helper, so the test body goes on.
  void Click(const char* control) {
    eng::GameObject* go = level()->gameObject()->Find(control);
    ASSERT_NE(go, nullptr) << control;
    go->GetComponent<eng::Button>()->onClick.Invoke();
  }
  // The name must belong to an object under the level that carries a Text; nothing is checked
  // before it is read.
  std::string Label(const char* name) {
    return level()->gameObject()->Find(name)->GetComponent<eng::Text>()->text;
  }
};

}  // namespace

TEST_F(BaseLevelTest, StartWritesTheQuestionAndTitle) {
  PlayLevel(4);
  EXPECT_EQ(Label("txtQuestion"), "Which is heavier?");
  EXPECT_EQ(Label("txtName"), "Level 4");
  // Both keys end in the level number, so each level looks up its own hint and tips.
  EXPECT_EQ(level()->KeyHint(), "hint_level_4");
  EXPECT_EQ(level()->KeyTips(), "tips_level_4");
}

TEST_F(BaseLevelTest, ChangingTheLanguageRewritesTheTexts) {
  PlayLevel(4);
  world.Get<eng::Localization>().SetLanguage("French");
  EXPECT_EQ(Label("txtQuestion"), "Which is heavier?");  // labels follow the bus, not the table
  // Changing the language alone leaves the labels as they are; this event is what makes the level
  // write them again.
  EventDispatcher::Instance()->PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(Label("txtQuestion"), "Lequel est le plus lourd ?");
  EXPECT_EQ(Label("txtName"), "Niveau 4");
}

TEST_F(BaseLevelTest, ADestroyedLevelLeavesTheLanguageListeners) {
  PlayLevel(1);
  // Counted with one level alive. The reset swaps that level for another, so the number must stay
  // equal; a listener left behind by the old level would make it one higher.
  const size_t listening = EventDispatcher::Instance()->ListenerCount(EventID::CHANGE_LANGUAGE);
  gc->ResetLevel();
  Frames(2);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::CHANGE_LANGUAGE), listening);
}

TEST_F(BaseLevelTest, NoHintSuggestionBelowLevelFour) {
  PlayLevel(3);
  // 40 s is longer than both the 6 s and the 30 s interval, so a suggestion of either kind would
  // have shown up.
  Run(40);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 0);
}

TEST_F(BaseLevelTest, SuggestionEverySixSecondsUntilAHintIsUsed) {
  PlayLevel(4);
  Run(5.9);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 0);
  // Now at 6.1 s, just past the first interval. The next 6 s lead to 12.1 s and the second
  // suggestion.
  Run(0.2);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 1);
  Run(6);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 2);

  // The first hint ever stops this level's suggestion.
  DataManager::AddHint(5);
  gc->UseHint(1, ReasonUseHint::Suggest);
  EXPECT_TRUE(DataManager::SuggestedHint());
  EXPECT_EQ(Calls("HintPanel.Setup"),
            std::vector<std::string>{"HintPanel.Setup Think of the feathers"});
  ClearCalls();
  // Long enough for the 6 s timer to have fired six times, had it not been stopped.
  Run(40);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 0);

  // From then on, every level suggests every 30 s, and a later hint leaves it running.
  gc->NextLevel();
  ClearCalls();
  Run(29.9);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 0);
  Run(0.2);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 1);
  gc->UseHint(1, ReasonUseHint::Suggest);
  // Brings the level to 60.1 s, so the second suggestion comes at 60 s although a hint was used in
  // between.
  Run(30);
  EXPECT_EQ(CountCalls("HomeScene.SuggestHint"), 2);
}

TEST_F(BaseLevelTest, RightAnswerCompletesOneSecondLater) {
  PlayLevel(2);
  Click("RightAnswer");
  EXPECT_EQ(CountCalls("WrongRightEffect.Right"), 1);
  // The effect plays at once, but completion waits a second: nothing yet at 0.95 s, done at 1.05
  // s.
  Run(0.95);
  EXPECT_FALSE(level()->completed());
  EXPECT_EQ(completions, 0);
  Run(0.1);
  EXPECT_TRUE(level()->completed());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(DataManager::GetLevelPassed(2));
  EXPECT_EQ(CountCalls("MusicManager.PlayWinSound"), 1);
  EXPECT_EQ(gc->stateGame, StateGame::END_LEVEL);
}

TEST_F(BaseLevelTest, AResetWithinTheSecondCancelsTheCompletion) {
  PlayLevel(2);
  level()->RightAnswer();
  Run(0.5);
  gc->ResetLevel();
  // Runs well past the moment the old completion was due, to show that it touches neither the
  // saved progress nor the new level.
  Run(2);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(DataManager::GetLevelPassed(2));
  EXPECT_FALSE(level()->completed());
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
}

// A wrong move after the right one (and the reset a level asks for after it) is ignored: the
// completion in progress goes through. Before the right answer the same reset restarts.
TEST_F(BaseLevelTest, LateWrongMovesDoNotCancelTheCompletion) {
  PlayLevel(2);
  Click("WrongAnswer");
  level()->ResetAfterWrong();
  Run(0.1);
  EXPECT_EQ(level()->wrongAmount, 0);  // a fresh copy
  Click("RightAnswer");
  Run(0.5);
  // Kept to compare identity: if the late reset were accepted, level() would return a different
  // object.
  BaseLevel* winning = level();
  Click("WrongAnswer");
  winning->ResetAfterWrong();
  Run(0.1);
  EXPECT_EQ(level(), winning);
  // Still zero, so the late wrong click was not even counted.
  EXPECT_EQ(winning->wrongAmount, 0);
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(DataManager::GetLevelPassed(2));
}

TEST_F(BaseLevelTest, RightAnswerTwiceCompletesOnce) {
  PlayLevel(2);
  level()->RightAnswer();
  Run(0.5);
  // The repeats come at 0.5 s, while the completion is pending, and at 1.3 s, when it is over. The
  // direct CompleteLevel call must be ignored as well.
  level()->RightAnswer();
  Run(0.8);
  level()->RightAnswer();
  level()->CompleteLevel();
  Run(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(CountCalls("WrongRightEffect.Right"), 1);
  EXPECT_EQ(CountCalls("CongratulationPanel.Setup"), 1);
  EXPECT_EQ(analytics.CountEvents("end_level"), 1);
}

TEST_F(BaseLevelTest, WrongAnswersCountAndAResetStartsAgain) {
  PlayLevel(2);
  for (int i = 0; i < 3; ++i) Click("WrongAnswer");
  EXPECT_EQ(level()->wrongAmount, 3);
  EXPECT_EQ(CountCalls("HomeScene.VibrateDevice"), 3);
  EXPECT_EQ(CountCalls("WrongRightEffect.Wrong"), 3);
  // Each event carries the running count as text, so three wrong answers send 1, 2 and 3.
  for (const char* n : {"1", "2", "3"})
    EXPECT_TRUE(analytics.HasEvent("num_wrong_level", {{"level", "2"}, {"num_wrong", n}})) << n;

  gc->ResetLevel();
  Frames(1);
  level()->WrongAnswer();
  EXPECT_EQ(level()->wrongAmount, 1);
  // The level's own count starts again after the reset while the recorded events pile up: three
  // from before and one now, numbered 1.
  EXPECT_EQ(analytics.CountEvents("num_wrong_level"), 4);
  EXPECT_EQ(analytics.events.back().Find("num_wrong")->Text(), "1");
}

TEST_F(BaseLevelTest, CompletionDecidesTheRewardPopups) {
  struct Case {
    const char* what;
    int highest;
    int secondsSinceLuckyBox;  // < 0: never opened (a day ago by default)
    const char* luckyBox;      // the stand-in call expected, or null for none
    bool dailyReward;
  } cases[] = {
      {"first free box at the configured level", 5, -1, "RewardLuckyBox.ShowClaim", false},
      {"box again after more than 210 s", 6, 211, "RewardLuckyBox.Show", false},
      {"no box within 210 s", 6, 210, nullptr, false},
      {"no box below the configured level", 4, -1, nullptr, false},
      {"first daily reward at level 3", 3, -1, nullptr, true},
  };
  // The rows share one launched game and its saved data, so each round sets the state it depends
  // on and the end of the loop clears the box time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataManager::SetLevelUnlocked(c.highest);
    DataManager::SetCurrentLevel(2);
    DataManager::SetFirstTimePlayGame(false);
    DataManager::SetLastTimeOpenGame(Now().AddDays(-1));
    // Only the first row launches; the later ones restart level 2 in the running game.
    if (!gc) Launch();
    gc->StartLevel(2);
    Frames(1);
    // The launch already took the day's reward; the case decides whether a new day began.
    DataManager::SetLastTimeOpenGame(Now().AddDays(-1));
    // Drops the calls made by the launch and the level start, leaving those of the completion.
    ClearCalls();
    // Counted at the completion, one second after the answer.
    if (c.secondsSinceLuckyBox >= 0)
      DataManager::SetTimeOpenRewardLucky(Now().AddSeconds(1 - c.secondsSinceLuckyBox));
    // For 211 the saved time lies 210 s back here and 211 s back when the level completes, which
    // is over the limit. For 210 it reaches 210 and no box is due.
    level()->RightAnswer();
    Run(1.05);
    ASSERT_TRUE(level()->completed());
    EXPECT_EQ(CountCalls("RewardLuckyBox.ShowClaim"),
              c.luckyBox && std::string(c.luckyBox) == "RewardLuckyBox.ShowClaim");
    // Show is also the beginning of ShowClaim, so its count includes the claims and they are taken
    // off. In the first row that gives 1 - 1 = 0.
    EXPECT_EQ(CountCalls("RewardLuckyBox.Show") - CountCalls("RewardLuckyBox.ShowClaim"),
              c.luckyBox && std::string(c.luckyBox) == "RewardLuckyBox.Show");
    EXPECT_EQ(CountCalls("DailyRewardPanel.Setup"), c.dailyReward ? 1 : 0);
    EXPECT_EQ(Calls("HomeScene.CheckShowRate"),
              std::vector<std::string>{"HomeScene.CheckShowRate 2"});
    // The win panel opens before the popups that follow it.
    const auto& calls = gamelinks::NotedCalls();
    // Finds the position of the first noted call that starts with the prefix, or -1 if there is
    // none.
    auto at = [&](const std::string& prefix) {
      for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
      return -1;
    };
    const int win = at("CongratulationPanel.Setup");
    ASSERT_GE(win, 0);
    for (const char* later : {"RewardLuckyBox", "DailyRewardPanel", "HomeScene.CheckShowRate"}) {
      // A popup this row does not expect has no position to compare.
      if (at(later) < 0) continue;
      EXPECT_GT(at(later), win) << later;
    }
    // Rows with -1 mean never opened, so the time saved by an earlier row must not reach them.
    store.DeleteKey("TIME_OPEN_REWARDLUCKY");
  }
}

TEST_F(BaseLevelTest, RemoteSettingsMoveTheRewardLevels) {
  auto* remote = platform.scriptedRemoteConfig();
  // Served before the launch. Both rewards move to level 2, where the table above needs level 5
  // for the box and level 3 for the daily reward.
  remote->ServeActive("level_show_reward_end_game", "2");
  remote->ServeActive("level_show_first_time_daily_reward", "2");
  DataManager::SetFirstTimePlayGame(false);
  PlayLevel(2);
  // Set after the launch, which already takes the day's reward; from here the completion sees a
  // new day.
  DataManager::SetLastTimeOpenGame(Now().AddDays(-1));
  level()->RightAnswer();
  Run(1.05);
  EXPECT_EQ(CountCalls("RewardLuckyBox.ShowClaim"), 1);
  EXPECT_EQ(CountCalls("DailyRewardPanel.Setup"), 1);
}
