/*
 * Reads CSV text in one forward pass over a cursor, pos_. Run() collects records, and Field()
 * reads one value and leaves the cursor on the comma, line break or end of text after it, from
 * which Run() decides whether the record goes on. Malformed quoting is noted in the document's
 * problems and reading continues with what was there.
 */
#include "engine/text/Csv.h"

namespace eng {

namespace {

class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : t_(text) {
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  CsvDocument Run() {
    CsvDocument doc;
    while (pos_ < t_.size()) {
      CsvRecord rec;
      rec.line = line_;
      for (;;) {
        // Runs before the end-of-text check, so "a," at the very end still gives two fields, "a"
        // and an empty one.
        rec.fields.push_back(Field(doc));
        if (pos_ >= t_.size()) break;
        if (t_[pos_] == ',') {
          ++pos_;
          continue;
        }
        SkipLineBreak();
        break;
      }
      doc.records.push_back(std::move(rec));
    }
    return doc;
  }

 private:
  bool AtFieldEnd() const {
    return pos_ >= t_.size() || t_[pos_] == ',' || t_[pos_] == '\n' || t_[pos_] == '\r';
  }

  // At '\r' or '\n': steps over one line break (CRLF counts once).
  void SkipLineBreak() {
    if (t_[pos_] == '\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  void Unquoted(std::string& out) {
    size_t start = pos_;
    while (!AtFieldEnd()) ++pos_;
    out.append(t_.substr(start, pos_ - start));
  }

  std::string Field(CsvDocument& doc) {
    std::string out;
    if (pos_ >= t_.size() || t_[pos_] != '"') {
      Unquoted(out);
      return out;
    }
    // line_ moves on inside a quoted field, so the opening line is kept for reporting an unclosed
    // quote.
    const int opened = line_;
    ++pos_;
    for (;;) {
      if (pos_ >= t_.size()) {
        doc.problems.push_back({opened, "quoted field is not closed before the end of the file"});
        return out;
      }
      char c = t_[pos_];
      if (c == '"') {
        if (pos_ + 1 < t_.size() && t_[pos_ + 1] == '"') {
          out.push_back('"');
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      // Line breaks inside quotes belong to the field; only the line count moves.
      if (c == '\n' || (c == '\r' && (pos_ + 1 >= t_.size() || t_[pos_ + 1] != '\n'))) ++line_;
      out.push_back(c);
      ++pos_;
    }
    // The stray text is joined to the quoted part: "ab"cd gives abcd and one problem.
    if (!AtFieldEnd()) {
      doc.problems.push_back({line_, "text after a closing quote; expected a comma or line end"});
      Unquoted(out);
    }
    return out;
  }

  std::string_view t_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

CsvDocument ParseCsv(std::string_view text) { return CsvParser(text).Run(); }

}  // namespace eng
