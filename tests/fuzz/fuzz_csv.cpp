// The CSV reader and the localization table built on it: any text gives records and problems
// with their lines, never a crash.
#include "engine/text/Csv.h"
#include "engine/text/LocalizationTable.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(csv) {
  const eng::CsvDocument doc = eng::ParseCsv(input);
  for (const auto& p : doc.problems) QV_FUZZ_CHECK(p.line >= 1);
  eng::LocalizationTable table;
  table.LoadText(input, "fuzz.csv");
  for (const std::string& language : table.languages()) {
    QV_FUZZ_CHECK(table.LanguageIndex(language) >= 0);
    table.Text("s_TryAgain", language);
  }
}
