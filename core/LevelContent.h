#pragma once
// The content check: every level of the catalogue has what it needs to be played, and a
// contributor is told by name what is missing. The unit tests run it over the shipped levels.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelcontent {

struct Problem {
  int level = 0;     // 0: the catalogue itself
  std::string what;  // names the file or key and what was expected
};

struct CheckOptions {
  std::filesystem::path resources;  // the resource root (Config/, Levels/, Localization/)
  std::filesystem::path playDir;    // where level_NNN.play files live
  // Levels whose template asks for another level's texts on purpose: level -> IDQuestion.
  std::map<int, int> questionExceptions;
};

// For every listed level: the template Levels/Level_N.json exists and builds without errors,
// its root is named Level_N and carries a level script, its IDQuestion is N (or the listed
// exception), ques_/hint_/tips_level_<IDQuestion> have a non-empty text in every game language,
// and the play folder holds level_NNN.play. The catalogue's own bad lines are problems too.
std::vector<Problem> Check(const CheckOptions& options);

// "level 7: ..." lines, one per problem.
std::string Describe(const std::vector<Problem>& problems);

// level_007.play for 7.
std::string PlayScriptName(int level);

}  // namespace levelcontent
