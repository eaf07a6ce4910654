// No label a player can see shows a localization key: every screen of the main scene and every
// popup template, in every language.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "tests/unit/MainSceneFixture.h"

namespace {

using eng::GameObject;

// A label's text that is a key: one the table has (language names aside: they are keys whose
// English text is the name itself), or one that looks like a key.
bool LooksLikeKey(const std::string& text, const eng::LocalizationTable& table) {
  static const std::regex pattern(R"(^(lb|s|ques|hint|tips)_[A-Za-z0-9_]+$)");
  if (std::regex_match(text, pattern)) return true;
  for (auto name : eng::kLanguageNames)
    if (text == name) return false;
  return table.HasKey(text) && !text.empty();
}

void CollectKeys(GameObject* go, const eng::LocalizationTable& table, const std::string& where,
                 std::vector<std::string>& out) {
  if (!go || !go->activeInHierarchy()) return;
  for (eng::Text* t : go->GetComponents<eng::Text>())
    if (t->enabled() && LooksLikeKey(t->text, table))
      out.push_back(where + ": " + go->Path() + " shows \"" + t->text + "\"");
  for (GameObject* child : go->children()) CollectKeys(child, table, where, out);
}

class VisibleKeys : public qvtest::MainScene {};

TEST_F(VisibleKeys, NoScreenOrPopupShowsAKeyInAnyLanguage) {
  HomeScene& home = Boot();
  eng::Localization& loc = world_->Get<eng::Localization>();
  std::vector<std::string> templates;
  for (const std::string& path : eng::Resources::List("UI"))
    if (path.ends_with(".json")) templates.push_back(path);
  ASSERT_FALSE(templates.empty());

  std::vector<std::string> found;
  for (auto language : eng::kLanguageNames) {
    loc.SetLanguage(language);
    Frames(2);
    CollectKeys(root_, loc.table(), std::string(language) + ", main scene", found);
    for (const std::string& path : templates) {
      GameObject* g = eng::Templates::Instantiate(*world_, path, home.gameObject());
      if (!g) continue;
      g->SetActive(true);
      Frames(2);
      CollectKeys(g, loc.table(), std::string(language) + ", " + path, found);
      world_->Destroy(g);
      Frames(1);
    }
  }
  std::string report;
  for (const std::string& f : found) report += f + "\n";
  EXPECT_TRUE(found.empty()) << found.size() << " labels show keys:\n" << report.substr(0, 6000);
}

}  // namespace
