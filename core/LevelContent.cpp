/*
 * Checks the level data by building each catalogue level in a scratch world and comparing it with
 * the catalogue, the text table and the play scripts. Check points the shared resource root at the
 * folder under test, gathers every finding in one list and puts the old root back before it
 * returns. A finding does not stop the run, so one pass reports the problems of all listed levels.
 * Describe turns the list into text.
 */
#include "core/LevelContent.h"

#include <cstdio>

#include "core/BaseLevel.h"
#include "core/Constants.h"
#include "core/DataLevels.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationTable.h"

namespace levelcontent {
namespace fs = std::filesystem;

// The number is padded to three digits but never cut: 42 gives level_042.play and 1234 gives
// level_1234.play. The buffer holds any int.
std::string PlayScriptName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%03d.play", level);
  return name;
}

namespace {

// An empty string counts as blank too.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Catalogue lines that are reported go to the log; collect them as problems instead.
class CollectErrors {
 public:
  explicit CollectErrors(std::vector<Problem>& out) : out_(out) {
    sink_ = eng::Debug::AddSink([this](eng::LogLevel level, std::string_view text) {
      // Only error lines become problems; level 0 files them under the catalogue.
      if (level == eng::LogLevel::Error) out_.push_back({0, std::string(text)});
    });
  }
  // Ends the collecting, so errors logged later, while levels are built, are not filed under the
  // catalogue.
  ~CollectErrors() { eng::Debug::RemoveSink(sink_); }

 private:
  std::vector<Problem>& out_;
  int sink_;
};

// `level` is the level that is reported, `question` the one whose texts are looked up; they differ
// for the listed exceptions.
void CheckTexts(int level, int question, const eng::LocalizationTable& table,
                std::vector<Problem>& out) {
  for (const std::string& key :
       {StringHelper::QuestionLevel(question), StringHelper::HintLevel(question),
        StringHelper::TipsLevel(question)}) {
    if (!table.HasKey(key)) {
      out.push_back({level, "the text " + key + " is missing from Localization/*.csv"});
      // A key that is missing altogether is reported once and not again for each language.
      continue;
    }
    std::string missing;
    for (std::string_view language : eng::kLanguageNames) {
      const int index = table.LanguageIndex(language);
      // A language that the table does not have counts as a missing text.
      const std::string* text = index < 0 ? nullptr : table.Find(key, index);
      if (!text || Blank(*text)) missing += (missing.empty() ? "" : ", ") + std::string(language);
    }
    if (!missing.empty())
      out.push_back({level, "the text " + key + " is empty or missing in " + missing});
  }
}

}  // namespace

std::vector<Problem> Check(const CheckOptions& options) {
  std::vector<Problem> out;
  // The root is shared by all resource loading, so it is saved here and restored at the end.
  const fs::path oldRoot = eng::Resources::Root();
  eng::Resources::SetRoot(options.resources);

  DataLevels catalogue;
  {
    CollectErrors collect(out);
    std::optional<std::string> text = eng::Resources::LoadText(DataLevels::kCatalogueFile);
    if (text) catalogue = DataLevels::Parse(*text, DataLevels::kCatalogueFile, nullptr);
  }
  eng::LocalizationTable table;
  table.LoadFolder((options.resources / "Localization").string());

  eng::World scratch;
  eng::GameObject* holder = scratch.CreateObject("content check");
  holder->SetActive(false);  // nothing wakes
  for (const DataLevel& entry : catalogue.lsLevel) {
    const int n = entry.ID;
    const std::string file = "Levels/" + entry.NAME_LEVEL + ".json";
    if (!eng::Resources::Exists(file)) {
      out.push_back({n, file + " is missing"});
    } else {
      eng::TemplateReport report;
      eng::GameObject* root = eng::Templates::Instantiate(scratch, file, holder, &report);
      for (const std::string& e : report.errors) out.push_back({n, e});
      // When the build gives no root, the checks below are skipped and the report's errors stand
      // alone.
      BaseLevel* script = root ? root->GetComponent<BaseLevel>() : nullptr;
      if (root && root->name() != entry.NAME_LEVEL)
        out.push_back({n, file + ": the root is named \"" + root->name() + "\", expected \"" +
                              entry.NAME_LEVEL + "\""});
      if (root && !script)
        out.push_back({n, file + ": the root carries no level script (a BaseLevel component)"});
      if (script) {
        // An exception {12, 5} makes level 12 expect IDQuestion 5; a level not in the map expects
        // its own number.
        auto exception = options.questionExceptions.find(n);
        const int expected = exception != options.questionExceptions.end() ? exception->second : n;
        if (script->IDQuestion != expected)
          out.push_back({n, file + ": IDQuestion is " + std::to_string(script->IDQuestion) +
                                ", expected " + std::to_string(expected) +
                                " (the level would show another level's texts)"});
        // Looks up the texts the template really asks for, even if the number was just reported as
        // wrong.
        CheckTexts(n, script->IDQuestion, table, out);
      }
      // Removed at once, so the levels do not pile up in the scratch world.
      if (root) scratch.DestroyImmediate(root);
    }
    // Checked even when the template is missing, so both gaps show in one run.
    if (!fs::exists(options.playDir / PlayScriptName(n)))
      out.push_back({n, (options.playDir / PlayScriptName(n)).string() +
                            " is missing (every level has a play script that solves it)"});
  }
  eng::Resources::SetRoot(oldRoot);
  return out;
}

// An empty list gives an empty string.
std::string Describe(const std::vector<Problem>& problems) {
  std::string s;
  for (const Problem& p : problems)
    s += (p.level ? "level " + std::to_string(p.level) + ": " : std::string("catalogue: ")) +
         p.what + "\n";
  return s;
}

}  // namespace levelcontent
