/*
 * Turns script text into numbered lists of words, then reads single words as numbers, choices,
 * fingers, dates or key names. `SplitScript` comes first and reports its errors by line number.
 * `Args` then works on one split line: a reader that fails returns nothing and calls `Fail`, which
 * keeps only the first message. The date and key checks stand apart from `Args` and give no
 * message, so their callers must word one.
 */
#include "app/play/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app::play {

// A line with an error is dropped whole and reported once, and the scan goes on, so one pass can
// report several bad lines. `errors` may be null.
std::vector<ScriptLine> SplitScript(const std::string& text, std::vector<ParseError>* errors) {
  std::vector<ScriptLine> out;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view raw(text.data() + pos, end - pos);
    ++lineNo;
    // A UTF-8 byte order mark can only stand at the start of the text; left there it would become
    // part of the first word.
    if (lineNo == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    // Strips the carriage return of a CRLF ending, which would otherwise stick to the last word.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    ScriptLine line{lineNo, {}};
    size_t i = 0;
    bool bad = false;
    while (i < raw.size()) {
      char c = raw[i];
      if (c == ' ' || c == '\t') {
        ++i;
        continue;
      }
      if (c == '#') break;  // comment only where a word begins
      std::string word;
      if (c == '"') {
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          char q = raw[i++];
          if (q == '\\' && i < raw.size() && (raw[i] == '"' || raw[i] == '\\')) {
            word += raw[i++];
          } else if (q == '"') {
            closed = true;
            break;
          } else {
            word += q;
          }
        }
        if (!closed) {
          if (errors) errors->push_back({lineNo, "unterminated quoted word"});
          bad = true;
          break;
        }
        // A quoted word cannot be glued to more text: `"a"b` is an error, not the word ab.
        if (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') {
          if (errors) errors->push_back({lineNo, "expected a blank after a quoted word"});
          bad = true;
          break;
        }
      } else {
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') word += raw[i++];
      }
      // `""` arrives here as an empty word and is kept, which is how a script passes an empty
      // value.
      line.words.push_back(std::move(word));
    }
    if (!bad && !line.words.empty()) out.push_back(std::move(line));
    if (end == text.size()) break;
    pos = end + 1;
  }
  return out;
}

bool Args::Count(size_t min, size_t max, const char* usage) {
  size_t n = size();
  if (n >= min && n <= max) return true;
  Fail(std::string("expected `") + usage + "`, found " + std::to_string(n) +
       (n == 1 ? " word" : " words"));
  return false;
}

std::optional<double> Args::Number(size_t i, const char* what) {
  if (i >= size()) {
    Fail(std::string("expected ") + what + " (a number), found nothing");
    return std::nullopt;
  }
  const std::string& w = word(i);
  double v = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // The whole word must be used up, so "1.5s" fails. `from_chars` also reads "inf" and "nan",
  // which `isfinite` turns away.
  if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v)) {
    Fail(std::string("expected ") + what + " (a number), found '" + w + "'");
    return std::nullopt;
  }
  return v;
}

std::optional<int> Args::Int(size_t i, const char* what) {
  if (i >= size()) {
    Fail(std::string("expected ") + what + " (a whole number), found nothing");
    return std::nullopt;
  }
  const std::string& w = word(i);
  int v = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // "3.0" fails because reading stops at the dot, and a value too large for int fails through
  // `ec`.
  if (ec != std::errc() || p != w.data() + w.size()) {
    Fail(std::string("expected ") + what + " (a whole number), found '" + w + "'");
    return std::nullopt;
  }
  return v;
}

std::optional<bool> Args::Bool(size_t i) {
  auto w = OneOf(i, {"true", "false"});
  if (!w) return std::nullopt;
  return *w == "true";
}

// Matches exactly, including case. The choices joined by "|" serve only the message, as in
// "expected true|false, found 'yes'".
std::optional<std::string> Args::OneOf(size_t i, const std::vector<std::string>& choices) {
  std::string list;
  for (size_t k = 0; k < choices.size(); ++k) list += (k ? "|" : "") + choices[k];
  if (i >= size()) {
    Fail("expected " + list + ", found nothing");
    return std::nullopt;
  }
  for (const auto& c : choices)
    if (word(i) == c) return c;
  Fail("expected " + list + ", found '" + word(i) + "'");
  return std::nullopt;
}

std::optional<int> Args::Finger(size_t i) {
  if (i >= size()) return 0;
  // The pair must be the last two words. With i = 2, `tap X finger 3` has four words and gives 3,
  // while `tap X finger` has three and fails.
  if (word(i) != "finger" || i + 2 != size()) {
    Fail("expected `finger K` at the end, found '" + word(i) + "'");
    return std::nullopt;
  }
  auto k = Int(i + 1, "a finger number 0-9");
  if (!k) return std::nullopt;
  if (*k < 0 || *k > 9) {
    Fail("expected a finger number 0-9, found " + std::to_string(*k));
    return std::nullopt;
  }
  return k;
}

std::optional<ScriptDate> ParseDateTime(const std::string& date, const std::string& time) {
  ScriptDate d{};
  char tail = 0;
  // `tail` catches leftovers: a clean date fills three fields, but "2026-01-15x" fills four and is
  // refused. The widths are upper limits, so "2026-1-5" passes too.
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) != 3)
    return std::nullopt;
  if (std::sscanf(time.c_str(), "%2d:%2d:%2d%c", &d.hour, &d.minute, &d.second, &tail) != 3)
    return std::nullopt;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February is allowed 29 days here and the leap test below narrows it. The month is checked
  // before it indexes `kDays`.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1])
    return std::nullopt;
  // 2000 is a leap year because 400 divides it; 1900 is not, so its 29 February is refused.
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  if (d.month == 2 && d.day == 29 && !leap) return std::nullopt;
  if (d.hour > 23 || d.minute > 59 || d.second > 59 || d.hour < 0 || d.minute < 0 || d.second < 0)
    return std::nullopt;
  return d;
}

bool KnownKeyName(const std::string& name) {
  static const char* const kNamed[] = {"Escape", "Esc",       "Back",   "Space", "Return",
                                       "Enter",  "Backspace", "Tab",    "Left",  "Right",
                                       "Up",     "Down",      "Delete", "Home",  "End"};
  for (const char* k : kNamed)
    if (name == k) return true;
  if (name.size() == 1 &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  if (name.size() >= 2 && name[0] == 'F') {
    // Writing the number back and comparing refuses what `atoi` lets pass: "F05" gives 5, and "5"
    // is not "05"; "F1x" fails likewise.
    int n = std::atoi(name.c_str() + 1);
    return n >= 1 && n <= 12 && std::to_string(n) == name.substr(1);
  }
  return false;
}

}  // namespace app::play
