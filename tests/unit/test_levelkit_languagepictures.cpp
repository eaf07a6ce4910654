/*
 * Checks that a set of pictures, one per language, shows a single picture for the current
 * language. The fixture gives each language a box named after it, so the object returned by Show
 * can be matched by name. Each test sets the language in the world's Localization first, since
 * Show reads it from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Localization.h"
#include "levels/kit/LanguagePictures.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

struct LanguagePicturesTest : qvtest::KitScene {
  levelkit::LanguagePictures pictures;
  void SetUp() override {
    for (std::string_view lang : levelkit::LanguagePictures::kLanguages)
      pictures.Set(lang, Box(std::string(lang).c_str(), {0, 0}));
  }
  // Languages whose picture was set to null are skipped, so their boxes no longer count even if
  // they are still active in the scene.
  int ActiveCount() const {
    int n = 0;
    for (std::string_view lang : levelkit::LanguagePictures::kLanguages)
      if (GameObject* g = pictures.Of(lang)) n += g->activeSelf() ? 1 : 0;
    return n;
  }
};

// Exactly the current language's picture is shown, whichever was shown before.
TEST_F(LanguagePicturesTest, OnlyTheCurrentLanguagesPictureShows) {
  for (const char* lang : {"German", "Arabic", "Thai", "English", "Turkish", "Vietnamese"}) {
    w.Get<Localization>().SetLanguage(lang);
    GameObject* shown = pictures.Show();
    ASSERT_NE(shown, nullptr) << lang;
    EXPECT_EQ(shown->name(), lang);
    EXPECT_TRUE(shown->activeSelf()) << lang;
    EXPECT_EQ(ActiveCount(), 1) << lang;
  }
}

// A language without a picture falls back to English; without an English one nothing shows.
TEST_F(LanguagePicturesTest, MissingPicturesFallBackToEnglish) {
  w.Get<Localization>().SetLanguage("Korean");
  // Setting null takes the picture out of the set, which leaves Korean to fall back to English.
  pictures.Set("Korean", nullptr);
  ASSERT_NE(pictures.Show(), nullptr);
  EXPECT_EQ(pictures.Show()->name(), "English");
  EXPECT_EQ(ActiveCount(), 1);
  pictures.Set("English", nullptr);
  EXPECT_EQ(pictures.Show(), nullptr);
  // A name outside the known languages gives null rather than the English picture.
  EXPECT_EQ(pictures.Of("Klingon"), nullptr);
}

}  // namespace
