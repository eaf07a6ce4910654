// Every fuzz target run once over its corpus: the repository's own files named in
// tests/fuzz/seeds and the inputs kept in tests/fuzz/corpus/TARGET/ (past crashes among them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/unit/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A folder that does not exist adds nothing and is no failure, so a target can live on seeds alone
// without a kept corpus folder. An empty extension takes every regular file; otherwise the text
// must include the dot, because path::extension() returns ".txt" and not "txt".
void AddFiles(const fs::path& folder, const std::string& extension, std::vector<fs::path>& out) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
      out.push_back(entry.path());
}

}  // namespace

TEST(FuzzCorpus, EveryTargetRunsItsWholeCorpus) {
  const fs::path root = QV_SOURCE_DIR;
  std::map<std::string, std::vector<fs::path>> inputs;
  std::ifstream seeds(root / "tests/fuzz/seeds");
  ASSERT_TRUE(seeds) << "tests/fuzz/seeds is missing";
  std::string line;
  // Counts skipped blank and comment lines too, so that n in a failure message is the real line of
  // the seeds file.
  for (int n = 1; std::getline(seeds, line); ++n) {
    std::istringstream words(line);
    std::string target, folder, extension;
    if (!(words >> target) || target[0] == '#') continue;
    ASSERT_TRUE(words >> folder >> extension)
        << "tests/fuzz/seeds:" << n << ": expected TARGET FOLDER EXTENSION";
    // Several seed lines may feed one target, so the size before this line is what shows whether
    // this line added anything.
    const size_t before = inputs[target].size();
    AddFiles(root / folder, extension, inputs[target]);
    EXPECT_GT(inputs[target].size(), before)
        << "tests/fuzz/seeds:" << n << ": no " << extension << " file below " << folder;
  }
  ASSERT_FALSE(qvfuzz::Targets().empty());
  for (const qvfuzz::Target& t : qvfuzz::Targets()) {
    SCOPED_TRACE(t.name);
    std::vector<fs::path>& files = inputs[t.name];
    AddFiles(root / "tests/fuzz/corpus" / t.name, "", files);
    EXPECT_FALSE(files.empty()) << "no corpus for fuzz target " << t.name;
    qvtest::LogCapture quiet;
    for (const fs::path& file : files) {
      std::string bytes, error;
      ASSERT_TRUE(eng::Resources::ReadFile(file, bytes, error)) << error;
      t.body(bytes);
    }
    // Removing each known target leaves only the names that seeds mentions and no target carries.
    // The reference files is dead from here on.
    inputs.erase(t.name);
  }
  for (const auto& [name, files] : inputs)
    ADD_FAILURE() << "tests/fuzz/seeds names no target " << name;
}
