// Per-language question objects: the current language's entry is shown at start and again on
// every language change, with English standing in for a language without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/EventDispatcher.h"
#include "levels/kit/PerLanguage.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

// Minimal level that keeps the entry picked last, so a test can check both which object is visible
// and which record was returned.
class KitLanguageLevel : public BaseLevel {
  QV_COMPONENT(KitLanguageLevel)
 public:
  std::vector<levelkit::LanguageObject> QuestionTexts;
  // Points into QuestionTexts, so the list must not grow once a text update has run; null when no
  // entry fits.
  const levelkit::LanguageObject* shown = nullptr;
  void UpdateText() override {
    levelkit::ShowTitleByQuestion(*this);
    shown = levelkit::ShowForLanguage(QuestionTexts);
  }
};

struct LanguageTest : qvtest::MainKitScene {
  KitLanguageLevel* level = nullptr;

  // Builds a fresh level with one box and one word per language. The list is filled before the
  // frame runs, because the first text update picks from whatever is in it by then.
  void Layout(std::vector<const char*> languages) {
    NewRoot();
    level = root_level_->AddComponent<KitLanguageLevel>();
    level->IDQuestion = 22;
    level->txtName.Reset(TextAt("txtName", {0, 500}));
    for (const char* name : languages) {
      eng::GameObject* q = Box((std::string("question_") + name).c_str(), {0, 0});
      level->QuestionTexts.push_back(
          {name, eng::Ref<eng::GameObject>(q), std::string("w_") + name});
    }
    Frames(1);
  }
  void ChangeLanguage(const char* name) {
    // As the language list does: switch, then tell every listener.
    world_->Get<eng::Localization>().SetLanguage(name);
    EventDispatcher::Instance()->PostEvent(EventID::CHANGE_LANGUAGE);
    Frames(1);
  }
  // Reads the objects themselves rather than the returned record, so an entry left on by an
  // earlier language would show up as a second name.
  std::vector<std::string> Visible() const {
    std::vector<std::string> out;
    for (auto& r : level->QuestionTexts)
      if (r.object->activeSelf()) out.push_back(r.language);
    return out;
  }
};

TEST_F(LanguageTest, ShowsTheCurrentLanguagesEntryAndFollowsChanges) {
  struct Case {
    const char* language;
    std::vector<std::string> visible;
  };
  Layout({"English", "French", "Turkish"});
  EXPECT_EQ(Visible(), std::vector<std::string>{"English"});  // the device language at start
  // The cases run in sequence on one level, so each change must also hide what the previous one
  // showed. Thai has no box, so English comes back after Turkish.
  for (Case c : {Case{"French", {"French"}}, Case{"Turkish", {"Turkish"}},
                 Case{"Thai", {"English"}},  // no entry: English stands in
                 Case{"English", {"English"}}}) {
    SCOPED_TRACE(c.language);
    ChangeLanguage(c.language);
    EXPECT_EQ(Visible(), c.visible);
    ASSERT_NE(level->shown, nullptr);
    // The word proves which record was returned: for Thai it is "w_English", not "w_Thai".
    EXPECT_EQ(level->shown->word, "w_" + c.visible[0]);
  }
  ChangeLanguage("French");
  EXPECT_EQ(level->txtName->text, "Niveau 22");  // the title counts by the question number
}

TEST_F(LanguageTest, WithoutAnEntryOrEnglishEverythingIsHidden) {
  Layout({"French", "german"});  // names are exact: "german" is no language
  ChangeLanguage("German");
  EXPECT_TRUE(Visible().empty());
  EXPECT_EQ(level->shown, nullptr);
  // One unknown name is counted and logged with its list position: "French" at 0 passes, "german"
  // at 1 does not.
  EXPECT_EQ(levelkit::ReportUnknownLanguages(level->QuestionTexts, "Level_22 QuestionTexts"), 1);
  EXPECT_EQ(log_.Count(eng::LogLevel::Error,
                       {"Level_22 QuestionTexts[1]", "\"german\"", "not one of the game's"}),
            1);
}

// The picker needs no LanguageObject: a local struct with a language member is enough.
TEST(LevelKitLanguage, AnyRecordWithALanguagePicksTheSameWay) {
  struct Chicken {
    std::string language;
    int answer;
  };
  // English appears twice on purpose: the first entry, answer 2, must win over the later one with
  // 3.
  const std::vector<Chicken> texts = {{"French", 1}, {"English", 2}, {"English", 3}};
  struct Case {
    const char* language;
    int answer;
  };
  // Korean has no entry and "french" differs in case, so both fall back to the first English entry
  // and give 2.
  for (Case c :
       {Case{"French", 1}, Case{"English", 2}, Case{"Korean", 2}, Case{"french", 2}, Case{"", 2}}) {
    SCOPED_TRACE(c.language);
    const Chicken* got = levelkit::ForLanguage(texts, c.language);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->answer, c.answer);
  }
  // With no entries there is no English to fall back on, so the result is null.
  EXPECT_EQ(levelkit::ForLanguage(std::vector<Chicken>{}, "English"), nullptr);
}

}  // namespace
