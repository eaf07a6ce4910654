#pragma once
// Reading play scripts: lines into words, and words into typed arguments with messages that
// name what was expected.
#include <optional>
#include <string>
#include <vector>

namespace app::play {

struct ScriptLine {
  int line = 0;                    // 1-based line number in the file
  std::vector<std::string> words;  // command first; quotes removed, escapes resolved
};

struct ParseError {
  int line = 0;
  std::string message;
};

// Splits a script into its non-empty lines. A `#` that begins a word starts a comment; quoted
// words keep blanks and `#`, with \" and \\ escapes. An unterminated quote is an error.
std::vector<ScriptLine> SplitScript(const std::string& text, std::vector<ParseError>* errors);

// Typed access to the words of one line; the first failure is remembered for the message.
class Args {
 public:
  explicit Args(const ScriptLine& l) : line_(l) {}
  size_t size() const { return line_.words.size(); }
  const std::string& word(size_t i) const { return line_.words[i]; }
  const std::string& command() const { return line_.words[0]; }

  // Wrong word counts: "expected `usage`, found N words".
  bool Count(size_t min, size_t max, const char* usage);
  std::optional<double> Number(size_t i, const char* what);
  std::optional<int> Int(size_t i, const char* what);
  std::optional<bool> Bool(size_t i);
  // One of the given words.
  std::optional<std::string> OneOf(size_t i, const std::vector<std::string>& choices);
  // Optional trailing "finger K" at index i; default 0.
  std::optional<int> Finger(size_t i);

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

 private:
  const ScriptLine& line_;
  std::string error_;
};

// A key the `key` command takes: Escape, Space, Return, arrows, A-Z, 0-9, F1-F12, ...
bool KnownKeyName(const std::string& name);

// "2026-01-15 10:00:00" -> fields; false when malformed.
struct ScriptDate {
  int year, month, day, hour, minute, second;
};
std::optional<ScriptDate> ParseDateTime(const std::string& date, const std::string& time);

}  // namespace app::play
