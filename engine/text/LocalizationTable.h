#pragma once
// The localization table: one row per text key, one column per language. Several CSV files
// merge into it by header name (first column "Key", the others language names), so a file may
// hold any subset of languages. A key may come back in a later file with other languages; a
// row that gives a language its key already has is a duplicate. Malformed rows are reported
// with file and line and skipped; loading goes on.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class LocalizationTable {
 public:
  // Every *.csv file of `folder`, in file-name order. False when the folder cannot be read.
  bool LoadFolder(const std::string& folder);
  bool LoadFile(const std::string& path);
  // `source` names the text in reports ("file.csv" gives "file.csv:12: ...").
  void LoadText(std::string_view csv, std::string_view source);
  void Clear();

  // Text of `key` in `language`; falls back to English, then to the key itself, when the
  // text is missing or empty.
  std::string Text(std::string_view key, std::string_view language) const;
  std::string Text(std::string_view key, int languageIndex) const;
  // Null when neither the language nor English has a non-empty text.
  const std::string* Find(std::string_view key, int languageIndex) const;

  // Column index of a language name; -1 when no file has that column.
  int LanguageIndex(std::string_view language) const;
  // Language columns in the order they were first met.
  const std::vector<std::string>& languages() const { return languages_; }
  bool HasKey(std::string_view key) const { return rows_.find(key) != rows_.end(); }
  size_t keyCount() const { return rows_.size(); }

 private:
  struct Cell {
    std::string text;
    bool given = false;
  };
  struct Row {
    std::vector<Cell> cells;  // by language index; may be shorter than languages_
    std::string origin;       // "file:line" of the first row of the key
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const std::string* TextAt(const Row& row, int index) const;
  int AddLanguage(const std::string& name);

  std::vector<std::string> languages_;
  int english_ = -1;
  std::unordered_map<std::string, Row, Hash, std::equal_to<>> rows_;
};

}  // namespace eng
