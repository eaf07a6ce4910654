/*
 * Merges CSV texts into one table of keys by languages and answers lookups from it. LoadFolder
 * fixes the file order and hands each file through LoadFile to LoadText, which checks the header
 * and adds the rows. A language gets its index when first met, and cells are stored by that index,
 * so files may list their columns in different orders. Loading adds to what the table holds; Clear
 * empties it. Malformed input is logged and passed over, and the fallback to English sits in Find.
 */
#include "engine/text/LocalizationTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/Csv.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
std::string Where(std::string_view source, int line) {
  return std::string(source) + ":" + std::to_string(line) + ": ";
}
// A row made of commas alone has several fields, so it does not count as blank and gets the
// empty-key report instead.
bool IsBlank(const CsvRecord& r) { return r.fields.size() == 1 && r.fields[0].empty(); }
}  // namespace

bool LocalizationTable::LoadFolder(const std::string& folder) {
  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code overloads report a missing or unreadable folder through ec instead of throwing;
  // ec is also what tells a failed walk from a normal end after the loop.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    // tolower needs a value in unsigned char range, hence the lambda's parameter type. Lowering
    // the case lets "TEXTS.CSV" count too.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".csv" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    Debug::LogError("Localization: cannot read the folder " + folder + ": " + ec.message());
    return false;
  }
  // Directory order is unspecified, while load order decides both the language indexes and which
  // row of a duplicate key is kept; sorting makes the result the same on every machine.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  if (files.empty()) Debug::LogWarning("Localization: no .csv file in " + folder);
  // The result speaks for the folder only: a file that cannot be opened is logged by LoadFile and
  // the others still load.
  for (const fs::path& f : files) LoadFile(f.string());
  return true;
}

bool LocalizationTable::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Localization: cannot open " + path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  LoadText(text.str(), path);
  return true;
}

// Indexes stay fixed until Clear, because the cells already stored are addressed by them. The
// English index is noted here so that Find need not search for it.
int LocalizationTable::AddLanguage(const std::string& name) {
  int i = LanguageIndex(name);
  if (i >= 0) return i;
  languages_.push_back(name);
  i = static_cast<int>(languages_.size()) - 1;
  if (name == "English") english_ = i;
  return i;
}

void LocalizationTable::LoadText(std::string_view csv, std::string_view source) {
  CsvDocument doc = ParseCsv(csv);
  // Parse problems do not stop the load; the records that were recovered are still used.
  for (const CsvProblem& p : doc.problems) Debug::LogError(Where(source, p.line) + p.message);

  auto rec = doc.records.begin();
  while (rec != doc.records.end() && IsBlank(*rec)) ++rec;
  if (rec == doc.records.end()) {
    Debug::LogWarning("Localization: " + std::string(source) + " is empty");
    return;
  }
  const CsvRecord& header = *rec++;
  // Checked before any AddLanguage call, so a refused file leaves no stray languages in the table.
  if (header.fields[0] != "Key") {
    Debug::LogError(Where(source, header.line) + "the first column is \"" + header.fields[0] +
                    "\", expected \"Key\"; file skipped");
    return;
  }
  // Language index of each column (-1: column ignored).
  std::vector<int> column(header.fields.size(), -1);
  for (size_t c = 1; c < header.fields.size(); ++c) {
    const std::string& name = header.fields[c];
    // Searches only the language columns left of c, so the first of two equal names wins: in
    // "Key,English,English" the one at c = 2 is reported as column 3 and ignored.
    bool repeated =
        std::find(header.fields.begin() + 1, header.fields.begin() + static_cast<long>(c), name) !=
        header.fields.begin() + static_cast<long>(c);
    if (name.empty() || repeated) {
      Debug::LogError(Where(source, header.line) + "column " + std::to_string(c + 1) +
                      (name.empty() ? " has no language name" : " repeats \"" + name + "\"") +
                      "; column ignored");
      continue;
    }
    column[c] = AddLanguage(name);
  }

  for (; rec != doc.records.end(); ++rec) {
    if (IsBlank(*rec)) continue;
    const std::vector<std::string>& f = rec->fields;
    // A missing or extra comma would shift texts into the wrong languages, so the whole row is
    // dropped.
    if (f.size() != header.fields.size()) {
      Debug::LogError(Where(source, rec->line) + std::to_string(f.size()) +
                      " fields where the header has " + std::to_string(header.fields.size()) +
                      "; row skipped");
      continue;
    }
    if (f[0].empty()) {
      Debug::LogError(Where(source, rec->line) + "empty key; row skipped");
      continue;
    }
    auto [it, added] = rows_.try_emplace(f[0]);
    Row& row = it->second;
    if (added) {
      row.origin = std::string(source) + ":" + std::to_string(rec->line);
    } else {
      // A key may return with new languages only. With English stored, a row giving German merges,
      // but a row giving English and German is refused whole, German included. An empty cell
      // counts as given too.
      bool clash = false;
      for (int lang : column)
        clash = clash || (lang >= 0 && lang < static_cast<int>(row.cells.size()) &&
                          row.cells[static_cast<size_t>(lang)].given);
      if (clash) {
        Debug::LogError(Where(source, rec->line) + "duplicate key \"" + f[0] + "\" (first at " +
                        row.origin + "); row skipped");
        continue;
      }
    }
    // Rows stored before a later file added languages are shorter than the list; they grow only
    // when touched again, and TextAt treats the absent cells as missing.
    if (row.cells.size() < languages_.size()) row.cells.resize(languages_.size());
    for (size_t c = 1; c < f.size(); ++c)
      if (column[c] >= 0) row.cells[static_cast<size_t>(column[c])] = {f[c], true};
  }
}

void LocalizationTable::Clear() {
  languages_.clear();
  // The cached index points into languages_, so it has to be reset together with it.
  english_ = -1;
  rows_.clear();
}

int LocalizationTable::LanguageIndex(std::string_view language) const {
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i] == language) return static_cast<int>(i);
  return -1;
}

// An empty cell is treated like an absent one, which is what lets untranslated columns fall back.
// The pointer refers to the stored text, so do not keep it across a load or Clear.
const std::string* LocalizationTable::TextAt(const Row& row, int index) const {
  if (index < 0 || index >= static_cast<int>(row.cells.size())) return nullptr;
  const std::string& t = row.cells[static_cast<size_t>(index)].text;
  return t.empty() ? nullptr : &t;
}

// An unknown language (-1) goes straight to the English text, and without an English column
// english_ is -1 as well, giving null.
const std::string* LocalizationTable::Find(std::string_view key, int languageIndex) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return nullptr;
  const std::string* t = TextAt(it->second, languageIndex);
  return t ? t : TextAt(it->second, english_);
}

std::string LocalizationTable::Text(std::string_view key, int languageIndex) const {
  const std::string* t = Find(key, languageIndex);
  return t ? *t : std::string(key);
}

std::string LocalizationTable::Text(std::string_view key, std::string_view language) const {
  return Text(key, LanguageIndex(language));
}

}  // namespace eng
